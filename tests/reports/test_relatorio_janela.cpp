// The receivables report's window on a real database, driven as the operator drives it: the
// choices on screen, the client code and search, "Visualizar" with its progress window and the
// preview it opens.
#include "ApoioContasReceber.h"
#include "ApoioJanelas.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoTeste.h"
#include "FormasPagamento.h"
#include "LeituraPdf.h"
#include "MensagensRoteirizadas.h"
#include "TComboFixo.h"
#include "TEditData.h"
#include "TFrmPesquisaPessoas.h"
#include "TFrmPreview.h"
#include "TFrmRelatorioContasReceber.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tolvaro::print;
using namespace ContasReceberTeste;

namespace {

// The main window's title; while the report window is open, " - [Relatório de Títulos a Receber]"
// is appended to it.
const QString kTituloPrincipal = QStringLiteral("Tolvaro - Gestão de Carnês e Recibos");

// The progress window of "Visualizar" as it comes up: its texts, and optionally the operator
// pressing its "Cancelar" at once.
class ObservaProgresso : public QObject {
public:
    // The filter is application-wide from construction until destruction, so the object must be
    // alive around the click that opens the progress window.
    explicit ObservaProgresso(bool cancelar) : m_cancelar(cancelar) {
        qApp->installEventFilter(this);
    }
    ~ObservaProgresso() override { qApp->removeEventFilter(this); }

    QStringList vistos; // window title and text of each progress window shown
    // Becomes null if the progress window is deleted. After Visualizar the test accepts either
    // deleted or hidden.
    QPointer<QProgressDialog> ultimo;

protected:
    // Returns false so the Show event still reaches the window. The click on the first QPushButton
    // child happens while the window is being shown, before any query work proceeds.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        auto* janela = qobject_cast<QProgressDialog*>(alvo);
        if (janela && evento->type() == QEvent::Show) {
            vistos << janela->windowTitle() + QStringLiteral(": ") + janela->labelText();
            ultimo = janela;
            EXPECT_TRUE(janela->isModal());
            if (m_cancelar)
                QTest::mouseClick(janela->findChild<QPushButton*>(), Qt::LeftButton);
        }
        return false;
    }

private:
    bool m_cancelar;
};

class RelatorioJanela : public ::testing::Test {
protected:
    // The database is seeded before the window is created and shown active.
    void SetUp() override {
        preencher(banco);
        janela = std::make_unique<TFrmRelatorioContasReceber>();
        // active as on a desktop, so that its keyboard shortcuts work
        ASSERT_TRUE(mostrarAtiva(*janela));
    }

    // Looks a child control up by its object name.
    template <class T = QWidget> T* c(const char* nome) { return controle<T>(*janela, nome); }
    TComboSelecao* cbbTipRel() { return c<TComboSelecao>("cbbTipRel"); }
    TComboSelecao* cbbForma() { return c<TComboSelecao>("cbbForma"); }
    TEditData* edtDatIni() { return c<TEditData>("edtDatIni"); }
    TEditData* edtDatFim() { return c<TEditData>("edtDatFim"); }
    QLineEdit* edtCodigoPessoa() { return c<QLineEdit>("edtCodigoPessoa"); }
    QLineEdit* edtNome() { return c<QLineEdit>("edtNome"); }

    // "Visualizar" by its keyboard shortcut: the focus stays in the field just typed into. The
    // button clicks itself a moment after the key (Qt animates the press).
    void visualizarPeloAtalho() {
        auto* botao = c<QPushButton>("btnVisualizar");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        ASSERT_TRUE(botao->isDown());
        EXPECT_TRUE(QTest::qWaitFor([botao] { return !botao->isDown(); }));
        // Lets the events the click produced, the progress window and the preview, be handled
        // before the test checks them.
        processar();
    }

    void periodo(const QString& inicio, const QString& fim) {
        digitar(edtDatIni(), inicio);
        digitar(edtDatFim(), fim);
    }

    BancoTeste banco;
    RoteiroMensagens mensagens;
    JanelaPrincipalDeTeste principal;
    RoteiroAreaDeTrabalho area;
    // Members initialise in declaration order, so area exists before this reference to its
    // previews is taken.
    const std::vector<RenderedReport>& previews = area->previews();
    std::unique_ptr<TFrmRelatorioContasReceber> janela;
};

// ---------------------------------------------------------------------------------------------
// The window as it opens, its choices, and closing it.

TEST_F(RelatorioJanela, AbreComAReceberSemDatasNemFormaENomeiaAJanelaPrincipal) {
    EXPECT_EQ(janela->windowTitle(), "Relatório de Contas a Receber");
    // The size drawn is the least: with a larger font the window grows to its texts.
    EXPECT_GE(janela->width(), 541);
    EXPECT_GE(janela->height(), 380);
    EXPECT_FALSE(c<QLabel>("Image1")->pixmap().isNull());
    // the three lines of the introduction, each whole above the rule, whatever the font at hand
    const QStringList introducao = {
        "Esse relatório exibe valores já recebidos ou a serem recebidos por período e por Cliente.",
        "Você pode visualizar os títulos a receber de qualquer período, sabendo assim que são as "
        "pessoas",
        "que possuem pendências e atrasos ou até mesmo os títulos futuros a serem recebidos."};
    const int regua = c("Bevel1")->geometry().top();
    for (int i = 0; i < introducao.size(); ++i) {
        const auto* linha = c<QLabel>(qPrintable(QStringLiteral("lblLinha%1").arg(i + 1)));
        EXPECT_EQ(linha->text(), introducao.at(i));
        // A label shorter than its heightForWidth would cut off its wrapped text.
        EXPECT_GE(linha->height(), linha->heightForWidth(linha->width())) << i;
        // The label's bottom edge, mapped into the window's coordinates, must not pass the top of
        // the rule.
        EXPECT_LE(linha->mapTo(janela.get(), QPoint(0, linha->height())).y(), regua) << i;
    }
    EXPECT_FALSE(janela->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(principal.titulo, kTituloPrincipal + " - [Relatório de Títulos a Receber]");
    QStringList tipos;
    for (int i = 0; i < cbbTipRel()->count(); ++i)
        tipos << cbbTipRel()->itemText(i);
    EXPECT_EQ(tipos, QStringList({"A Receber", "Recebidos", "Atrasados"}));
    EXPECT_EQ(cbbTipRel()->texto(), "A Receber");
    EXPECT_TRUE(edtDatIni()->vazio() && edtDatFim()->vazio());
    EXPECT_FALSE(cbbForma()->isVisible());
    QStringList formas;
    for (int i = 0; i < cbbForma()->count(); ++i)
        formas << cbbForma()->itemText(i);
    EXPECT_EQ(formas, FormasPagamento());
    EXPECT_FALSE(cbbForma()->temSelecao());

    // Closing restores the main window's title.
    clicar(*janela, "btnSair");
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(principal.titulo, kTituloPrincipal);
}

TEST_F(RelatorioJanela, TipoDecideDatasEForma) {
    struct Caso {
        const char* tipo;
        bool datas;
        bool forma;
    };
    for (const Caso& caso : {Caso{"Atrasados", false, false}, Caso{"Recebidos", true, true},
                             Caso{"A Receber", true, false}}) {
        SCOPED_TRACE(caso.tipo);
        escolher(cbbTipRel(), caso.tipo);
        EXPECT_EQ(edtDatIni()->isEnabled(), caso.datas);
        EXPECT_EQ(edtDatFim()->isEnabled(), caso.datas);
        EXPECT_EQ(cbbForma()->isVisible(), caso.forma);
        EXPECT_EQ(c<QLabel>("lblForma")->isVisible(), caso.forma);
    }
}

// Recebidos is chosen first so cbbForma is visible and in the chain. Seven Tabs from cbbTipRel
// give the eight names below.
TEST_F(RelatorioJanela, TabPercorreOsCamposNaOrdem) {
    escolher(cbbTipRel(), "Recebidos");
    QStringList ordem{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordem << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(ordem, QStringList({"cbbTipRel", "edtDatIni", "edtDatFim", "cbbForma",
                                  "edtCodigoPessoa", "edtNome", "btnVisualizar", "btnSair"}));
}

// Esc clears the form's selection, and in the name field clears both code and name, without
// closing the window.
TEST_F(RelatorioJanela, EscLimpaAFormaEOClienteSemFecharAJanela) {
    escolher(cbbTipRel(), "Recebidos");
    escolher(cbbForma(), "CHEQUE");
    ASSERT_EQ(cbbForma()->texto(), "CHEQUE");
    QTest::keyClick(cbbForma(), Qt::Key_Escape);
    EXPECT_FALSE(cbbForma()->temSelecao());

    digitar(edtCodigoPessoa(), "1");
    sairComTab(edtCodigoPessoa());
    ASSERT_EQ(edtNome()->text(), "ANA SOUZA");
    ASSERT_EQ(QApplication::focusWidget(), edtNome());
    QTest::keyClick(edtNome(), Qt::Key_Escape);
    EXPECT_EQ(edtCodigoPessoa()->text(), "");
    EXPECT_EQ(edtNome()->text(), "");
    EXPECT_TRUE(janela->isVisible());
}

// ---------------------------------------------------------------------------------------------
// The client: by code, leaving the field, or through the search.

TEST_F(RelatorioJanela, CodigoDoClienteAoSairDoCampo) {
    // A null mensagem means no information message is expected; a null erro means no error is
    // expected.
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* mensagem;
        const char* erro;
    };
    for (const Caso& caso : {Caso{"2", "MARIA DA SILVA", nullptr, nullptr},
                             Caso{"99", "", "Cliente não encontrado.", nullptr},
                             Caso{"1A", "", nullptr, "'1A' não é um valor inteiro válido"}}) {
        SCOPED_TRACE(caso.codigo);
        mensagens->limpar();
        digitar(edtCodigoPessoa(), caso.codigo);
        sairComTab(edtCodigoPessoa());
        EXPECT_EQ(edtNome()->text(), caso.nome);
        if (caso.mensagem) {
            EXPECT_EQ(mensagens->textos(), QStringList{caso.mensagem});
            EXPECT_EQ(edtCodigoPessoa()->text(), "");
            EXPECT_EQ(QApplication::focusWidget(), edtCodigoPessoa());
        }
        EXPECT_EQ(mensagens->erros(), caso.erro ? QStringList{caso.erro} : QStringList());
    }
}

// Each AoAbrirModal is scoped to a single click on the search button. Choosing client 3's row
// fills code and name; cancelling with cxButton2 empties both.
TEST_F(RelatorioJanela, PesquisaDoCliente) {
    {
        AoAbrirModal<TFrmPesquisaPessoas> escolhe([](TFrmPesquisaPessoas* pesquisa) {
            clicarLinha(controle<TGradeDados>(*pesquisa, "cxGrid1"), OutraMaria);
            QTest::mouseClick(controle<QPushButton>(*pesquisa, "cxButton1"), Qt::LeftButton);
        });
        clicar(*janela, "SpeedButton1");
    }
    EXPECT_EQ(edtCodigoPessoa()->text(), QString::number(OutraMaria));
    EXPECT_EQ(edtNome()->text(), "MARIA DA SILVA");
    {
        AoAbrirModal<TFrmPesquisaPessoas> desiste([](TFrmPesquisaPessoas* pesquisa) {
            QTest::mouseClick(controle<QPushButton>(*pesquisa, "cxButton2"), Qt::LeftButton);
        });
        clicar(*janela, "SpeedButton1");
    }
    EXPECT_EQ(edtCodigoPessoa()->text(), "");
    EXPECT_EQ(edtNome()->text(), "");
}

// ---------------------------------------------------------------------------------------------
// "Visualizar".

TEST_F(RelatorioJanela, VisualizarComDatasDigitadasSemSairDoCampo) {
    escolher(cbbTipRel(), "Recebidos");
    escolher(cbbForma(), "CHEQUE");
    // The end date is typed without leaving its field, so focus is still there when the shortcut
    // fires.
    periodo("01032024", "31032024");
    {
        ObservaProgresso progresso(false);
        visualizarPeloAtalho();
        EXPECT_EQ(progresso.vistos, QStringList{"Aguarde: Consultando os títulos..."});
        EXPECT_TRUE(progresso.ultimo.isNull() || !progresso.ultimo->isVisible());
    }
    ASSERT_EQ(previews.size(), 1u);
    // Focus returns to edtDatFim once the preview has been produced.
    EXPECT_EQ(QApplication::focusWidget(), edtDatFim()); // the keyboard is back where it was
    EXPECT_EQ(transcricao(previews[0]), QStringList({"[MARIA DA SILVA]", "01/02", "=80,00 80,00"}));
    EXPECT_EQ(textos(previews[0], "subtitulo"),
              QStringList{"Período de 01/03/2024 até 31/03/2024 - Recebidos"});
    EXPECT_TRUE(mensagens->textos().isEmpty());

    // the preview saves what it shows
    TFrmPreview preview(previews[0]);
    const QTemporaryDir pasta;
    ASSERT_TRUE(preview.salvarPdfEm(pasta.filePath("relatorio.pdf")));
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(pasta.filePath("relatorio.pdf"));
    ASSERT_EQ(lidas.size(), 1u);
    // CHEQUE shows on 106's detail line and on "1 pagaram em CHEQUE".
    EXPECT_EQ(lidas[0].comTexto("CHEQUE").size(), 2u); // the detail line and its breakdown line
}

// The default kind is A Receber. Code 3 is looked up before the query runs, and only instalment
// 107 is listed.
TEST_F(RelatorioJanela, CodigoDigitadoSemSairDoCampoEhBuscadoAntes) {
    periodo("01032024", "31032024");
    digitar(edtCodigoPessoa(), "3");
    visualizarPeloAtalho();
    EXPECT_EQ(edtNome()->text(), "MARIA DA SILVA");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(transcricao(previews[0]), QStringList({"[MARIA DA SILVA]", "02/02", "=5,00 0,00"}));

    // a client that does not exist prints nothing: neither its empty report nor everybody's
    digitar(edtCodigoPessoa(), "99");
    visualizarPeloAtalho();
    EXPECT_EQ(mensagens->textos(), QStringList{"Cliente não encontrado."});
    EXPECT_EQ(previews.size(), 1u);
}

TEST_F(RelatorioJanela, FaltandoUmaDataNadaEhImpressoMasAtrasadosNaoPrecisaDelas) {
    digitar(edtDatIni(), "01032024");
    clicar(*janela, "btnVisualizar");
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe a Data Inicial e Data Final"});
    EXPECT_TRUE(previews.empty());
    // the end date half typed, "Visualizar" by its shortcut with the focus still in it
    mensagens->limpar();
    digitar(edtDatFim(), "3103");
    visualizarPeloAtalho();
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe a Data Inicial e Data Final"});
    EXPECT_TRUE(previews.empty());

    // overdue as of today: Bruno's open instalments of 2024, one of them paid with nothing
    escolher(cbbTipRel(), "Atrasados");
    digitar(edtCodigoPessoa(), "4");
    clicar(*janela, "btnVisualizar");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(transcricao(previews[0]),
              QStringList({"[BRUNO LIMA]", "01/04", "02/04", "03/04", "04/04", "=160,00 0,00"}));
    EXPECT_EQ(textos(previews[0], "subtitulo"),
              QStringList{"Período de 01/03/2024 até  - Atrasados"});
}

// Cancelling in the progress window yields no preview and no message, and the window stays open.
TEST_F(RelatorioJanela, CancelarNoProgressoNaoMostraNadaEAJanelaSegue) {
    periodo("01032024", "31032024");
    {
        ObservaProgresso progresso(true);
        clicar(*janela, "btnVisualizar");
        EXPECT_EQ(progresso.vistos.size(), 1);
    }
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(mensagens->textos().isEmpty());
    EXPECT_TRUE(janela->isVisible());

    // and the next "Visualizar" works as usual
    clicar(*janela, "btnVisualizar");
    ASSERT_EQ(previews.size(), 1u);
    // 12 lines is the transcript of A Receber for March: five lines for Ana, four for client 2 and
    // three for client 3.
    EXPECT_EQ(transcricao(previews[0]).size(), 12);
}

} // namespace
