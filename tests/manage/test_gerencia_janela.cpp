// The carnê manager on a real database, driven through its widgets as the operator does: the
// client lookup and search, the lists, every action with its guards, questions and messages,
// the reload after a change and the life cycle of instalments and carnês.
#include "ApoioJanelas.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoLegado.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "MensagensRoteirizadas.h"
#include "TConsultaLista.h"
#include "TEditData.h"
#include "TEditMaiusculo.h"
#include "TEditNumerico.h"
#include "TFrmBaixaTitulo.h"
#include "TFrmGerenciaCarne.h"
#include "TFrmPesquisaPessoas.h"
#include "uFuncoes.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

const QString kCaptionPrincipal = QStringLiteral("Tolvaro - Gestão de Carnês e Recibos");
const QString kBaixado = QStringLiteral("Título baixado com sucesso!");
const QString kRecibo = QStringLiteral("Deseja gerar o recibo agora?");
const QString kConfirmaBaixa = QStringLiteral("Confirma a Baixa desse Título?");
const QString kConfirmaCancelar =
    QStringLiteral("Atenção!\rConfirma o Cancelamento desta Parcela?");
const QString kConfirmaAbrir = QStringLiteral("Atenção!\rConfirma a Abertura desta Parcela?");
const QString kConfirmaCancelarCarne = QStringLiteral(
    "Atenção!\rAs parcelas pagas não serão canceladas.\rConfirma o Cancelamento deste carnê?");

// A document the manager showed in the preview: which one, and for which key.
struct Documento {
    QString tipo;
    int chave;
    bool operator==(const Documento&) const = default;
};

// The receipt names the instalment in its number ("carnê/instalment"), the reprint the carnê in
// its promissory note, the contract sheet the carnê in its heading.
Documento documentoMostrado(const tolvaro::print::RenderedReport& r) {
    const auto texto = [&r](int pagina, const char* nome) {
        const tolvaro::print::TextOp* op = r.pages.at(size_t(pagina)).text(QLatin1String(nome));
        return op ? op->text() : QString();
    };
    if (r.documentName == u"Recibo")
        return {QStringLiteral("recibo"), texto(0, "txtCodRec").section(u'/', 1).toInt()};
    if (r.documentName == u"Emissão de Carnês")
        return {QStringLiteral("reimpressao"),
                texto(r.pageCount() - 1, "ppNumNotaPromissoria").toInt()};
    if (r.documentName == u"Relatório de Títulos a Receber")
        return {QStringLiteral("ficha"), texto(0, "txtCodCar").toInt()};
    return {r.documentName, 0};
}

void PrintTo(const Documento& d, std::ostream* os) {
    *os << d.tipo.toStdString() << '(' << d.chave << ')';
}

// MARIA (7) has two open carnês, MENSALIDADE (51, the newest) and CURSO (50), plus a settled and
// a cancelled one; ANA (8) has one open carnê (60) with a single instalment; JOAO (9) none.
class Gerencia : public ::testing::Test {
protected:
    void SetUp() override {
        // No Config.ini: a reprint prints its promissory note.
        DefinirArquivoConfig(banco.pasta() + QStringLiteral("/Config.ini"));
        // Type code 1 is the only carnê type, and every carnê inserted below refers to it.
        banco.executar("INSERT INTO tipo_carne (cod_tip_car, dsc_tip_car) VALUES (1, 'CURSO')");
        banco.executar("INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (7, 'MARIA', 'S')");
        banco.executar("INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (8, 'ANA', 'S')");
        banco.executar("INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (9, 'JOAO', 'S')");
        // Only the first two carnês of client 7 and the one carnê of client 8 are EM ABERTO, so
        // they are the only ones the manager's list should show.
        carne(50, 7, "CURSO", "2024-01-10", "EM ABERTO", 200);
        carne(51, 7, "MENSALIDADE", "2024-02-10", "EM ABERTO", 300);
        carne(52, 7, "QUITADO", "2024-03-10", "QUITADO", 100);
        carne(53, 7, "CANCELADO", "2024-03-11", "CANCELADO", 100);
        carne(60, 8, "UNICA", "2024-01-01", "EM ABERTO", 80);
        // The instalment arrays are indexed from 1, so that t50[k] holds instalment k of k; slot 0
        // stays 0 and is unused. num_doc is set to k so the document-number order matches the
        // instalment order.
        for (int k = 1; k <= 2; ++k)
            t50[k] = titulo(50, QStringLiteral("0%1/02").arg(k), 100, k);
        for (int k = 1; k <= 3; ++k)
            t51[k] = titulo(51, QStringLiteral("0%1/03").arg(k), 100, k);
        t60 = titulo(60, QStringLiteral("01/01"), 80, 1);
        // The window is built only after all rows exist, so its first lookup sees the complete
        // data set.
        abrirJanela();
    }

    // The window is released first, and only then is the configuration path cleared, so no later
    // test inherits this test's folder.
    void TearDown() override {
        janela.reset();
        DefinirArquivoConfig(QString());
    }

    // Numbers are inserted unquoted and texts quoted. The carnê keeps its own copy of the type
    // description and value, so dsc_tip_car here is what the list shows, not the type's name.
    void carne(int cod, int pes, const char* dsc, const char* ger, const char* status, double vlr) {
        banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, "
                                      "dsc_tip_car, vlr_tip_car, dat_ger, status) VALUES (%1, %2, "
                                      "1, '%3', %4, '%5', '%6')")
                           .arg(cod)
                           .arg(pes)
                           .arg(QLatin1String(dsc))
                           .arg(vlr)
                           .arg(QLatin1String(ger))
                           .arg(QLatin1String(status)));
    }

    // Issue and due dates are the database's current date and the status starts EM ABERTO. The new
    // key is read back as MAX(cod_tit), which is the row just inserted as long as keys only grow.
    int titulo(int car, const QString& parcela, double valor, int numDoc) {
        banco.executar(QStringLiteral("INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, "
                                      "dat_vct, num_par, status, num_doc) VALUES (%1, %2, "
                                      "CURRENT_DATE, CURRENT_DATE, '%3', 'EM ABERTO', %4)")
                           .arg(car)
                           .arg(valor)
                           .arg(parcela)
                           .arg(numDoc));
        return banco.valor("SELECT MAX(cod_tit) FROM tituloreceber").toInt();
    }

    void abrirJanela() {
        janela = std::make_unique<TFrmGerenciaCarne>();
        mostrar(*janela);
    }

    // Finds a child of the manager by object name, as QWidget unless another type is given.
    template <class T = QWidget> T* c(const char* nome) { return controle<T>(*janela, nome); }
    // grdDados is the carnê grid and cxGrid1 the instalment grid; every helper and test goes
    // through these two.
    TGradeDados* carnes() { return grade(*janela, "grdDados"); }
    TGradeDados* titulos() { return grade(*janela, "cxGrid1"); }

    // Types the client code and leaves it with Tab.
    void cliente(const QString& codigo) {
        digitar(c("edtCodigoPessoa"), codigo);
        sairComTab(c("edtCodigoPessoa"));
    }
    // processar lets the queued events of the click run, so the loading it starts has finished
    // before anything is checked.
    void clicarCarne(int codCar) {
        clicarLinha(carnes(), codCar);
        processar();
    }
    void clicarTitulo(int codTit) {
        clicarLinha(titulos(), codTit);
        processar();
    }
    // Client MARIA, carnê `codCar` clicked, instalment `codTit` focused.
    void escolherParcela(int codCar, int codTit) {
        cliente(QStringLiteral("7"));
        clicarCarne(codCar);
        clicarTitulo(codTit);
        // Messages from the lookup and the clicks are dropped, so a test's expectations see only
        // what its own action produced.
        mensagens->limpar();
    }

    // Keys of the listed rows, in order; empty when the list is closed.
    QList<qint64> chaves(TGradeDados* g) {
        QList<qint64> r;
        // The model may fetch rows lazily; fetching until canFetchMore is false makes the count
        // and order cover every row, not just the first batch.
        ModeloGrade* m = g->modelo();
        while (m->canFetchMore())
            m->fetchMore();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->data(m->index(i, m->colunaChave()), Qt::UserRole).toLongLong();
        return r;
    }
    // Returns the displayed, formatted text of one cell, for example "R$ 300,00" or "10/02/2024",
    // found by row key and field name.
    QString celula(TGradeDados* g, int chave, const char* campo) {
        const int linha = linhaDaChave(g, chave);
        const int coluna = g->modelo()->colunaDoCampo(QLatin1String(campo));
        return g->modelo()->index(linha, coluna).data().toString();
    }

    // Reads straight from the database, bypassing the grid. A null column comes back as a null
    // QVariant, which is how the cleared payment date is checked.
    QVariant campo(int codTit, const char* coluna) {
        return banco.valor(QStringLiteral("SELECT %1 FROM tituloreceber WHERE cod_tit = %2")
                               .arg(QLatin1String(coluna))
                               .arg(codTit));
    }
    QString statusCarne(int codCar) {
        return banco
            .valor(QStringLiteral("SELECT status FROM carne WHERE cod_car = %1").arg(codCar))
            .toString();
    }
    // Changes a row behind the window's back. The lists show the change only after a reload, such
    // as entering the client again.
    void definirTitulo(int codTit, const char* atribuicoes) {
        banco.executar(QStringLiteral("UPDATE tituloreceber SET %1 WHERE cod_tit = %2")
                           .arg(QLatin1String(atribuicoes))
                           .arg(codTit));
    }

    // Baixar on the focused instalment, answering the dialog with `preparar` and then
    // confirming; the receipt question is answered with `recibo`.
    void baixar(const std::function<void(TFrmBaixaTitulo&)>& preparar = {}, bool recibo = false) {
        // Answers are consumed in order: the first one confirms the write-off question, and the
        // second one answers the receipt question.
        mensagens->responder(true); // the dialog's confirmation
        mensagens->responder(recibo);
        // The handler runs when the dialog opens modally. It lets `preparar` fill the dialog's
        // fields and then presses cxButton2 to confirm it.
        AoAbrirModal<TFrmBaixaTitulo> confirmar([preparar](TFrmBaixaTitulo* d) {
            if (preparar)
                preparar(*d);
            QTest::mouseClick(controle<QPushButton>(*d, "cxButton2"), Qt::LeftButton);
        });
        // cxButton1 is Baixar; executou() proves the dialog really opened instead of the click
        // being refused earlier.
        clicar(*janela, "cxButton1");
        EXPECT_TRUE(confirmar.executou());
        // The desktop gives the activation back to the window when its dialog closes; the
        // offscreen platform leaves no window active, and keys would then move no focus.
        EXPECT_TRUE(mostrarAtiva(*janela));
    }

    // The documents shown in the preview so far.
    std::vector<Documento> documentos() {
        // One entry per preview the scripted workspace recorded, in the order shown.
        std::vector<Documento> r;
        for (const tolvaro::print::RenderedReport& mostrado : area->previews())
            r.push_back(documentoMostrado(mostrado));
        return r;
    }

    // The database is declared first, so it outlives the window that reads it; members are
    // destroyed in reverse order.
    BancoTeste banco;
    // Records every message and question the manager shows, and returns queued answers to its
    // questions.
    RoteiroMensagens mensagens;
    // Replaces the workspace and records each report sent to the preview.
    RoteiroAreaDeTrabalho area;
    // Stands in for the main window, whose caption the manager sets on closing.
    JanelaPrincipalDeTeste principal;
    std::unique_ptr<TFrmGerenciaCarne> janela;
    // t50 and t51 are sized one larger than their instalment counts because index 0 is unused.
    int t50[3] = {}, t51[4] = {}, t60 = 0;
};

// ---- window ------------------------------------------------------------------------------

TEST_F(Gerencia, JanelaGruposGradesBotoesEOrdemDeTabulacao) {
    EXPECT_EQ(janela->objectName(), "FrmGerenciaCarne");
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Gerenciar Carnês"));
    // The sizes drawn are the least: with a larger font the window grows to its texts.
    EXPECT_GE(janela->width(), 1000);
    EXPECT_GE(janela->height(), 513);
    // For each group: its object name, its title and its least height. Every group must also span
    // the full window width.
    const std::tuple<const char*, const char*, int> grupos[] = {
        {"gbPessoa", "Pessoa", 101},
        {"gbCarnes", "Carnês dessa Pessoa", 128},
        {"gbTitulos", "Títulos a Receber do Carnê Selecionado", 239}};
    for (const auto& [nome, titulo, altura] : grupos) {
        auto* g = c<QGroupBox>(nome);
        EXPECT_EQ(g->title(), QString::fromUtf8(titulo));
        EXPECT_GE(g->height(), altura) << nome;
        EXPECT_EQ(g->width(), janela->width()) << nome;
    }
    EXPECT_GE(c("edtCodigoPessoa")->width(), 56);
    EXPECT_GE(c("edtNome")->width(), 449);
    EXPECT_TRUE(c<QLineEdit>("edtNome")->isReadOnly());
    // These two buttons must have exact sizes, unlike the text buttons below, which may grow.
    EXPECT_EQ(c("SpeedButton1")->size(), QSize(23, 22));
    EXPECT_EQ(c("btnSair")->size(), QSize(75, 84));
    EXPECT_EQ(c("btnSair")->focusPolicy(), Qt::NoFocus);
    // A null pixmap would mean the icon resource failed to load.
    for (const char* glifo : {"SpeedButton1", "btnSair"})
        EXPECT_FALSE(c<QToolButton>(glifo)->icon().pixmap(16, 16).isNull()) << glifo;
    EXPECT_EQ(c<QToolButton>("btnSair")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(carnes()->width(), 799);

    // There are two "Cancelar" buttons: cxButton4 cancels the whole carnê, and cxButton2 cancels
    // the focused instalment.
    const std::tuple<const char*, const char*, QSize> botoes[] = {
        {"cxButton4", "Cancelar", {121, 25}},
        {"cxButton5", "Reimprimir", {121, 25}},
        {"cxButton7", "Ficha do Contrato", {121, 25}},
        {"cxButton1", "Baixar", {58, 39}},
        {"cxButton2", "Cancelar", {58, 39}},
        {"cxButton3", "Reabrir", {58, 39}},
        {"cxButton6", "Recibo", {58, 39}}};
    for (const auto& [nome, texto, tamanho] : botoes) {
        auto* b = c<QPushButton>(nome);
        EXPECT_EQ(b->text(), QString::fromUtf8(texto)) << nome;
        EXPECT_GE(b->width(), tamanho.width()) << nome;
        EXPECT_GE(b->height(), tamanho.height()) << nome;
        EXPECT_TRUE(b->font().bold()) << nome;
    }

    // Each column is turned into "title field width", so one list comparison checks all three
    // properties.
    const auto colunas = [](TGradeDados* g) {
        QStringList r;
        for (const ColunaGrade& col : g->modelo()->colunas())
            r << QStringLiteral("%1 %2 %3").arg(col.titulo, col.campo).arg(col.largura);
        return r;
    };
    EXPECT_EQ(colunas(carnes()),
              QStringList({"Descrição do Carnê dsc_tip_car 271", "Valor do Carnê vlr_tip_car 114",
                           "Data Geração dat_ger 107", "Valor Pendente vlr_pen 111",
                           "Status status 79"}));
    EXPECT_EQ(colunas(titulos()),
              QStringList({"Par num_par 63", "Valor vlr_tit 91", "Emissão dat_emi 97",
                           "Vencimento dat_vct 91", "Pagamento dat_pag 83", "Desconto vlr_dsc 70",
                           "Multa vlr_mul 70", "Juros vlr_jur 70", "Valor Pago vlr_pag 124",
                           "Status status 75"}));
    EXPECT_EQ(carnes()->tabela()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(carnes()->exibeTextoVazio());

    // Tab: code, name, the carnê group, the instalment group, the four buttons.
    const QWidget* ordem[] = {c("edtCodigoPessoa"), c("edtNome"),   carnes()->tabela(),
                              c("cxButton4"),       c("cxButton5"), c("cxButton7"),
                              titulos()->tabela(),  c("cxButton1"), c("cxButton2"),
                              c("cxButton3"),       c("cxButton6")};
    // Start at the code field; each Tab must then land on the next widget of `ordem`, and the
    // index is reported on failure.
    c("edtCodigoPessoa")->setFocus(Qt::TabFocusReason);
    processar();
    for (std::size_t i = 1; i < std::size(ordem); ++i) {
        sairComTab(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget(), ordem[i]) << i;
    }
    EXPECT_TRUE(mensagens->textos().isEmpty());
}

// ---- client and lists --------------------------------------------------------------------

TEST_F(Gerencia, ClienteListaOsCarnesEmAbertoDoMaisNovoAoMaisAntigo) {
    cliente(QStringLiteral("7"));
    EXPECT_EQ(c<QLineEdit>("edtNome")->text(), "MARIA");
    // Only carnês EM ABERTO are listed, newest first; the settled and the cancelled carnê of the
    // same client are left out.
    EXPECT_EQ(chaves(carnes()), (QList<qint64>{51, 50}));
    EXPECT_EQ(celula(carnes(), 51, "dsc_tip_car"), "MENSALIDADE");
    EXPECT_EQ(celula(carnes(), 51, "vlr_tip_car"), "R$ 300,00");
    EXPECT_EQ(celula(carnes(), 51, "dat_ger"), "10/02/2024");
    EXPECT_EQ(celula(carnes(), 51, "vlr_pen"), "R$ 300,00");
    EXPECT_EQ(celula(carnes(), 51, "status"), "EM ABERTO");
    // Choosing a client loads only the carnês; the instalment list stays closed until a carnê is
    // clicked.
    EXPECT_FALSE(janela->QryTitulos().isOpen());
    EXPECT_EQ(carnes()->chaveFocada(), 51);

    // "Valor Pendente" adds only the open instalments; none open leaves it empty while the
    // carnê stays listed.
    definirTitulo(t50[1], "status = 'PAGO', vlr_pag = 100");
    definirTitulo(t50[2], "status = 'CANCELADO'");
    definirTitulo(t51[3], "status = 'CANCELADO'");
    // Entering the client again reloads the list, so the direct database changes become visible.
    cliente(QStringLiteral("7"));
    EXPECT_EQ(celula(carnes(), 51, "vlr_pen"), "R$ 200,00");
    EXPECT_EQ(celula(carnes(), 50, "vlr_pen"), "");
    EXPECT_EQ(chaves(carnes()), (QList<qint64>{51, 50}));
    EXPECT_TRUE(mensagens->textos().isEmpty());
}

TEST_F(Gerencia, CodigoVazioInexistenteOuInvalido) {
    cliente(QStringLiteral("7"));
    clicarCarne(50);

    // Leaving an empty code keeps the current client and the loaded instalment list.
    cliente(QString()); // empty: nothing happens
    EXPECT_TRUE(janela->QryTitulos().isOpen());
    EXPECT_TRUE(mensagens->textos().isEmpty());

    // A non-numeric code shows the conversion error and loads nothing.
    cliente(QStringLiteral("12A"));
    EXPECT_EQ(mensagens->erros(), QStringList{"'12A' não é um valor inteiro válido"});
    EXPECT_TRUE(janela->QryCarnes().isOpen()); // nothing loaded, nothing closed
    mensagens->limpar();

    ASSERT_FALSE(c<QLineEdit>("edtNome")->text().isEmpty()); // MARIA still shown
    // An unknown code clears both fields, puts the focus back on the code, and closes both lists.
    cliente(QStringLiteral("404"));
    EXPECT_EQ(mensagens->textos(), QStringList{"Cliente não encontrado."});
    EXPECT_TRUE(c<QLineEdit>("edtCodigoPessoa")->text().isEmpty());
    EXPECT_TRUE(c<QLineEdit>("edtNome")->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), c("edtCodigoPessoa"));
    EXPECT_FALSE(janela->QryCarnes().isOpen());
    EXPECT_FALSE(janela->QryTitulos().isOpen());
}

TEST_F(Gerencia, PesquisaDeClienteCarregaOuLimpa) {
    {
        AoAbrirModal<TFrmPesquisaPessoas> escolherAna([](TFrmPesquisaPessoas* d) {
            // In the search dialog, the row with key 8 is chosen and cxButton1 confirms the
            // choice.
            clicarLinha(controle<TGradeDados>(*d, "cxGrid1"), 8);
            QTest::mouseClick(controle<QPushButton>(*d, "cxButton1"), Qt::LeftButton);
        });
        clicar(*janela, "SpeedButton1");
        EXPECT_TRUE(escolherAna.executou());
    }
    EXPECT_EQ(c<QLineEdit>("edtCodigoPessoa")->text(), "8");
    EXPECT_EQ(c<QLineEdit>("edtNome")->text(), "ANA");
    EXPECT_EQ(chaves(carnes()), QList<qint64>{60});

    {
        AoAbrirModal<TFrmPesquisaPessoas> cancelar([](TFrmPesquisaPessoas* d) {
            // Cancelling the search with cxButton2 clears the client and closes the carnê list,
            // rather than keeping the previous client.
            QTest::mouseClick(controle<QPushButton>(*d, "cxButton2"), Qt::LeftButton);
        });
        clicar(*janela, "SpeedButton1");
        EXPECT_TRUE(cancelar.executou());
    }
    EXPECT_TRUE(c<QLineEdit>("edtCodigoPessoa")->text().isEmpty());
    EXPECT_TRUE(c<QLineEdit>("edtNome")->text().isEmpty());
    EXPECT_FALSE(janela->QryCarnes().isOpen());
    EXPECT_TRUE(mensagens->textos().isEmpty());
}

TEST_F(Gerencia, SoOCliqueNumCarneCarregaSuasParcelas) {
    // Turns instalment 2 into a difference instalment, with num_doc 0 and a "D-" prefix, to check
    // the ordering below.
    definirTitulo(t50[2], "num_doc = 0, num_par = 'D-01/02'");
    cliente(QStringLiteral("7"));
    clicarCarne(50);
    // Document-number order: the difference instalment (0) first.
    EXPECT_EQ(chaves(titulos()), (QList<qint64>{t50[2], t50[1]}));
    EXPECT_EQ(celula(titulos(), t50[1], "vlr_tit"), "R$ 100,00");
    EXPECT_EQ(celula(titulos(), t50[1], "dat_vct"), QDate::currentDate().toString("dd/MM/yyyy"));

    // Moving through the carnês with the keyboard leaves the instalments as they were.
    carnes()->tabela()->setFocus();
    // The Up key moves the focus from 50 to 51. Only a click loads instalments, so the list below
    // still holds those of 50.
    QTest::keyClick(carnes()->tabela(), Qt::Key_Up);
    processar();
    EXPECT_EQ(carnes()->chaveFocada(), 51);
    EXPECT_EQ(chaves(titulos()), (QList<qint64>{t50[2], t50[1]}));

    // Another client closes the instalment list: Baixar then does nothing.
    cliente(QStringLiteral("8"));
    EXPECT_FALSE(janela->QryTitulos().isOpen());
    clicar(*janela, "cxButton1");
    EXPECT_TRUE(mensagens->textos().isEmpty());
}

TEST_F(Gerencia, CodigoDigitadoEBotaoClicadoSemTabBuscaOClienteAntes) {
    cliente(QStringLiteral("7"));
    clicarCarne(51);
    clicarTitulo(t51[1]);
    digitar(c("edtCodigoPessoa"), QStringLiteral("8"));
    // Leaving the code field for the button looks up client 8 first. That closes the instalment
    // list, so Baixar then finds nothing to act on.
    clicar(*janela, "cxButton1"); // Baixar straight from the code field
    EXPECT_EQ(c<QLineEdit>("edtNome")->text(), "ANA");
    EXPECT_FALSE(janela->QryTitulos().isOpen());
    EXPECT_EQ(campo(t51[1], "status").toString(), "EM ABERTO");
    EXPECT_TRUE(mensagens->textos().isEmpty());

    // A code that is not a number stops the action: the conversion error only.
    escolherParcela(51, t51[1]);
    digitar(c("edtCodigoPessoa"), QStringLiteral("12A"));
    {
        // If any dialog did open it would be rejected; executou() false proves that none opened.
        AoAbrirModal<QDialog> nadaAbre([](QDialog* d) { d->reject(); });
        clicar(*janela, "cxButton1");
        EXPECT_FALSE(nadaAbre.executou());
    }
    EXPECT_EQ(mensagens->textos(), QStringList{"'12A' não é um valor inteiro válido"});
    mensagens->limpar();
    // The carnê click is stopped by the conversion error, so the instalment list still holds those
    // of 51 and not those of 50.
    digitar(c("edtCodigoPessoa"), QStringLiteral("9A"));
    clicarCarne(50);
    EXPECT_EQ(mensagens->textos(), QStringList{"'9A' não é um valor inteiro válido"});
    EXPECT_EQ(chaves(titulos()), (QList<qint64>{t51[1], t51[2], t51[3]}));

    // A code typed and a carnê of the list clicked straight away: the client is looked up
    // before the click, which then lands on the reloaded list and loads that carnê.
    cliente(QStringLiteral("7"));
    // The same client code is typed again with no Tab; the click on carnê 50 still loads carnê
    // 50's instalments.
    digitar(c("edtCodigoPessoa"), QStringLiteral("7"));
    clicarCarne(50);
    EXPECT_EQ(chaves(titulos()), (QList<qint64>{t50[1], t50[2]}));
}

// ---- guards ------------------------------------------------------------------------------

TEST_F(Gerencia, SemListaOuSemChaveNenhumBotaoFazNada) {
    // cxButton7 is left out: with no client it shows an error of its own, which is checked
    // separately.
    const char* botoes[] = {"cxButton1", "cxButton2", "cxButton3",
                            "cxButton6", "cxButton4", "cxButton5"};
    const auto nadaAcontece = [&](const char* situacao) {
        SCOPED_TRACE(situacao);
        for (const char* b : botoes) {
            clicar(*janela, b);
            EXPECT_TRUE(mensagens->textos().isEmpty()) << b;
        }
        EXPECT_TRUE(documentos().empty());
    };
    nadaAcontece("no client");
    // The contract sheet is the one action that complains when there is no client, yet it stays
    // silent for a client whose carnê list is empty.
    clicar(*janela, "cxButton7");
    EXPECT_EQ(mensagens->erros(), QStringList{"Selecione um carnê!"});
    mensagens->limpar();

    cliente(QStringLiteral("9")); // a client without open carnês: empty lists
    EXPECT_TRUE(janela->QryCarnes().isOpen());
    EXPECT_TRUE(carnes()->exibeTextoVazio());
    nadaAcontece("client without carnês");
    clicar(*janela, "cxButton7");
    EXPECT_TRUE(mensagens->textos().isEmpty());

    cliente(QStringLiteral("7")); // carnês listed, instalments not loaded
    // The carnê buttons are left out here because, once carnês are listed, they act on the focused
    // carnê.
    for (const char* b : {"cxButton1", "cxButton2", "cxButton3", "cxButton6"}) {
        clicar(*janela, b);
        EXPECT_TRUE(mensagens->textos().isEmpty()) << b;
    }
    EXPECT_TRUE(documentos().empty());
    // The database must be untouched: every instalment is still open.
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM tituloreceber WHERE status <> 'EM ABERTO'").toInt(),
              0);
}

// ---- write-off ---------------------------------------------------------------------------

TEST_F(Gerencia, BaixarPagaOfereceReciboERecarregaNoPrimeiroCarne) {
    escolherParcela(50, t50[2]);
    QString evento;
    int codTit = 0;
    baixar(
        [&](TFrmBaixaTitulo& d) {
            // The dialog receives the carnê's description as its event name and the focused
            // instalment's key.
            evento = d.FEvento;
            codTit = d.FCodTit;
            // The chosen payment form must be the one stored in the forma column below.
            escolher(controle<QComboBox>(d, "cbbForma"), QStringLiteral("PICPAY"));
        },
        true);
    EXPECT_EQ(evento, "CURSO");
    EXPECT_EQ(codTit, t50[2]);
    EXPECT_EQ(mensagens->textos(), (QStringList{kConfirmaBaixa, kBaixado, kRecibo}));
    EXPECT_EQ(documentos(), (std::vector<Documento>{{"recibo", t50[2]}}));
    EXPECT_EQ(campo(t50[2], "status").toString(), "PAGO");
    // With the total left unchanged, the amount paid is the instalment's full value.
    EXPECT_DOUBLE_EQ(campo(t50[2], "vlr_pag").toDouble(), 100);
    EXPECT_EQ(campo(t50[2], "forma").toString(), "PICPAY");
    EXPECT_EQ(campo(t50[2], "dat_pag").toDate(), QDate::currentDate());
    // Reloaded: the selection is back on the newest carnê, whose instalments are shown.
    EXPECT_EQ(carnes()->chaveFocada(), 51);
    EXPECT_EQ(chaves(titulos()), (QList<qint64>{t51[1], t51[2], t51[3]}));
    // Carnê 50 had two open instalments of 100; one is paid now, leaving 100.
    EXPECT_EQ(celula(carnes(), 50, "vlr_pen"), "R$ 100,00");

    // Already paid: refused before the dialog opens.
    clicarCarne(50);
    clicarTitulo(t50[2]);
    mensagens->limpar();
    clicar(*janela, "cxButton1");
    EXPECT_EQ(mensagens->erros(), QStringList{"Essa parcela já foi Paga !"});
    // activeModalWidget being null proves the refusal came before the write-off dialog opened.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The payment is stored before the receipt is printed: a receipt that fails leaves the payment
// and the reloaded lists, and its error is shown.
TEST_F(Gerencia, ReciboQueFalhaDepoisDaBaixaMantemOPagamento) {
    // Every preview of the receipt throws, standing in for a printer that cannot be reached.
    area->aoMostrarPreview([](const tolvaro::print::RenderedReport&) {
        throw ErroAplicacao(QStringLiteral("impressora indisponível"));
    });
    escolherParcela(50, t50[1]);
    baixar({}, true);
    EXPECT_EQ(mensagens->textos(),
              (QStringList{kConfirmaBaixa, kBaixado, kRecibo, "impressora indisponível"}));
    EXPECT_EQ(mensagens->erros(), QStringList{"impressora indisponível"});
    // The receipt is still recorded as shown: the workspace records the preview before the
    // throwing handler runs.
    EXPECT_EQ(documentos(), (std::vector<Documento>{{"recibo", t50[1]}}));
    EXPECT_EQ(campo(t50[1], "status").toString(), "PAGO");
    EXPECT_EQ(carnes()->chaveFocada(), 51);
    EXPECT_EQ(celula(carnes(), 50, "vlr_pen"), "R$ 100,00");
}

TEST_F(Gerencia, ParcelaCanceladaAceitaABaixaEReciboRecusado) {
    // Cancelled directly in the database, so the window lists it as cancelled from the start.
    definirTitulo(t51[2], "status = 'CANCELADO'");
    escolherParcela(51, t51[2]);
    // The write-off is accepted; the false answer declines the receipt, which is why no document
    // follows.
    baixar({}, false);
    EXPECT_EQ(mensagens->textos(), (QStringList{kConfirmaBaixa, kBaixado, kRecibo}));
    EXPECT_TRUE(documentos().empty());
    EXPECT_EQ(campo(t51[2], "status").toString(), "PAGO");
    // The reload focuses carnê 51 again, so its instalments are shown and the new status can be
    // read from the grid.
    EXPECT_EQ(celula(titulos(), t51[2], "status"), "PAGO");
}

TEST_F(Gerencia, PagamentoCurtoCriaADiferencaEOCarneContinua) {
    escolherParcela(51, t51[1]);
    baixar([](TFrmBaixaTitulo& d) {
        // 60 is paid against an instalment worth 100.
        digitar(controle<QWidget>(d, "edtTotal"), QStringLiteral("60"));
    });
    EXPECT_EQ(statusCarne(51), "EM ABERTO");
    const QList<qint64> lista = chaves(titulos());
    ASSERT_EQ(lista.size(), 4);
    const int dif = int(lista.first()); // num_doc 0 comes first
    // The difference instalment is named after the paid one with a "D-" prefix and is worth 100 −
    // 60 = 40.
    EXPECT_EQ(celula(titulos(), dif, "num_par"), "D-01/03");
    EXPECT_EQ(celula(titulos(), dif, "vlr_tit"), "R$ 40,00");
    EXPECT_EQ(celula(titulos(), dif, "status"), "EM ABERTO");
    EXPECT_EQ(celula(titulos(), t51[1], "vlr_pag"), "R$ 60,00");
    // Pending is 40 for the difference plus 100 each for instalments 2 and 3, giving 240.
    EXPECT_EQ(celula(carnes(), 51, "vlr_pen"), "R$ 240,00");
}

TEST_F(Gerencia, UltimoPagamentoQuitaOCarneQueSaiDaLista) {
    cliente(QStringLiteral("8"));
    clicarCarne(60);
    clicarTitulo(t60);
    mensagens->limpar();
    // Client 8's carnê has one instalment only; paying it in full leaves nothing open in the
    // carnê.
    baixar();
    EXPECT_EQ(statusCarne(60), "QUITADO");
    EXPECT_TRUE(janela->QryCarnes().isOpen());
    // The list query stays open but lists no rows, because the settled carnê is no longer EM
    // ABERTO.
    EXPECT_TRUE(chaves(carnes()).isEmpty());
    EXPECT_FALSE(janela->QryTitulos().isOpen());
    EXPECT_EQ(mensagens->textos(), (QStringList{kConfirmaBaixa, kBaixado, kRecibo}));
}

TEST_F(Gerencia, BaixaFeitaPorOutraMesaERecusadaEAListaMostraOPagamento) {
    escolherParcela(51, t51[3]);
    // Another program pays it while this window still shows it open.
    executarNoArquivo(banco.arquivo(),
                      QStringLiteral("UPDATE tituloreceber SET status = 'PAGO', vlr_pag = 77 WHERE "
                                     "cod_tit = %1")
                          .arg(t51[3]));
    baixar([](TFrmBaixaTitulo& d) {
        digitar(controle<QWidget>(d, "edtTotal"), QStringLiteral("10"));
    });
    // The dialog still opens, and the paid status is detected only after confirming. There is no
    // success message and no receipt question.
    EXPECT_EQ(mensagens->textos(), (QStringList{kConfirmaBaixa, "Essa parcela já foi Paga !"}));
    EXPECT_DOUBLE_EQ(campo(t51[3], "vlr_pag").toDouble(), 77);
    // Six rows remain (two, three and one), so the short payment of 10 created no difference
    // instalment.
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM tituloreceber").toInt(), 6);
    // The reload after the refusal shows the other program's payment of 77.
    EXPECT_EQ(celula(titulos(), t51[3], "vlr_pag"), "R$ 77,00");
    EXPECT_TRUE(documentos().empty());
}

// A database of the older program keeps the statuses in fixed-width columns ("PAGO      ").
TEST_F(Gerencia, CicloDeVidaNumBancoComStatusDeTamanhoFixo) {
    // Widens the status columns so stored statuses carry trailing blanks; from here on statuses
    // are compared after trimming.
    colunasDeTamanhoFixo(banco);
    escolherParcela(51, t51[1]);
    baixar([](TFrmBaixaTitulo& d) {
        digitar(controle<QWidget>(d, "edtTotal"), QStringLiteral("60"));
    });
    EXPECT_EQ(campo(t51[1], "status").toString().trimmed(), "PAGO");
    EXPECT_EQ(chaves(titulos()).size(), 4);

    // Both guards must recognise the padded PAGO value as paid.
    const std::pair<const char*, QString> recusas[] = {
        {"cxButton1", QStringLiteral("Essa parcela já foi Paga !")},
        {"cxButton2", QStringLiteral("Não é permitido cancelar uma parcela já paga.")}};
    for (const auto& [botao, erro] : recusas) {
        escolherParcela(51, t51[1]);
        clicar(*janela, botao);
        EXPECT_EQ(mensagens->erros(), QStringList{erro}) << botao;
    }
    escolherParcela(51, t51[1]);
    clicar(*janela, "cxButton6");
    EXPECT_EQ(documentos(), (std::vector<Documento>{{"recibo", t51[1]}}));

    escolherParcela(51, t51[2]);
    // No answer is queued for this confirmation, yet the second attempt below finds the instalment
    // cancelled, so the first click cancelled it.
    clicar(*janela, "cxButton2");
    escolherParcela(51, t51[2]);
    clicar(*janela, "cxButton2");
    EXPECT_EQ(mensagens->erros(), QStringList{"Essa parcela já foi cancelada."});
    // The focus is still on the cancelled instalment, so Reabrir reopens it.
    clicar(*janela, "cxButton3");
    EXPECT_EQ(campo(t51[2], "status").toString().trimmed(), "EM ABERTO");
    escolherParcela(51, t51[2]);
    clicar(*janela, "cxButton3");
    EXPECT_EQ(mensagens->erros(), QStringList{"Esse título já está EM ABERTO."});

    // The last open instalment of a carnê settles it.
    cliente(QStringLiteral("8"));
    clicarCarne(60);
    clicarTitulo(t60);
    baixar();
    EXPECT_EQ(statusCarne(60).trimmed(), "QUITADO");
    EXPECT_TRUE(chaves(carnes()).isEmpty());
}

// ---- cancel, reopen, receipt --------------------------------------------------------------

TEST_F(Gerencia, CancelarParcelaSoAsEmAberto) {
    // Set directly so that each refusal below is tested without going through the dialog.
    definirTitulo(t51[1], "status = 'PAGO', vlr_pag = 100");
    definirTitulo(t51[2], "status = 'CANCELADO'");
    const std::pair<int, const char*> recusas[] = {
        {t51[1], "Não é permitido cancelar uma parcela já paga."},
        {t51[2], "Essa parcela já foi cancelada."}};
    for (const auto& [codTit, erro] : recusas) {
        escolherParcela(51, codTit);
        clicar(*janela, "cxButton2");
        EXPECT_EQ(mensagens->erros(), QStringList{QString::fromUtf8(erro)});
    }

    escolherParcela(50, t50[1]);
    // Declining the confirmation changes nothing; the list is not reloaded and keeps carnê 50's
    // instalments.
    mensagens->responder(false);
    clicar(*janela, "cxButton2");
    EXPECT_EQ(mensagens->textos(), QStringList{kConfirmaCancelar});
    EXPECT_EQ(campo(t50[1], "status").toString(), "EM ABERTO");
    EXPECT_EQ(chaves(titulos()), (QList<qint64>{t50[1], t50[2]})); // no reload

    mensagens->limpar();
    // With no answer queued the confirmation goes through, and the instalment is cancelled.
    clicar(*janela, "cxButton2");
    EXPECT_EQ(mensagens->textos(),
              (QStringList{kConfirmaCancelar, "Título cancelado com sucesso!"}));
    EXPECT_EQ(campo(t50[1], "status").toString(), "CANCELADO");
    EXPECT_EQ(statusCarne(50), "EM ABERTO"); // the carnê is not touched
    // The reload focuses the newest carnê again, even though the change was made in carnê 50.
    EXPECT_EQ(carnes()->chaveFocada(), 51);  // reloaded
}

TEST_F(Gerencia, ReabrirZeraOPagamentoEMantemAForma) {
    escolherParcela(51, t51[1]);
    clicar(*janela, "cxButton3");
    EXPECT_EQ(mensagens->erros(), QStringList{"Esse título já está EM ABERTO."});

    escolherParcela(51, t51[1]);
    // Pays 70 by cheque, which also creates a difference instalment of 30.
    baixar([](TFrmBaixaTitulo& d) {
        escolher(controle<QComboBox>(d, "cbbForma"), QStringLiteral("CHEQUE"));
        digitar(controle<QWidget>(d, "edtTotal"), QStringLiteral("70"));
    });
    // The reload showed carnê 51 again, so its instalment can be clicked without choosing the
    // carnê anew.
    clicarTitulo(t51[1]);
    mensagens->limpar();
    clicar(*janela, "cxButton3");
    EXPECT_EQ(mensagens->textos(), (QStringList{kConfirmaAbrir, "Título aberto com sucesso!"}));
    EXPECT_EQ(campo(t51[1], "status").toString(), "EM ABERTO");
    // Reopening resets discount, fine, interest and amount paid to 0 and clears the payment date.
    // It keeps the payment form.
    for (const char* coluna : {"vlr_dsc", "vlr_mul", "vlr_jur", "vlr_pag"})
        EXPECT_DOUBLE_EQ(campo(t51[1], coluna).toDouble(), 0) << coluna;
    EXPECT_TRUE(campo(t51[1], "dat_pag").isNull());
    EXPECT_EQ(campo(t51[1], "forma").toString(), "CHEQUE");
    EXPECT_EQ(chaves(titulos()).size(), 4); // the difference instalment stays

    // A cancelled instalment can be reopened as well.
    definirTitulo(t51[2], "status = 'CANCELADO'");
    escolherParcela(51, t51[2]);
    clicar(*janela, "cxButton3");
    EXPECT_EQ(campo(t51[2], "status").toString(), "EM ABERTO");
}

TEST_F(Gerencia, ReciboSoDeParcelaPaga) {
    escolherParcela(51, t51[2]);
    // cxButton6 is Recibo; an open instalment is refused and nothing is printed.
    clicar(*janela, "cxButton6");
    EXPECT_EQ(mensagens->erros(), QStringList{"Só é permitido gerar recibo de parcelas já pagas."});
    EXPECT_TRUE(documentos().empty());

    definirTitulo(t51[2], "status = 'PAGO', vlr_pag = 100");
    escolherParcela(51, t51[2]);
    clicar(*janela, "cxButton6");
    EXPECT_TRUE(mensagens->textos().isEmpty());
    EXPECT_EQ(documentos(), (std::vector<Documento>{{"recibo", t51[2]}}));
}

// ---- carnê actions -----------------------------------------------------------------------

TEST_F(Gerencia, CancelarCarneMantemAsPagasESaiDaLista) {
    // Builds the state a short payment leaves behind: 60 paid plus a difference instalment of 40
    // with num_doc 0.
    definirTitulo(t51[1], "status = 'PAGO', vlr_pag = 60");
    const int dif = titulo(51, QStringLiteral("D-01/03"), 40, 0);
    cliente(QStringLiteral("7"));
    // The carnê is cancelled only after its confirmation is accepted; declining leaves it open.
    mensagens->responder(false);
    clicar(*janela, "cxButton4");
    EXPECT_EQ(mensagens->textos(), QStringList{kConfirmaCancelarCarne});
    EXPECT_EQ(statusCarne(51), "EM ABERTO");

    mensagens->limpar();
    // No carnê was clicked, so the action applies to the focused carnê, which is the first one
    // listed.
    clicar(*janela, "cxButton4"); // the current carnê: the newest, 51
    EXPECT_EQ(mensagens->textos(),
              (QStringList{kConfirmaCancelarCarne, "Carnê cancelado com sucesso!"}));
    EXPECT_EQ(statusCarne(51), "CANCELADO");
    EXPECT_EQ(campo(t51[1], "status").toString(), "PAGO");
    // Every open instalment is cancelled, including the difference instalment.
    for (int codTit : {t51[2], t51[3], dif})
        EXPECT_EQ(campo(codTit, "status").toString(), "CANCELADO") << codTit;
    // Only the cancelled carnê leaves the list; the client stays loaded, and the instalment list
    // is closed.
    EXPECT_EQ(chaves(carnes()), QList<qint64>{50});
    EXPECT_FALSE(janela->QryTitulos().isOpen());
    EXPECT_EQ(c<QLineEdit>("edtNome")->text(), "MARIA");
}

TEST_F(Gerencia, ReimprimirEFichaDoCarneAtual) {
    cliente(QStringLiteral("7"));
    // Clicking carnê 50 makes it current, so both documents are for 50 and not for the newest
    // carnê, 51.
    clicarCarne(50);
    clicar(*janela, "cxButton5");
    clicar(*janela, "cxButton7");
    EXPECT_EQ(documentos(), (std::vector<Documento>{{"reimpressao", 50}, {"ficha", 50}}));
    EXPECT_TRUE(mensagens->textos().isEmpty());
}

TEST_F(Gerencia, FecharFechaAsListasERestauraOTituloPrincipal) {
    cliente(QStringLiteral("7"));
    clicarCarne(51);
    // btnSair hides the window, closes both queries and sets the main window's caption back.
    clicar(*janela, "btnSair");
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(janela->QryCarnes().isOpen());
    EXPECT_FALSE(janela->QryTitulos().isOpen());
    EXPECT_EQ(principal.titulo, kCaptionPrincipal);

    // The caption is cleared first, so the check below proves that the close box sets it again
    // too.
    principal.titulo.clear();
    mostrar(*janela);
    janela->close(); // the close box
    EXPECT_EQ(principal.titulo, kCaptionPrincipal);
}

} // namespace
