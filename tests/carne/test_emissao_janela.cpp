// The carnê issuing window on a real database, driven through its widgets: the exit handlers
// that rebuild the instalment list, the client and type lookups and searches, viewing an open
// carnê, and the all-or-nothing save.
#include "ApoioJanelas.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "ListaParcelas.h"
#include "MensagensRoteirizadas.h"
#include "TConsultaLista.h"
#include "TEditData.h"
#include "TEditMaiusculo.h"
#include "TEditNumerico.h"
#include "TFrmCadastroTitulosReceber.h"
#include "TFrmPesquisaPessoas.h"
#include "TFrmPesquisaTipoCarne.h"
#include "TMemo.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// Prefix of every error the save reports. The tests compare against it with startsWith, or join it
// to the cause. "\r" separates the lines of a message.
const QString kErroGravar = QStringLiteral("Erro ao tentar gravar esses dados.\rErro: ");
const QString kConfirma = QStringLiteral("Confirma a geração desse Carnê?");
const QString kGerado =
    QStringLiteral("Carnê gerado com Sucesso!\rDeseja visualizar o Carnê agora?");
// The notice shown when an open carnê is opened from the list. The form then only shows the carnê.
const QString kVisualizando = QStringLiteral(
    "Atenção!\rPara alterar esse Carnê, utilize a opção Atividades/Gerenciar Carnês");

// Parses dates written as the operator sees them. Text that does not match the format gives an
// invalid QDate.
QDate d(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

// Each test gets a database seeded with two active clients and two carnê types, the keys those
// rows received, and an issuing window already shown with its messages cleared.
class Emissao : public ::testing::Test {
protected:
    void SetUp() override {
        banco.executar("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('MARIA DA SILVA', 'S')");
        banco.executar("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('ANA SOUZA', 'S')");
        // CURSO carries everything: total, count, note and first due date. Its note ends in CRLF,
        // yet the form later shows "PAGAR EM DIA" without it.
        banco.executar("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par, obs, "
                       "dat_pri_vct) VALUES ('CURSO', 100, 3, 'PAGAR EM DIA\r\n', '2019-01-10')");
        // SEM DATA has no first due date, which makes the window fall back to today.
        banco.executar("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) VALUES "
                       "('SEM DATA', 200, 2)");
        // The keys are generated by the database, so the tests use these read-back values, never
        // fixed numbers.
        maria = codigo("SELECT cod_pes FROM pessoa WHERE nom_pes = 'MARIA DA SILVA'");
        ana = codigo("SELECT cod_pes FROM pessoa WHERE nom_pes = 'ANA SOUZA'");
        curso = codigo("SELECT cod_tip_car FROM tipo_carne WHERE dsc_tip_car = 'CURSO'");
        semData = codigo("SELECT cod_tip_car FROM tipo_carne WHERE dsc_tip_car = 'SEM DATA'");
        // The window is opened after seeding, so its list of open carnês is loaded from these
        // rows.
        abrirJanela();
    }

    void abrirJanela() {
        janela = std::make_unique<TFrmCadastroTitulosReceber>();
        mostrar(*janela);
        // Messages raised while the window opens are discarded, so each test asserts only its own.
        mensagens->limpar();
    }

    int codigo(const char* sql) { return banco.valor(QString::fromUtf8(sql)).toInt(); }
    int contar(const char* tabela) {
        return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)))
            .toInt();
    }

    // Finds a child control of the window by object name. It defaults to QWidget when only enabled
    // state or focus is checked.
    template <class T = QWidget> T* c(const char* nome) { return controle<T>(*janela, nome); }
    TEditMaiusculo* edtCodigoPessoa() { return c<TEditMaiusculo>("edtCodigoPessoa"); }
    QLineEdit* edtNome() { return c<QLineEdit>("edtNome"); }
    TEditMaiusculo* edtCodigoTipCarne() { return c<TEditMaiusculo>("edtCodigoTipCarne"); }
    QLineEdit* edtDscTipCarne() { return c<QLineEdit>("edtDscTipCarne"); }
    TEditMoeda* edtValor() { return c<TEditMoeda>("edtValor"); }
    TEditNumerico* edtQtdePar() { return c<TEditNumerico>("edtQtdePar"); }
    TEditData* edtDatPriVct() { return c<TEditData>("edtDatPriVct"); }
    TEditMoeda* edtVlrPar() { return c<TEditMoeda>("edtVlrPar"); }
    TMemo* mmObs() { return c<TMemo>("mmObs"); }
    GradeParcelas* grdTitulos() { return c<GradeParcelas>("grdTitulos"); }
    // The instalments held by the window's query. The grid shows them and the save writes them.
    const QList<ParcelaGerada>& lista() { return janela->QryTitulos().parcelas(); }

    // Novo, Gravar, Cancelar.
    QString estado() {
        // Builds one character per button: "1" if enabled, "0" if not. For example, "100" is the
        // list with only Novo on, and "011" is a carnê being entered.
        QString s;
        for (const char* nome : {"btnNovo", "btnGravar", "btnCancelar"})
            s += c(nome)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    // Types into a field and leaves it with Tab.
    void preencher(QWidget* campo, const QString& texto) {
        // Leaving with Tab is what runs the field's exit handler, and that handler rebuilds the
        // instalment list.
        digitar(campo, texto);
        sairComTab(campo);
    }

    // Novo, the client and the type "CURSO" (100,00 in 3 from 10/01/2019).
    void novoCarneCurso() {
        // The client is filled first, then the type. Leaving the type code fills value, count,
        // date and note from CURSO and builds the 3 instalments.
        clicar(*janela, "btnNovo");
        preencher(edtCodigoPessoa(), QString::number(maria));
        preencher(edtCodigoTipCarne(), QString::number(curso));
        // An ASSERT inside this void helper returns only from the helper, so a caller that needs
        // to stop also checks the list itself.
        ASSERT_EQ(lista().size(), 3);
    }

    // Edits one cell of the instalment grid as the operator does: double click, type, Enter.
    void editarCelula(int linha, int coluna, const QString& texto) {
        GradeParcelas* g = grdTitulos();
        const QModelIndex i = g->model()->index(linha, coluna);
        // The single click makes the cell current. The double click then opens its editor.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QWidget* editor = g->indexWidget(i);
        ASSERT_TRUE(editor) << "no editor on " << linha << "," << coluna;
        // Select all and Delete empty the old value, so the typed text replaces it instead of
        // being appended.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        teclar(editor, texto);
        // Return commits the edit, and processing the events lets the model take the new value
        // before the test reads it.
        QTest::keyClick(editor, Qt::Key_Return);
        processar();
    }

    // Both answers are queued before the click, in the order the window asks: first the
    // confirmation, then whether to view the carnê now.
    void gravarRespondendo(bool confirmar, bool visualizar = false) {
        mensagens->responder(confirmar);
        mensagens->responder(visualizar);
        clicar(*janela, "btnGravar");
    }

    // A database of the fixture's own, which the tests query directly to check what the save
    // wrote.
    BancoTeste banco;
    RoteiroMensagens mensagens;
    // The previews it records are how the tests see what Sim printed.
    RoteiroAreaDeTrabalho area; // the print preview
    std::unique_ptr<TFrmCadastroTitulosReceber> janela;
    // Filled in SetUp from the generated keys.
    int maria = 0, ana = 0, curso = 0, semData = 0;
};

// ---- window ------------------------------------------------------------------------------

TEST_F(Emissao, JanelaEListaDosCarnesEmAberto) {
    // Carnê 901 is open and 902 is paid. Only 901 may appear, since the list filters on status =
    // 'EM ABERTO'.
    banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, "
                                  "vlr_tip_car, qtd_par, vlr_par, status) VALUES (901, %1, %2, "
                                  "100, 3, 33.33, 'EM ABERTO')")
                       .arg(maria)
                       .arg(curso));
    banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, "
                                  "vlr_tip_car, qtd_par, vlr_par, status) VALUES (902, %1, %2, "
                                  "50, 1, 50, 'QUITADO')")
                       .arg(ana)
                       .arg(curso));
    // The window is reopened so its list loads the two carnês inserted above.
    abrirJanela();

    EXPECT_EQ(janela->windowTitle(), "Emissão de Carnê");
    EXPECT_EQ(janela->size(), QSize(706, 505));
    EXPECT_TRUE(c("btnEditar")->isHidden());
    EXPECT_TRUE(c("btnExcluir")->isHidden());
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(estado(), "100");
    EXPECT_FALSE(janela->incluindo());

    TGradeDados* g = grade(*janela);
    // The SQL text is compared literally, double spaces included, so any reformatting of the query
    // breaks this check.
    EXPECT_EQ(g->consulta()->sql(),
              "SELECT pessoa.cod_pes, pessoa.nom_pes, carne.cod_car,  carne.vlr_tip_car, "
              "carne.qtd_par, carne.vlr_par, carne.status  FROM pessoa, carne WHERE "
              "pessoa.cod_pes = carne.cod_pes  AND carne.status = 'EM ABERTO'  ORDER BY "
              "pessoa.nom_pes");
    QAbstractItemModel* m = g->tabela()->model();
    const char* titulos[] = {"Código",   "Nome da Pessoa", "Valor do Carnê",
                             "Parcelas", "Valor Parcela",  "Status"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m->headerData(i, Qt::Horizontal).toString(), QString::fromUtf8(titulos[i]));
    // The widths drawn are the least: with a larger font the captions make them wider.
    EXPECT_GE(g->tabela()->columnWidth(1), 281);
    EXPECT_GE(g->tabela()->columnWidth(2), 87);
    EXPECT_GE(g->tabela()->columnWidth(3), 70);
    EXPECT_GE(g->tabela()->columnWidth(4), 79);
    EXPECT_GE(g->tabela()->columnWidth(5), 111);
    // One row: the paid carnê 902 is filtered out.
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, 1).data().toString(), "MARIA DA SILVA");
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("R$ 100,00"));
    EXPECT_EQ(m->index(0, 4).data().toString(), QStringLiteral("R$ 33,33"));
    EXPECT_EQ(m->index(0, 5).data().toString(), "EM ABERTO");
    EXPECT_EQ(g->chaveFocada(), 901);
    // The footer shows the row count padded to four digits.
    EXPECT_EQ(g->textoRodape(), " 0001");

    QAbstractItemModel* parcelas = grdTitulos()->model();
    EXPECT_EQ(parcelas->headerData(0, Qt::Horizontal).toString(), "Parcela");
    EXPECT_EQ(parcelas->headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(parcelas->headerData(2, Qt::Horizontal).toString(), "Vencimento");
    EXPECT_GE(grdTitulos()->columnWidth(0), 50);
    EXPECT_GE(grdTitulos()->columnWidth(1), 88);
    EXPECT_GE(grdTitulos()->columnWidth(2), 91);
    EXPECT_GE(c("pnlEsquerdo")->width(), 377);
    EXPECT_EQ(edtCodigoPessoa()->maxLength(), 60);
    EXPECT_TRUE(edtNome()->isReadOnly());
    EXPECT_TRUE(edtDscTipCarne()->isReadOnly());
    EXPECT_TRUE(edtVlrPar()->isReadOnly());
    EXPECT_EQ(mmObs()->maxLength(), 500);
    // The note box has a fixed size in pixels, unlike the column widths above.
    EXPECT_EQ(mmObs()->size(), QSize(361, 37));
    // With NoFocus the search button is never a Tab stop. This is why Tab goes from the type code
    // straight to its description.
    EXPECT_EQ(c("SpeedButton2")->focusPolicy(), Qt::NoFocus);
}

TEST_F(Emissao, ListaLongaLidaEmPaginasPelaOrdemDosNomes) {
    // 240 clients with an open carnê each, the last of them written with accents; two carnês for
    // one client.
    banco.executar(QStringLiteral(
        "INSERT INTO pessoa (nom_pes, flg_atv) WITH RECURSIVE r (n) AS (SELECT 0 FROM "
        "rdb$database UNION ALL SELECT n + 1 FROM r WHERE n < 239) "
        "SELECT IIF(n < 230, 'BENTO ' || LPAD(n, 3, '0'), 'JOÃO ' || n), 'S' FROM r"));
    // Every client except ANA gets one carnê keyed 1000 + cod_pes, which is 241 carnês. The extra
    // carnê 5000 for MARIA makes 242.
    banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, vlr_tip_car, "
                                  "qtd_par, vlr_par, status) SELECT 1000 + cod_pes, cod_pes, %1, "
                                  "60, 2, 30, 'EM ABERTO' FROM pessoa WHERE nom_pes <> 'ANA SOUZA'")
                       .arg(curso));
    banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, vlr_tip_car, "
                                  "qtd_par, vlr_par, status) VALUES (5000, %1, %2, 90, 3, 30, "
                                  "'EM ABERTO')")
                       .arg(maria)
                       .arg(curso));
    abrirJanela();
    TGradeDados* g = grade(*janela);
    // Read a page at a time through the index of the names (the plan the list gives), not whole.
    EXPECT_TRUE(g->consulta()->lidaPorPaginas());
    // Only the first page is fetched at open, fewer than 200 of the 242 rows.
    EXPECT_LT(g->consulta()->rowCount(), 200);
    // The full count reaches the footer later, so the test waits for it instead of reading it at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return g->textoRodape() == QStringLiteral(" 0242"); }));

    g->tabela()->setFocus();
    // The incremental search typed in the grid matches "joao 23" against "JOÃO 230", ignoring case
    // and accents. The "9" typed next extends the same search to 239.
    teclar(g->tabela(), QStringLiteral("joao 23"));
    EXPECT_EQ(g->valorFocado(QStringLiteral("nom_pes")).toString(), QString::fromUtf8("JOÃO 230"));
    teclar(g->tabela(), QStringLiteral("9"));
    EXPECT_EQ(g->valorFocado(QStringLiteral("nom_pes")).toString(), QString::fromUtf8("JOÃO 239"));
    // The window reaches the end of the list and every row comes once.
    g->consulta()->buscarTodas();
    while (g->consulta()->podeBuscarAntes())
        g->consulta()->buscarAntes();
    QSet<qint64> carnes;
    for (int i = 0; i < g->consulta()->rowCount(); ++i)
        carnes.insert(g->consulta()->valor(i, QStringLiteral("cod_car")).toLongLong());
    EXPECT_EQ(carnes.size(), 242);
    EXPECT_EQ(g->consulta()->rowCount(), 242);
}

TEST_F(Emissao, OrdemDeTabulacao) {
    clicar(*janela, "btnNovo");
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estado(), "011");
    EXPECT_TRUE(janela->incluindo());
    edtCodigoPessoa()->setFocus();
    // Tab also stops on the read-only fields edtNome, edtDscTipCarne and edtVlrPar.
    QWidget* ordem[] = {edtNome(),    edtCodigoTipCarne(), edtDscTipCarne(), edtValor(),
                        edtQtdePar(), edtDatPriVct(),      edtVlrPar(),      mmObs()};
    for (QWidget* proximo : ordem) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
    }
    // The events left by the key clicks are flushed before the window is destroyed.
    processar();
}

// ---- instalment generation on leaving the fields ----------------------------------------

TEST_F(Emissao, TipoEscolhidoPreencheOsCamposEGeraAsParcelas) {
    novoCarneCurso();
    EXPECT_EQ(edtNome()->text(), "MARIA DA SILVA");
    EXPECT_EQ(edtDscTipCarne()->text(), "CURSO");
    EXPECT_DOUBLE_EQ(edtValor()->valor(), 100.0);
    EXPECT_EQ(edtQtdePar()->text(), "3");
    EXPECT_EQ(edtDatPriVct()->data(), d("10/01/2019"));
    EXPECT_EQ(mmObs()->toPlainText(), "PAGAR EM DIA");
    // 100 / 3 = 33.333..., which is shown and held as 33,33.
    EXPECT_DOUBLE_EQ(edtVlrPar()->valor(), 33.33);
    EXPECT_EQ(edtVlrPar()->text(), "33,33");

    QAbstractItemModel* m = grdTitulos()->model();
    // The last instalment takes the remainder, 100 - 2 x 33.33 = 33.34. The due dates keep day 10
    // and advance one month each.
    const char* esperadas[][3] = {{"1/3", "R$ 33,33", "10/01/2019"},
                                  {"2/3", "R$ 33,33", "10/02/2019"},
                                  {"3/3", "R$ 33,34", "10/03/2019"}};
    ASSERT_EQ(m->rowCount(), 3);
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 3; ++coluna)
            EXPECT_EQ(m->index(linha, coluna).data().toString(),
                      QString::fromUtf8(esperadas[linha][coluna]));
    // Each instalment is issued today, whatever its due date.
    for (const ParcelaGerada& p : lista())
        EXPECT_EQ(p.dat_emi, QDate::currentDate());
}

TEST_F(Emissao, TipoSemVencimentoUsaHoje) {
    clicar(*janela, "btnNovo");
    preencher(edtCodigoTipCarne(), QString::number(semData));
    // SEM DATA has no first due date, so today is used and the first instalment falls due today.
    EXPECT_EQ(edtDatPriVct()->data(), QDate::currentDate());
    ASSERT_EQ(lista().size(), 2);
    EXPECT_EQ(lista()[0].dat_vct, QDate::currentDate());
    // 200 / 2 = 100 for each instalment.
    EXPECT_DOUBLE_EQ(lista()[1].vlr_par, 100.0);
}

TEST_F(Emissao, CodigoDeTipoInexistenteLimpaADescricaoEAvisa) {
    novoCarneCurso();
    // No type has code 999.
    preencher(edtCodigoTipCarne(), "999");
    EXPECT_EQ(mensagens->textos(), QStringList{"Tipo de Carnê não encontrado."});
    EXPECT_EQ(edtDscTipCarne()->text(), "") << "CURSO no longer named by the code";
    EXPECT_EQ(edtCodigoTipCarne()->text(), "");
    // The code is emptied and the focus is put back on it, so the operator types again.
    EXPECT_EQ(QApplication::focusWidget(), edtCodigoTipCarne());

    // Typed and Gravar pressed at once: the lookup runs first and the save stops.
    preencher(edtCodigoTipCarne(), QString::number(curso));
    ASSERT_EQ(edtDscTipCarne()->text(), "CURSO");
    mensagens->limpar();
    // Here the code is typed but the field is not left. The click on Gravar makes the lookup run
    // before the checks, so the save stops at the now empty type.
    digitar(edtCodigoTipCarne(), "999");
    gravarRespondendo(true);
    EXPECT_EQ(mensagens->textos(),
              (QStringList{"Tipo de Carnê não encontrado.", "Selecione um tipo de Carnê"}));
    EXPECT_EQ(edtDscTipCarne()->text(), "");
    // Nothing is written when the check fails.
    EXPECT_EQ(contar("carne"), 0);
}

TEST_F(Emissao, CodigoDeTipoQueNaoENumeroMostraOErro) {
    clicar(*janela, "btnNovo");
    preencher(edtCodigoTipCarne(), "X1");
    // A non-numeric code is reported as an error, not with the "not found" notice.
    EXPECT_EQ(mensagens->erros(), QStringList{"'X1' não é um valor inteiro válido"});
}

TEST_F(Emissao, RegrasDeSaidaDosCampos) {
    struct Caso {
        const char* nome;
        const char* campo;
        QString texto;
        double valorParcela;
        int parcelas;
        QDate primeiroVencimento;
        QString textoCampo; // what the field shows afterwards
    };
    // Worked cases against CURSO (100 in 3). "4,9" is truncated to 4, giving 100 / 4 = 25. "6"
    // gives 100 / 6 = 16.67 after rounding. An empty count gives no instalments and a value of 0.
    // A total of 200 gives 200 / 3 = 66.67. An emptied date falls back to today.
    const Caso casos[] = {
        {"quantidade esvaziada", "edtQtdePar", "", 0.0, 0, d("10/01/2019"), "0"},
        {"quantidade fracionaria truncada", "edtQtdePar", "4,9", 25.0, 4, d("10/01/2019"), "4"},
        {"nova quantidade", "edtQtdePar", "6", 16.67, 6, d("10/01/2019"), "6"},
        {"valor esvaziado", "edtValor", "", 0.0, 3, d("10/01/2019"), "0,00"},
        {"novo valor", "edtValor", "200", 66.67, 3, d("10/01/2019"), "200,00"},
        {"vencimento esvaziado", "edtDatPriVct", "", 33.33, 3, QDate::currentDate(),
         QDate::currentDate().toString("dd/MM/yyyy")},
        {"novo vencimento", "edtDatPriVct", "31012020", 33.33, 3, d("31/01/2020"), "31/01/2020"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        novoCarneCurso();
        QWidget* campo = c(caso.campo);
        preencher(campo, caso.texto);
        // No case raises a message. The last one is printed if one does.
        EXPECT_TRUE(mensagens->textos().isEmpty()) << mensagens->ultima().toStdString();
        EXPECT_EQ(qobject_cast<QLineEdit*>(campo)->text(), caso.textoCampo);
        EXPECT_DOUBLE_EQ(edtVlrPar()->valor(), caso.valorParcela);
        ASSERT_EQ(lista().size(), caso.parcelas);
        if (caso.parcelas > 0) {
            EXPECT_EQ(lista()[0].dat_vct, caso.primeiroVencimento);
            // The last label is "n/n", for example "4/4".
            EXPECT_EQ(lista().last().num_par, QStringLiteral("%1/%1").arg(caso.parcelas));
        }
        // Cancelar resets the form, so the next case starts from Novo again.
        clicar(*janela, "btnCancelar");
    }
}

TEST_F(Emissao, VencimentoNoDia31SegueOFimDoMes) {
    novoCarneCurso();
    preencher(edtQtdePar(), "5");
    preencher(edtDatPriVct(), "31012019");
    ASSERT_EQ(lista().size(), 5);
    // Each due date is computed from the first one and clamped to the month's length. Taking it
    // from the previous date would turn March's 31 into 28 after February.
    const char* datas[] = {"31/01/2019", "28/02/2019", "31/03/2019", "30/04/2019", "31/05/2019"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(lista()[k].dat_vct, d(datas[k])) << k;
}

TEST_F(Emissao, EdicaoNaGradePerdidaAoSairDoValor) {
    novoCarneCurso();
    editarCelula(1, 1, "50");
    // The edit reaches the list itself, not only the cell.
    EXPECT_DOUBLE_EQ(lista()[1].vlr_par, 50.0);
    EXPECT_EQ(grdTitulos()->model()->index(1, 1).data().toString(), QStringLiteral("R$ 50,00"));
    // The label is not editable.
    EXPECT_FALSE(grdTitulos()->model()->flags(grdTitulos()->model()->index(1, 0)) &
                 Qt::ItemIsEditable);

    // The field is entered as a mouse click would enter it, and then left with Tab. Leaving
    // rebuilds the list even though the value did not change, so the grid edit is lost.
    edtValor()->setFocus(Qt::MouseFocusReason);
    processar();
    sairComTab(edtValor());
    EXPECT_DOUBLE_EQ(lista()[1].vlr_par, 33.33);
}

TEST_F(Emissao, SemIncluirNadaReconstroiALista) {
    // After Cancelar the list stays empty whatever is typed.
    clicar(*janela, "btnNovo");
    clicar(*janela, "btnCancelar");
    // After Cancelar the window is no longer entering a carnê, so the exit handlers below build no
    // instalments.
    EXPECT_FALSE(janela->incluindo());
    clicarAba(*janela, 1);
    preencher(edtValor(), "90");
    preencher(edtQtdePar(), "3");
    preencher(edtDatPriVct(), "01022019");
    // The type lookup still refills the total and count from CURSO, overriding the 90 typed above.
    preencher(edtCodigoTipCarne(), QString::number(curso));
    EXPECT_TRUE(lista().isEmpty());
    // The instalment value is still shown.
    EXPECT_DOUBLE_EQ(edtVlrPar()->valor(), 33.33);
    // Typing does not enable Gravar outside of entering a carnê.
    EXPECT_EQ(estado(), "100");
}

TEST_F(Emissao, PesquisaDeTipoCanceladaEsvaziaOTipoEMantemALista) {
    novoCarneCurso();
    // The callback answers the search dialog when it opens, here with its second button.
    // executou() then shows the dialog was reached.
    AoAbrirModal<TFrmPesquisaTipoCarne> cancelar([](TFrmPesquisaTipoCarne* d) {
        QTest::mouseClick(controle<QPushButton>(*d, "cxButton2"), Qt::LeftButton);
    });
    clicar(*janela, "SpeedButton2");
    ASSERT_TRUE(cancelar.executou());
    EXPECT_EQ(edtCodigoTipCarne()->text(), "");
    EXPECT_EQ(edtDscTipCarne()->text(), "");
    EXPECT_TRUE(edtValor()->vazio());
    EXPECT_EQ(edtQtdePar()->text(), "");
    EXPECT_TRUE(edtDatPriVct()->vazio());
    EXPECT_TRUE(edtVlrPar()->vazio());
    EXPECT_EQ(mmObs()->toPlainText(), "");
    // The type fields are emptied, but the instalments built earlier are kept.
    EXPECT_EQ(lista().size(), 3);
    EXPECT_EQ(edtNome()->text(), "MARIA DA SILVA");
}

TEST_F(Emissao, PesquisaDeTipoConfirmadaBuscaOTipo) {
    clicar(*janela, "btnNovo");
    AoAbrirModal<TFrmPesquisaTipoCarne> escolher([this](TFrmPesquisaTipoCarne* d) {
        // The SEM DATA row is picked in the dialog's grid by its key, then confirmed.
        clicarLinha(grade(*d), semData);
        QTest::mouseClick(controle<QPushButton>(*d, "cxButton1"), Qt::LeftButton);
    });
    clicar(*janela, "SpeedButton2");
    ASSERT_TRUE(escolher.executou());
    EXPECT_EQ(edtCodigoTipCarne()->text(), QString::number(semData));
    EXPECT_EQ(edtDscTipCarne()->text(), "SEM DATA");
    // Confirming runs the type lookup, so SEM DATA's 2 instalments are built.
    EXPECT_EQ(lista().size(), 2);
}

// ---- client ------------------------------------------------------------------------------

TEST_F(Emissao, ClienteBuscadoPeloCodigo) {
    clicar(*janela, "btnNovo");
    preencher(edtCodigoPessoa(), QString::number(ana));
    EXPECT_EQ(edtNome()->text(), "ANA SOUZA");
    EXPECT_TRUE(mensagens->textos().isEmpty());

    preencher(edtCodigoPessoa(), "777");
    EXPECT_EQ(mensagens->textos(), QStringList{"Cliente não encontrado."});
    // A missing client is an information notice, not an error.
    EXPECT_EQ(mensagens->mostradas().first().tipo, MensagensRoteirizadas::Tipo::Informacao);
    EXPECT_EQ(edtCodigoPessoa()->text(), "");
    EXPECT_EQ(edtNome()->text(), "");
    // As with the type code, the field is emptied and keeps the focus.
    EXPECT_EQ(QApplication::focusWidget(), edtCodigoPessoa());
}

TEST_F(Emissao, PesquisaDeCliente) {
    clicar(*janela, "btnNovo");
    AoAbrirModal<TFrmPesquisaPessoas> escolher([this](TFrmPesquisaPessoas* d) {
        clicarLinha(controle<TGradeDados>(*d, "cxGrid1"), maria);
        QTest::mouseClick(controle<QPushButton>(*d, "cxButton1"), Qt::LeftButton);
    });
    clicar(*janela, "SpeedButton1");
    ASSERT_TRUE(escolher.executou());
    EXPECT_EQ(edtCodigoPessoa()->text(), QString::number(maria));
    EXPECT_EQ(edtNome()->text(), "MARIA DA SILVA");

    // A cancelled client search clears the client that was chosen just before.
    AoAbrirModal<TFrmPesquisaPessoas> cancelar([](TFrmPesquisaPessoas* d) {
        QTest::mouseClick(controle<QPushButton>(*d, "cxButton2"), Qt::LeftButton);
    });
    clicar(*janela, "SpeedButton1");
    ASSERT_TRUE(cancelar.executou());
    EXPECT_EQ(edtCodigoPessoa()->text(), "");
    EXPECT_EQ(edtNome()->text(), "");
}

// ---- saving ------------------------------------------------------------------------------

TEST_F(Emissao, VerificacoesNaOrdem) {
    clicar(*janela, "btnNovo");
    struct Passo {
        const char* campo;
        const char* texto;
        const char* mensagemAntes;
    };
    // Gravar reports only the first check that fails, in this order. Each step fills the field
    // named by the message, so the next click meets the next check.
    const Passo passos[] = {
        {"edtCodigoPessoa", nullptr, "Selecione uma pessoa para o Carnê"},
        {"edtCodigoTipCarne", nullptr, "Selecione um tipo de Carnê"},
        {"edtValor", "100", "Informe o valor total do Carnê"},
        {"edtQtdePar", "3", "Informe a quantidade de parcelas"},
        {"edtDatPriVct", "10012019", "Informe a data do primeiro vencimento"},
    };
    for (const Passo& p : passos) {
        mensagens->limpar();
        clicar(*janela, "btnGravar");
        EXPECT_EQ(mensagens->erros(), QStringList{QString::fromUtf8(p.mensagemAntes)});
        EXPECT_EQ(abaAtual(*janela), 1);
        EXPECT_EQ(estado(), "011");
        // Fill the field the check asked for.
        if (QLatin1String(p.campo) == QLatin1String("edtCodigoPessoa"))
            preencher(edtCodigoPessoa(), QString::number(maria));
        else if (QLatin1String(p.campo) == QLatin1String("edtCodigoTipCarne"))
            edtCodigoTipCarne()->setText(QStringLiteral("999")); // no lookup: the code stays
        else
            preencher(c(p.campo), QString::fromLatin1(p.texto));
    }
    EXPECT_EQ(contar("carne"), 0);
    // Everything filled: the confirmation comes; No writes nothing and keeps the form.
    mensagens->limpar();
    // Everything passes the checks, and No is answered to the confirmation.
    gravarRespondendo(false);
    EXPECT_EQ(mensagens->textos(), QStringList{kConfirma});
    EXPECT_EQ(contar("carne"), 0);
    EXPECT_EQ(contar("tituloreceber"), 0);
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(edtNome()->text(), "MARIA DA SILVA");
    // The form keeps its data and its 3 instalments for another try.
    EXPECT_EQ(lista().size(), 3);
}

TEST_F(Emissao, GravaOCarneEAsParcelasEVoltaParaALista) {
    novoCarneCurso();
    // The note is typed in lower case with "\n". It is stored in upper case with CRLF line breaks.
    digitar(mmObs(), "linha um\nlinha dois");
    // Yes to the confirmation, No to viewing, so nothing is sent to the preview.
    gravarRespondendo(true, false);
    EXPECT_EQ(mensagens->textos(), (QStringList{kConfirma, kGerado}));
    EXPECT_TRUE(area->previews().empty());

    // The table was empty, so the largest key is the carnê just saved.
    const int chave = codigo("SELECT MAX(cod_car) FROM carne");
    TQuery q(banco.dm().IBDataBase);
    q.setSQL("SELECT * FROM carne WHERE cod_car =:k");
    q.setInteger("k", chave);
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.asInteger("cod_pes"), maria);
    EXPECT_EQ(q.asInteger("cod_tip_car"), curso);
    EXPECT_EQ(q.asString("dsc_tip_car"), "CURSO");
    EXPECT_DOUBLE_EQ(q.asDouble("vlr_tip_car"), 100.0);
    EXPECT_EQ(q.asInteger("qtd_par"), 3);
    EXPECT_EQ(q.asDate("dat_prm_vct"), d("10/01/2019"));
    EXPECT_DOUBLE_EQ(q.asDouble("vlr_par"), 33.33);
    EXPECT_EQ(q.asString("obs"), QStringLiteral("LINHA UM\r\nLINHA DOIS"));
    EXPECT_EQ(q.asString("status"), "EM ABERTO");
    EXPECT_EQ(q.asDate("dat_ger"), QDate::currentDate());

    q.setSQL("SELECT * FROM tituloreceber WHERE cod_car =:k ORDER BY cod_tit");
    q.setInteger("k", chave);
    q.open();
    const double valores[] = {33.33, 33.33, 33.34};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.asString("num_par"), QStringLiteral("%1/3").arg(k));
        // Instalments are numbered 1 to 3 in num_doc, alongside the "k/3" label.
        EXPECT_EQ(q.asInteger("num_doc"), k);
        EXPECT_NEAR(q.asDouble("vlr_tit"), valores[k - 1], 1e-9);
        // Each due date is day 10 of month k of 2019, following the first date 10/01/2019.
        EXPECT_EQ(q.asDate("dat_vct"), QDate(2019, k, 10));
        EXPECT_EQ(q.asDate("dat_emi"), QDate::currentDate());
        EXPECT_EQ(q.asString("status"), "EM ABERTO");
        EXPECT_DOUBLE_EQ(q.asDouble("vlr_pag"), 0.0);
        q.next();
    }
    EXPECT_TRUE(q.eof());

    // Back to the list, which shows the new carnê; the form is cleared.
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(estado(), "100");
    EXPECT_FALSE(janela->incluindo());
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_EQ(edtCodigoPessoa()->text(), "");
    EXPECT_EQ(mmObs()->toPlainText(), "");
    // The list reloads after the save and shows the new carnê.
    EXPECT_GE(linhaDaChave(grade(*janela), chave), 0);
}

TEST_F(Emissao, SimImprimeComAChaveEAsObservacoes) {
    novoCarneCurso();
    gravarRespondendo(true, true);
    // The new carnê's slips, with the observations typed here, and its note.
    ASSERT_EQ(area->previews().size(), 1u);
    const tolvaro::print::RenderedReport& r = area->previews()[0];
    // Page 1 holds the 3 slips and page 2 the note.
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.pages[0].all<tolvaro::print::TextOp>("ppDBText1").size(), 3u);
    EXPECT_EQ(r.pages[0].text("ppRichText5")->text(), "PAGAR EM DIA");
    // The note number is the carnê key padded with zeros to 10 digits; for example, key 7 gives
    // "0000000007".
    EXPECT_EQ(r.pages[1].text("ppNumNotaPromissoria")->text(),
              QStringLiteral("%1").arg(codigo("SELECT MAX(cod_car) FROM carne"), 10, 10,
                                       QLatin1Char('0')));
    EXPECT_TRUE(mensagens->erros().isEmpty());
}

TEST_F(Emissao, DoisCarnesRecebemChavesSeguidas) {
    novoCarneCurso();
    gravarRespondendo(true);
    const int primeira = codigo("SELECT MAX(cod_car) FROM carne");
    novoCarneCurso();
    gravarRespondendo(true);
    // Each save takes the next key, and the instalments add up to 3 + 3 = 6.
    EXPECT_EQ(codigo("SELECT MAX(cod_car) FROM carne"), primeira + 1);
    EXPECT_EQ(contar("tituloreceber"), 6);
}

TEST_F(Emissao, EdicoesDaGradeSaoGravadas) {
    novoCarneCurso();
    editarCelula(0, 1, "40");
    // The date is typed without separators, in the same format the date field accepts.
    editarCelula(2, 2, "24122019");
    EXPECT_EQ(lista()[2].dat_vct, d("24/12/2019"));
    gravarRespondendo(true);
    const int chave = codigo("SELECT MAX(cod_car) FROM carne");
    EXPECT_DOUBLE_EQ(banco
                         .valor(QStringLiteral("SELECT vlr_tit FROM tituloreceber WHERE cod_car "
                                               "= %1 AND num_doc = 1")
                                    .arg(chave))
                         .toDouble(),
                     40.0);
    EXPECT_EQ(banco
                  .valor(QStringLiteral("SELECT dat_vct FROM tituloreceber WHERE cod_car = %1 "
                                        "AND num_doc = 3")
                             .arg(chave))
                  .toDate(),
              d("24/12/2019"));
    // The carnê keeps the total and the computed instalment value.
    EXPECT_DOUBLE_EQ(
        banco.valor(QStringLiteral("SELECT vlr_par FROM carne WHERE cod_car = %1").arg(chave))
            .toDouble(),
        33.33);
}

TEST_F(Emissao, CelulaAindaEmEdicaoEntraNaGravacao) {
    novoCarneCurso();
    GradeParcelas* g = grdTitulos();
    const QModelIndex i = g->model()->index(1, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QWidget* editor = g->indexWidget(i);
    ASSERT_TRUE(editor);
    // No Return follows, so the editor is still open when Gravar is clicked.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    teclar(editor, "45");
    // Even so, the typed 45 is stored for instalment 2.
    gravarRespondendo(true); // the toolbar button does not take the focus from the editor
    EXPECT_DOUBLE_EQ(banco.valor("SELECT vlr_tit FROM tituloreceber WHERE num_doc = 2").toDouble(),
                     45.0);
}

TEST_F(Emissao, CampoDigitadoSemSairEntraNaGravacao) {
    novoCarneCurso();
    // The count changes to 4 but the field is not left. Gravar applies the exit rule first: 100 /
    // 4 = 25, four instalments, and the last label "4/4".
    digitar(edtQtdePar(), "4"); // Gravar is pressed without leaving the field
    gravarRespondendo(true);
    EXPECT_EQ(banco.valor("SELECT qtd_par FROM carne").toInt(), 4);
    EXPECT_DOUBLE_EQ(banco.valor("SELECT vlr_par FROM carne").toDouble(), 25.0);
    EXPECT_EQ(contar("tituloreceber"), 4);
    EXPECT_EQ(banco.valor("SELECT MAX(num_par) FROM tituloreceber").toString(), "4/4");
}

// The amounts a Brazilian operator types, in the total (Gravar pressed without leaving it) and in
// an instalment's cell of the grid, are what gets stored.
TEST_F(Emissao, ValoresDigitadosSaoOsGravados) {
    for (const ValorDigitado& v : valoresDigitados()) {
        SCOPED_TRACE(v.texto);
        // The tables are emptied each round, so the single-row queries below read only this
        // round's carnê.
        banco.executar("DELETE FROM tituloreceber");
        banco.executar("DELETE FROM carne");
        novoCarneCurso();
        digitarValor(edtValor(), QString::fromUtf8(v.texto));
        gravarRespondendo(true);
        ASSERT_TRUE(mensagens->erros().isEmpty()) << mensagens->ultima().toStdString();
        EXPECT_DOUBLE_EQ(banco.valor("SELECT vlr_tip_car FROM carne").toDouble(), v.valor);
        // The instalments must add back up to the typed total, whatever the rounding of each one.
        EXPECT_NEAR(banco.valor("SELECT SUM(vlr_tit) FROM tituloreceber").toDouble(), v.valor,
                    1e-9);

        novoCarneCurso();
        // The second half checks the same text typed into a grid cell. That carnê is cancelled,
        // not saved.
        editarCelula(1, TListaParcelas::ColVlrPar, QString::fromUtf8(v.texto));
        EXPECT_DOUBLE_EQ(lista()[1].vlr_par, v.valor);
        clicar(*janela, "btnCancelar");
        mensagens->limpar();
    }
}

// A date picked in the calendar is the one the save uses, also when Gravar comes right after the
// pick: the instalments follow it.
TEST_F(Emissao, DataEscolhidaNoCalendarioEDepoisGravar) {
    novoCarneCurso();
    TEditData* data = edtDatPriVct();
    data->setFocus(Qt::MouseFocusReason);
    // F4 opens the field's calendar popup.
    QTest::keyClick(data, Qt::Key_F4);
    QCalendarWidget* calendario = data->calendario();
    ASSERT_TRUE(calendario && calendario->isVisible());
    calendario->setSelectedDate(QDate(2026, 3, 15));
    auto* dias = calendario->findChild<QTableView*>();
    ASSERT_NE(dias, nullptr);
    // Return on the day table accepts the selected date and closes the popup.
    QTest::keyClick(dias, Qt::Key_Return);
    processar();
    ASSERT_FALSE(calendario->isVisible());
    EXPECT_EQ(janela->focusWidget(), data) << "the field was never left";
    gravarRespondendo(true);
    ASSERT_TRUE(mensagens->erros().isEmpty()) << mensagens->ultima().toStdString();
    // The save uses the picked date although the field was never left. The instalments follow it
    // monthly on day 15.
    EXPECT_EQ(banco.valor("SELECT dat_prm_vct FROM carne").toDate(), QDate(2026, 3, 15));
    TQuery q(banco.dm().IBDataBase);
    q.setSQL("SELECT dat_vct FROM tituloreceber ORDER BY cod_tit");
    q.open();
    for (int mes : {3, 4, 5}) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.asDate("dat_vct"), QDate(2026, mes, 15));
        q.next();
    }
}

// A first due date half typed, or one that does not exist, is refused naming the field, never
// taken for today or for the date it replaced; nothing is written and no carnê key is spent.
TEST_F(Emissao, VencimentoIncompletoOuInexistenteRecusado) {
    // GEN_ID with step 0 reads the generator without advancing it, so the key count can be
    // compared before and after.
    const auto gerador = [this] {
        return banco.valor("SELECT GEN_ID(CARNE_COD_CAR_GEN, 0) FROM RDB$DATABASE").toLongLong();
    };
    const qint64 chaveAntes = gerador();
    const struct {
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {"1502", "Data incompleta no Campo 1º Vencimento: 15/02/"},
        {"1005202", "Data incompleta no Campo 1º Vencimento: 10/05/202"},
        {"31022026", "Data inexistente no Campo 1º Vencimento: 31/02/2026"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        novoCarneCurso();
        digitar(edtDatPriVct(), QString::fromUtf8(caso.digitado));
        gravarRespondendo(true);
        EXPECT_EQ(mensagens->textos(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(QApplication::focusWidget(), edtDatPriVct());
        EXPECT_EQ(contar("carne"), 0);
        // The rejected date does not rebuild the list, so the first instalment keeps 10/01/2019.
        EXPECT_EQ(lista()[0].dat_vct, d("10/01/2019")) << "the list is not rebuilt from it";

        // Leaving it says so too and keeps the focus in it.
        mensagens->limpar();
        sairComTab(edtDatPriVct());
        EXPECT_EQ(mensagens->textos(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(QApplication::focusWidget(), edtDatPriVct());
        // The field keeps the operator's text, which is the part of the message after ": ".
        EXPECT_EQ(edtDatPriVct()->displayText().trimmed(),
                  QString::fromUtf8(caso.mensagem).section(QStringLiteral(": "), 1));
        EXPECT_EQ(lista()[0].dat_vct, d("10/01/2019"));
        // A No answer is queued in case Cancelar asks anything.
        mensagens->responder(false); // whatever Cancelar may ask
        clicar(*janela, "btnCancelar");
        mensagens->limpar();
    }
    // No key was taken across all three refusals.
    EXPECT_EQ(gerador(), chaveAntes);
}

TEST_F(Emissao, FocoParadoNumCampoNaoDescartaEdicoesDaGrade) {
    novoCarneCurso();
    preencher(edtDatPriVct(), "05022019");
    editarCelula(0, 1, "40");
    // The field is entered again but nothing is typed. The save must not rebuild the list from it.
    edtDatPriVct()->setFocus(Qt::MouseFocusReason); // back in the field, nothing typed
    processar();
    gravarRespondendo(true);
    // The grid edit of 40 and the 05/02/2019 date from the earlier exit both reach the database.
    EXPECT_DOUBLE_EQ(banco.valor("SELECT vlr_tit FROM tituloreceber WHERE num_doc = 1").toDouble(),
                     40.0);
    EXPECT_EQ(banco.valor("SELECT dat_vct FROM tituloreceber WHERE num_doc = 1").toDate(),
              d("05/02/2019"));
}

TEST_F(Emissao, FalhaNoMeioNaoGravaNadaEMantemOsDados) {
    // The database refuses the second instalment: the carnê row and the first instalment were
    // already sent when it fails.
    banco.executar("CREATE EXCEPTION E_PARCELA_RECUSADA 'parcela recusada'");
    banco.executar("CREATE TRIGGER T_RECUSA_SEGUNDA FOR TITULORECEBER BEFORE INSERT AS BEGIN IF "
                   "(NEW.NUM_DOC = 2) THEN EXCEPTION E_PARCELA_RECUSADA; END");
    novoCarneCurso();
    gravarRespondendo(true);
    ASSERT_EQ(mensagens->erros().size(), 1);
    EXPECT_TRUE(mensagens->erros()[0].startsWith(kErroGravar))
        << mensagens->erros()[0].toStdString();
    EXPECT_TRUE(mensagens->erros()[0].contains("parcela recusada"));
    EXPECT_EQ(contar("carne"), 0);
    EXPECT_EQ(contar("tituloreceber"), 0);
    // The window stays on the form with its data, so the operator can retry.
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estado(), "011");
    EXPECT_EQ(edtNome()->text(), "MARIA DA SILVA");
    EXPECT_EQ(lista().size(), 3);
}

TEST_F(Emissao, TipoOuClienteExcluidosDepoisDaBuscaNaoGravamNemGastamChave) {
    const auto gerador = [this] {
        return banco.valor("SELECT GEN_ID(CARNE_COD_CAR_GEN, 0) FROM RDB$DATABASE").toLongLong();
    };
    const qint64 antes = gerador();
    const struct {
        int cliente;
        int tipo;
        const char* excluir;
        QString mensagem;
    } casos[] = {
        {ana, curso, "DELETE FROM pessoa WHERE nom_pes = 'ANA SOUZA'",
         kErroGravar + "Cliente não encontrado: nenhum cliente tem o código " +
             QString::number(ana) + "."},
        {maria, semData, "DELETE FROM tipo_carne WHERE dsc_tip_car = 'SEM DATA'",
         kErroGravar + "Tipo de Carnê não encontrado: nenhum tipo tem o código " +
             QString::number(semData) + "."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.excluir);
        clicar(*janela, "btnNovo");
        preencher(edtCodigoPessoa(), QString::number(caso.cliente));
        preencher(edtCodigoTipCarne(), QString::number(caso.tipo));
        ASSERT_FALSE(edtDscTipCarne()->text().isEmpty());
        const int parcelas = int(lista().size());
        // The client or type is deleted after the window looked it up, as another desk might do.
        banco.executar(caso.excluir); // another desk, after the lookups
        mensagens->limpar();
        mensagens->responder(true);
        clicar(*janela, "btnGravar");
        EXPECT_EQ(mensagens->erros(), QStringList{caso.mensagem});
        // The message comes from the window's own check, not from the database's foreign key
        // error.
        EXPECT_FALSE(mensagens->erros().join("").contains("FOREIGN KEY"));
        EXPECT_EQ(contar("carne"), 0);
        EXPECT_EQ(contar("tituloreceber"), 0);
        EXPECT_EQ(lista().size(), parcelas) << "the window keeps its data";
        // The check runs before a key is drawn from the generator.
        EXPECT_EQ(gerador(), antes) << "no carnê key spent";
        clicar(*janela, "btnCancelar");
    }
}

TEST_F(Emissao, FalhaNaImpressaoMantemOCarneEAvisa) {
    // The preview throws, which stands for a printer that fails after the save succeeded.
    area->aoMostrarPreview([](const tolvaro::print::RenderedReport&) {
        throw ErroAplicacao(QStringLiteral("impressora indisponível"));
    });
    novoCarneCurso();
    gravarRespondendo(true, true);
    EXPECT_EQ(mensagens->erros(), QStringList{kErroGravar + "impressora indisponível"});
    // The carnê and its 3 instalments stay written. Only the printing failed, and it is reported
    // with the save-error prefix.
    EXPECT_EQ(contar("carne"), 1);
    EXPECT_EQ(contar("tituloreceber"), 3);
    // Reset, so the stored carnê cannot be issued a second time by pressing Gravar again.
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(estado(), "100");
}

// ---- viewing an open carnê ---------------------------------------------------------------

TEST_F(Emissao, VerCarneAbertoSemAlterar) {
    novoCarneCurso();
    gravarRespondendo(true);
    const int chave = codigo("SELECT MAX(cod_car) FROM carne");
    mensagens->limpar();
    // A double click on an open carnê shows it with the notice, and its fields are loaded from the
    // saved row.
    duploCliqueNaLinha(grade(*janela), chave);
    EXPECT_EQ(mensagens->textos(), QStringList{kVisualizando});
    EXPECT_EQ(mensagens->mostradas().first().tipo, MensagensRoteirizadas::Tipo::Informacao);
    EXPECT_EQ(abaAtual(*janela), 1);
    // "101": Novo and Cancelar are enabled, Gravar is not.
    EXPECT_EQ(estado(), "101");
    EXPECT_FALSE(janela->incluindo());
    EXPECT_EQ(edtCodigoPessoa()->text(), QString::number(maria));
    EXPECT_EQ(edtNome()->text(), "MARIA DA SILVA");
    EXPECT_EQ(edtCodigoTipCarne()->text(), QString::number(curso));
    EXPECT_EQ(edtDscTipCarne()->text(), "CURSO");
    EXPECT_DOUBLE_EQ(edtValor()->valor(), 100.0);
    EXPECT_EQ(edtQtdePar()->text(), "3");
    EXPECT_EQ(edtDatPriVct()->data(), d("10/01/2019"));
    EXPECT_DOUBLE_EQ(edtVlrPar()->valor(), 33.33);
    EXPECT_EQ(mmObs()->toPlainText(), "PAGAR EM DIA");
    // The instalments are not loaded, and changing the fields rebuilds nothing.
    EXPECT_TRUE(lista().isEmpty());
    preencher(edtQtdePar(), "5");
    EXPECT_TRUE(lista().isEmpty());
    // The instalment value still follows the count, 100 / 5 = 20, even though no list is built.
    EXPECT_DOUBLE_EQ(edtVlrPar()->valor(), 20.0);

    // Novo is still there to start a new carnê from this view.
    clicar(*janela, "btnNovo");
    EXPECT_EQ(estado(), "011");
    EXPECT_EQ(edtCodigoPessoa()->text(), "");
}

TEST_F(Emissao, DuploCliqueNaListaVaziaNaoFazNada) {
    // The point (20, 20) hits no row of the empty list, so nothing opens.
    QTest::mouseDClick(grade(*janela)->tabela()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    processar();
    EXPECT_TRUE(mensagens->textos().isEmpty());
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(estado(), "100");
}

} // namespace
