// The main window: layout, menu, start-up login, status bar, the windows it opens through its
// factories, the exit question and the error box.
#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "ImagemSvg.h"
#include "JanelaPrincipal.h"
#include "MensagensRoteirizadas.h"
#include "TFrmBaixaTitulo.h"
#include "TFrmConfiguracaoInicial.h"
#include "TFrmEmpresa.h"
#include "TFrmLogin.h"
#include "TFrmPesquisaPessoas.h"
#include "TFrmPesquisaTipoCarne.h"
#include "TFrmPreview.h"
#include "TFrmPrincipal.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh main window built in SetUp; `banco` and `roteiro` are fixture members, so
// they already exist when it is built, and TearDown destroys the window before the fixture
// destroys them.
class Principal : public ::testing::Test {
protected:
    void SetUp() override {
        principal = std::make_unique<TFrmPrincipal>();
        // The ending hook is replaced by a counter, so a test checks how many times the window
        // asked to end the program (0 or 1) instead of the program ending.
        principal->definirEncerramento([this] { ++encerramentos; });
    }
    void TearDown() override { principal.reset(); }

    // Shows the main window; its first show runs the login, answered here.
    bool mostrarEEntrar(const QString& login = QStringLiteral("ADMIN"),
                        const QString& senha = QStringLiteral("SENHA")) {
        // The handler must be installed before `show()`, because the login dialog opens modally
        // during the first show and the handler runs while it is open; `login` and `senha` are
        // captured by reference and stay valid because `entrar` lives until the return.
        AoAbrirModal<TFrmLogin> entrar([&](TFrmLogin* dialogo) {
            dialogo->findChild<QLineEdit*>(QStringLiteral("edtLogin"))->setText(login);
            dialogo->findChild<QLineEdit*>(QStringLiteral("edtSenha"))->setText(senha);
            QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btnEntrar")),
                              Qt::LeftButton);
        });
        principal->show();
        // True only if the login dialog actually opened; a false result means the first show ran
        // no login.
        return entrar.executou();
    }
    // Both lookups go by object name and give nullptr when nothing has that name, so callers that
    // dereference depend on the name existing.
    QAction* acao(const char* nome) { return principal->findChild<QAction*>(QLatin1String(nome)); }
    template <class T> T* filho(const char* nome) {
        return principal->findChild<T*>(QLatin1String(nome));
    }
    // 0 reads the panel with the logged-in user, any other value the panel with "FB: " and the
    // database file.
    QString painel(int n) {
        return filho<QLabel>(n == 0 ? "StatusPanel0" : "StatusPanel1")->text();
    }

    BancoTeste banco;
    // Used as a pointer-like object: it records each message box shown (`textos`, `erros`,
    // `mostradas`, `ultima`) and supplies the answer to questions through `responder`.
    RoteiroMensagens roteiro;
    std::unique_ptr<TFrmPrincipal> principal;
    // Incremented only by the hook installed in SetUp.
    int encerramentos = 0;
};

TEST_F(Principal, WindowLayout) {
    EXPECT_EQ(principal->windowTitle(),
              QStringLiteral("Tolvaro - Gestão de Carnês e Recibos 2018"));
    EXPECT_TRUE(principal->windowState() & Qt::WindowMaximized);
    auto* barra = filho<QWidget>("Panel1");
    ASSERT_NE(barra, nullptr);
    // Minimum and maximum both 101 pin the shortcut bar to a fixed width.
    EXPECT_EQ(barra->minimumWidth(), 101);
    EXPECT_EQ(barra->maximumWidth(), 101);
    EXPECT_EQ(barra->palette().color(QPalette::Window), QColor(Qt::white));

    const struct {
        const char* nome;
        const char* dica;
    } atalhos[] = {{"Image2", "Cadastro de Pessoas"},
                   {"Image7", "Emitir Carnês"},
                   {"Image4", "Gerenciar Carnês"},
                   {"Image5", "Relatório de Contas a Receber"},
                   {"Image6", "Sair do Sistema"}};
    // Starts below any real position, so the first shortcut (y ≥ 0) always passes the ordering
    // check.
    int topoAnterior = -1;
    // Geometry is only final after the window is shown, which needs the login answered first.
    ASSERT_TRUE(mostrarEEntrar()); // laid out
    for (const auto& a : atalhos) {
        auto* imagem = filho<ImagemSvg>(a.nome);
        ASSERT_NE(imagem, nullptr) << a.nome;
        EXPECT_EQ(imagem->parentWidget(), barra);
        EXPECT_EQ(imagem->toolTip(), QString::fromUtf8(a.dica));
        EXPECT_TRUE(imagem->temImagem()) << a.nome;
        EXPECT_EQ(imagem->size(), QSize(70, 69));
        // The table is listed top to bottom, so each shortcut must sit strictly lower than the one
        // before it.
        EXPECT_GT(imagem->y(), topoAnterior) << a.nome << " is not below the previous shortcut";
        topoAnterior = imagem->y();
    }
    auto* fundo = filho<ImagemSvg>("Image1");
    ASSERT_NE(fundo, nullptr);
    EXPECT_TRUE(fundo->temImagem());

    auto* status = filho<QStatusBar>("StatusBar1");
    ASSERT_NE(status, nullptr);
    auto* painel0 = filho<QLabel>("StatusPanel0");
    EXPECT_EQ(painel0->width(), 150);
    EXPECT_EQ(painel0->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// Each top menu is flattened into "caption: name=text | - | ...", so a single comparison catches
// wrong order, captions, object names and separators.
TEST_F(Principal, MenuEntriesCaptionsAndSeparators) {
    auto* barra = filho<QMenuBar>("MainMenu1");
    ASSERT_NE(barra, nullptr);
    QStringList menus;
    for (QAction* topo : barra->actions()) {
        QStringList entradas;
        for (QAction* entrada : topo->menu()->actions())
            entradas << (entrada->isSeparator()
                             ? QStringLiteral("-")
                             : entrada->objectName() + QLatin1Char('=') + entrada->text());
        menus << topo->text() + QStringLiteral(": ") + entradas.join(QStringLiteral(" | "));
    }
    EXPECT_EQ(menus,
              QStringList({
                  QStringLiteral("Segurança: CpiadeSegurana1=Cópia de Segurança | "
                                 "CadastrodeUsurios1=Cadastro de Usuários | "
                                 "EmpresaseFiliais1=Minha Empresa | - | Sair1=Sair"),
                  QStringLiteral("Atividades: CadastrodeClientes1=Cadastro de Clientes | "
                                 "abelasBsicas1=Tabelas | - | iposdeCarn1=Tipos de Carnê | "
                                 "ImpressodeCapaAvulsa1=Impressão de Capa Avulsa | "
                                 "EmitirCarns1=Emitir Carnês (Títulos) | "
                                 "GerenciarCarns1=Gerenciar Carnês"),
                  QStringLiteral("Relatórios: RelatriodeCobrana1=Relatório de Contas a Receber | "
                                 "RelatriodeClientes2=Planilha de Clientes"),
                  QStringLiteral("Utilitarios: Calculadora1=Calculadora"),
              }));
    // The capa avulsa entry exists in the menu but is hidden; EntriesWithoutAWindowRunTheirAction
    // still triggers it directly.
    EXPECT_FALSE(acao("ImpressodeCapaAvulsa1")->isVisible());
    for (const char* visivel : {"CpiadeSegurana1", "EmitirCarns1", "Calculadora1"})
        EXPECT_TRUE(acao(visivel)->isVisible()) << visivel;
}

TEST_F(Principal, LoginAtFirstShowFillsTheStatusBar) {
    // Lowercase login and password are accepted; the stored user is uppercase, as the next checks
    // show.
    ASSERT_TRUE(mostrarEEntrar(QStringLiteral("admin"), QStringLiteral("senha")));
    // No message box at all; on failure the last message text is printed.
    EXPECT_TRUE(roteiro->textos().isEmpty()) << roteiro->ultima().toStdString();
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(encerramentos, 0);
    EXPECT_EQ(painel(0), QStringLiteral("ADMIN"));
    EXPECT_EQ(usuarioConectado(), QStringLiteral("ADMIN"));
    EXPECT_EQ(painel(1), QStringLiteral("FB: ") + banco.arquivo());
    // The login dialog is closed by the time `show()` returns.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Later shows run no login.
    principal->hide();
    // Rejects any second login, so a false `executou()` proves that later shows open none.
    AoAbrirModal<TFrmLogin> outraVez([](TFrmLogin* d) { d->reject(); });
    principal->show();
    EXPECT_FALSE(outraVez.executou());
    EXPECT_EQ(painel(0), QStringLiteral("ADMIN"));
}

// All three attempts happen inside one opening of the dialog: each wrong password leaves it open
// with an error, and the third one logs in.
TEST_F(Principal, FailedLoginAttemptsThenSuccess) {
    int tentativas = 0;
    AoAbrirModal<TFrmLogin> entrar([&](TFrmLogin* dialogo) {
        auto* login = dialogo->findChild<QLineEdit*>(QStringLiteral("edtLogin"));
        auto* senha = dialogo->findChild<QLineEdit*>(QStringLiteral("edtSenha"));
        auto* botao = dialogo->findChild<QPushButton*>(QStringLiteral("btnEntrar"));
        login->setText(QStringLiteral("ADMIN"));
        for (const char* tentativa : {"ERRADA", "OUTRA", "SENHA"}) {
            senha->setText(QLatin1String(tentativa));
            QTest::mouseClick(botao, Qt::LeftButton);
            ++tentativas;
        }
    });
    principal->show();
    EXPECT_EQ(tentativas, 3);
    // One error per wrong password, none for the right one.
    EXPECT_EQ(roteiro->erros(), QStringList({QStringLiteral("Usuário não encontrado!"),
                                             QStringLiteral("Usuário não encontrado!")}));
    EXPECT_EQ(painel(0), QStringLiteral("ADMIN"));
}

// Sair on the login dialog ends the program once, marks the window as ended and keeps it off
// screen with no user in the status bar.
TEST_F(Principal, LeavingTheLoginEndsTheProgramWithoutShowingTheWindow) {
    AoAbrirModal<TFrmLogin> sair([](TFrmLogin* dialogo) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btnSair")),
                          Qt::LeftButton);
    });
    principal->show();
    ASSERT_TRUE(sair.executou());
    EXPECT_EQ(encerramentos, 1);
    EXPECT_TRUE(principal->encerrado());
    EXPECT_TRUE(principal->testAttribute(Qt::WA_DontShowOnScreen));
    EXPECT_TRUE(painel(0).isEmpty());
    EXPECT_TRUE(roteiro->textos().isEmpty());
}

TEST_F(Principal, ExitAsksAndNoChangesNothing) {
    ASSERT_TRUE(mostrarEEntrar());
    // The next question is answered No.
    roteiro->responder(false);
    acao("Sair1")->trigger();
    // Exactly one message, and it is a question, not a plain notice.
    ASSERT_EQ(roteiro->mostradas().size(), 1);
    EXPECT_EQ(roteiro->mostradas().first().tipo, MensagensRoteirizadas::Tipo::Pergunta);
    EXPECT_EQ(roteiro->ultima(), QStringLiteral("Deseja realmente sair do sistema?"));
    EXPECT_EQ(encerramentos, 0);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(painel(0), QStringLiteral("ADMIN"));

    // The exit shortcut asks the same; Yes ends the program.
    roteiro->responder(true);
    // Image6 asks the same question; this time it is answered Yes, so the ending hook runs once.
    QTest::mouseClick(filho<ImagemSvg>("Image6"), Qt::LeftButton);
    EXPECT_EQ(roteiro->textos(),
              QStringList({QStringLiteral("Deseja realmente sair do sistema?"),
                           QStringLiteral("Deseja realmente sair do sistema?")}));
    EXPECT_EQ(encerramentos, 1);
}

TEST_F(Principal, ClosingTheWindowEndsWithoutAsking) {
    ASSERT_TRUE(mostrarEEntrar());
    // `close()` reports success and ends the program directly, with no question shown.
    EXPECT_TRUE(principal->close());
    EXPECT_EQ(encerramentos, 1);
    EXPECT_TRUE(roteiro->textos().isEmpty());
}

// What the factories saw: each window created, shown modally, and destroyed afterwards.
struct Aberturas {
    // Number of times the factory was called.
    int criadas = 0;
    // Counted only when the queued timer finds this dialog as the active modal widget and visible,
    // that is, while it runs its own modal loop.
    int modais = 0;
    // QPointer turns null when its dialog is destroyed, which lets the test check that each window
    // was deleted after it closed.
    QList<QPointer<QDialog>> janelas;
    // Parent passed to each call, expected to be the main window.
    QList<QWidget*> pais;
};

// `a` is captured by reference, so the Aberturas must outlive every call of the returned factory.
FabricaJanela registrarAbertura(Aberturas& a) {
    return [&a](QWidget* pai) {
        auto janela = std::make_unique<QDialog>(pai);
        ++a.criadas;
        a.janelas << QPointer<QDialog>(janela.get());
        a.pais << pai;
        QDialog* bruta = janela.get();
        // A zero-delay timer fires only once an event loop runs, here the dialog's modal loop;
        // with `bruta` as context, the timer is dropped if the dialog is destroyed first, and
        // `accept()` ends the loop.
        QTimer::singleShot(0, bruta, [&a, bruta] {
            if (QApplication::activeModalWidget() == bruta && bruta->isVisible())
                ++a.modais;
            bruta->accept();
        });
        return janela;
    };
}

struct EntradaMenu {
    const char* acao;
    const char* atalho; // shortcut image doing the same, or nullptr
    // Pointer to a member of FabricasJanelas, so one table can both replace a window's factory and
    // inspect the defaults.
    FabricaJanela FabricasJanelas::*fabrica;
};

// Eight entries; four have a shortcut image (Image2, Image7, Image4, Image5) that must open the
// same window.
const EntradaMenu kEntradas[] = {
    {"CadastrodeUsurios1", nullptr, &FabricasJanelas::cadastroUsuario},
    {"EmpresaseFiliais1", nullptr, &FabricasJanelas::empresa},
    {"CadastrodeClientes1", "Image2", &FabricasJanelas::cadastroPessoas},
    {"abelasBsicas1", nullptr, &FabricasJanelas::tabelasBasicas},
    {"iposdeCarn1", nullptr, &FabricasJanelas::cadastroTipoCarne},
    {"EmitirCarns1", "Image7", &FabricasJanelas::cadastroTitulosReceber},
    {"GerenciarCarns1", "Image4", &FabricasJanelas::gerenciaCarne},
    {"RelatriodeCobrana1", "Image5", &FabricasJanelas::relatorioContasReceber},
};

TEST_F(Principal, EveryEntryOpensANewModalInstanceThroughItsFactory) {
    for (const EntradaMenu& entrada : kEntradas) {
        SCOPED_TRACE(entrada.acao);
        Aberturas aberturas;
        // `.*` writes into the main window's own factory set, replacing only this entry's factory.
        principal->fabricas().*entrada.fabrica = registrarAbertura(aberturas);
        acao(entrada.acao)->trigger();
        acao(entrada.acao)->trigger();
        if (entrada.atalho)
            QTest::mouseClick(filho<ImagemSvg>(entrada.atalho), Qt::LeftButton);
        // Two menu triggers plus one shortcut click: GerenciarCarns1 with Image4 expects 3
        // windows, abelasBsicas1 expects 2.
        const int esperadas = entrada.atalho ? 3 : 2;
        EXPECT_EQ(aberturas.criadas, esperadas);
        // Every creation was shown modally, and each trigger made a new window rather than reusing
        // one.
        EXPECT_EQ(aberturas.modais, esperadas);
        for (const QWidget* pai : aberturas.pais)
            EXPECT_EQ(pai, principal.get());
        for (const QPointer<QDialog>& janela : aberturas.janelas)
            EXPECT_TRUE(janela.isNull()) << "window not destroyed after closing";
        // Cleared before `aberturas`, which the factory references, goes out of scope at the end
        // of the iteration.
        principal->fabricas().*entrada.fabrica = nullptr;
    }
    EXPECT_TRUE(roteiro->textos().isEmpty());
}

TEST_F(Principal, DefaultFactoriesCoverEveryEntry) {
    const FabricasJanelas padrao = fabricasPadrao();
    for (const EntradaMenu& entrada : kEntradas)
        EXPECT_TRUE(static_cast<bool>(padrao.*entrada.fabrica)) << entrada.acao;
    EXPECT_TRUE(static_cast<bool>(padrao.planilhaClientes));
    EXPECT_TRUE(static_cast<bool>(padrao.capaAvulsa));
}

TEST_F(Principal, GerenciarCarnesOpensTheCarneManagerFromMenuAndShortcut) {
    QStringList abertas;
    const auto fechar = [&](QDialog* janela) {
        abertas << janela->objectName() + QLatin1Char(' ') + janela->windowTitle();
        janela->close();
    };
    {
        // The handler takes whatever dialog opens modally; each block removes its handler before
        // the next action.
        AoAbrirModal<QDialog> pelaEntrada(fechar);
        acao("GerenciarCarns1")->trigger();
    }
    {
        AoAbrirModal<QDialog> peloAtalho(fechar);
        QTest::mouseClick(filho<ImagemSvg>("Image4"), Qt::LeftButton);
    }
    // Menu and shortcut open the same window class, with the same object name and title.
    EXPECT_EQ(abertas, QStringList(2, QStringLiteral("FrmGerenciaCarne Gerenciar Carnês")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// While the report is open, the main window caption gains " - [Relatório de Títulos a Receber]";
// the handler reads it from inside the modal loop.
TEST_F(Principal, ReceivablesReportOpensFromMenuAndShortcutNamingItselfInTheCaption) {
    QStringList abertas;
    const auto fechar = [&](QDialog* janela) {
        abertas << janela->objectName() + QLatin1Char(' ') + janela->windowTitle() +
                       QStringLiteral(" | ") + principal->windowTitle();
        janela->close();
    };
    {
        AoAbrirModal<QDialog> pelaEntrada(fechar);
        acao("RelatriodeCobrana1")->trigger();
    }
    // After closing, the caption is the base text, without the " 2018" that WindowLayout sees on a
    // new window.
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Tolvaro - Gestão de Carnês e Recibos"));
    {
        AoAbrirModal<QDialog> peloAtalho(fechar);
        QTest::mouseClick(filho<ImagemSvg>("Image5"), Qt::LeftButton);
    }
    EXPECT_EQ(abertas,
              QStringList(2, QStringLiteral("FrmRelatorioContasReceber Relatório de Contas a "
                                            "Receber | Tolvaro - Gestão de Carnês e Recibos - "
                                            "[Relatório de Títulos a Receber]")));
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Tolvaro - Gestão de Carnês e Recibos"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Principal, FactoryWithoutWindowOpensNothing) {
    // A factory that returns an empty pointer.
    principal->fabricas().cadastroPessoas = [](QWidget*) { return std::unique_ptr<QDialog>(); };
    acao("CadastrodeClientes1")->trigger();
    // Nothing opens and no message is shown.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(roteiro->textos().isEmpty());
}

TEST_F(Principal, EntriesWithoutAWindowRunTheirAction) {
    QList<QWidget*> planilha;
    QList<QWidget*> capa;
    // These factories take only the parent and return nothing; each action must call its factory
    // once with the main window as parent.
    principal->fabricas().planilhaClientes = [&](QWidget* pai) { planilha << pai; };
    principal->fabricas().capaAvulsa = [&](QWidget* pai) { capa << pai; };
    acao("RelatriodeClientes2")->trigger();
    acao("ImpressodeCapaAvulsa1")->trigger();
    EXPECT_EQ(planilha, QList<QWidget*>{principal.get()});
    EXPECT_EQ(capa, QList<QWidget*>{principal.get()});
}

TEST_F(Principal, MinhaEmpresaOffersOnlyGravarAndSair) {
    QStringList visiveis;
    bool gravarHabilitado = false;
    // Only the buttons inside Panel1 are counted; `reject()` ends the modal loop so `trigger()`
    // returns.
    AoAbrirModal<TFrmEmpresa> olhar([&](TFrmEmpresa* janela) {
        for (QToolButton* b : janela->findChild<QWidget*>("Panel1")->findChildren<QToolButton*>())
            if (b->isVisible())
                visiveis << b->objectName();
        gravarHabilitado = janela->findChild<QToolButton*>("btnGravar")->isEnabled();
        janela->reject();
    });
    acao("EmpresaseFiliais1")->trigger();
    ASSERT_TRUE(olhar.executou());
    // Sorted so the check does not depend on the order of `findChildren`.
    visiveis.sort();
    EXPECT_EQ(visiveis, QStringList({"btnGravar", "btnSair"}));
    EXPECT_TRUE(gravarHabilitado);
}

// Each window is found by the name of its class without the "T" (FrmCadastroPessoas).
TEST_F(Principal, EveryWindowIsNamedAfterItsClass) {
    // Eight windows come from the default factories (parent nullptr) and six are built directly.
    std::vector<std::unique_ptr<QWidget>> janelas;
    const FabricasJanelas padrao = fabricasPadrao();
    for (const EntradaMenu& entrada : kEntradas)
        if (std::unique_ptr<QDialog> janela = (padrao.*entrada.fabrica)(nullptr))
            janelas.push_back(std::move(janela));
    janelas.push_back(std::make_unique<TFrmLogin>());
    janelas.push_back(std::make_unique<TFrmConfiguracaoInicial>(banco.arquivo()));
    janelas.push_back(std::make_unique<TFrmPesquisaPessoas>());
    janelas.push_back(std::make_unique<TFrmPesquisaTipoCarne>());
    janelas.push_back(std::make_unique<TFrmBaixaTitulo>());
    janelas.push_back(
        std::make_unique<tolvaro::print::TFrmPreview>(tolvaro::print::RenderedReport{}));
    // 8 + 6 = 14, so every default factory returns a window.
    EXPECT_EQ(janelas.size(), 14u);
    EXPECT_EQ(principal->objectName(), "FrmPrincipal");
    for (const auto& janela : janelas) {
        const QString classe = QString::fromLatin1(janela->metaObject()->className());
        // The part after the last "::" drops the namespace and `mid(1)` drops the leading T:
        // "tolvaro::print::TFrmPreview" gives "FrmPreview".
        EXPECT_EQ(janela->objectName(), classe.section(QStringLiteral("::"), -1).mid(1))
            << classe.toStdString();
    }
}

// Factory exceptions become error boxes: an ErroAplicacao shows its text, and a std::runtime_error
// shows its `what()`, in the order they were raised.
TEST_F(Principal, HandlerExceptionShowsItsTextAndTheWindowStaysUsable) {
    ASSERT_TRUE(mostrarEEntrar());
    principal->fabricas().gerenciaCarne = [](QWidget*) -> std::unique_ptr<QDialog> {
        throw ErroAplicacao(QStringLiteral("Não foi possível abrir os carnês."));
    };
    principal->fabricas().relatorioContasReceber = [](QWidget*) -> std::unique_ptr<QDialog> {
        throw std::runtime_error("falha inesperada");
    };
    acao("GerenciarCarns1")->trigger();
    QTest::mouseClick(filho<ImagemSvg>("Image5"), Qt::LeftButton);
    EXPECT_EQ(roteiro->erros(), QStringList({QStringLiteral("Não foi possível abrir os carnês."),
                                             QStringLiteral("falha inesperada")}));
    EXPECT_TRUE(principal->isVisible());
    // The window stays visible and enabled and the program does not end after either failure.
    EXPECT_TRUE(principal->isEnabled());
    EXPECT_EQ(encerramentos, 0);

    Aberturas aberturas;
    // After the failures, a working factory opens its window modally exactly once.
    principal->fabricas().gerenciaCarne = registrarAbertura(aberturas);
    acao("GerenciarCarns1")->trigger();
    EXPECT_EQ(aberturas.modais, 1);
}

// A control whose own event code fails: the application object catches what escapes.
class ControleQueFalha : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override {
        // Thrown inside Qt's event delivery, where nothing in this widget catches it.
        throw ErroAplicacao(QStringLiteral("Falha no controle."));
    }
};

TEST_F(Principal, ExceptionFromAnEventNeverCrossesTheEventLoop) {
    ControleQueFalha controle;
    controle.resize(20, 20);
    controle.show();
    // The click must come back normally, with the escaping exception turned into a single error
    // box carrying its text.
    QTest::mouseClick(&controle, Qt::LeftButton);
    EXPECT_EQ(roteiro->erros(), QStringList{QStringLiteral("Falha no controle.")});
}

} // namespace
