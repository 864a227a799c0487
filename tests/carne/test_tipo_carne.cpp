// The carnê-type register and the type search dialog on a real database, driven through their
// widgets.
#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "MensagensRoteirizadas.h"
#include "TConsultaLista.h"
#include "TEditData.h"
#include "TEditMaiusculo.h"
#include "TEditNumerico.h"
#include "TFrmCadastroTipoCarne.h"
#include "TFrmPesquisaTipoCarne.h"
#include "TMemo.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {

// Exact error text expected when deleting a type that is still in use; the two sentences are
// joined by a bare CR, and the whole string is compared verbatim with mensagens->erros().
const QString kFalhaExclusao = QStringLiteral(
    "Não foi possível excluir esse registro.\rVerifique se ele está associado a outras "
    "informações do Sistema.");

// Every test starts from two types: MENSALIDADE, which has a date and an observation ending in CR
// LF, and CURSO, which has neither. The register window is shown on its list tab. Members are
// destroyed in reverse declaration order, so janela goes before mensagens and banco.
class TiposCarne : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows are inserted before the window is created, and the list test reads them without
        // any re-read, so both rows are already listed when the window opens.
        banco.executar("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par, obs, "
                       "dat_pri_vct) VALUES ('MENSALIDADE', 80, 12, 'PAGAR NA LOJA\r\n', "
                       "'2019-02-05')");
        banco.executar("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) VALUES "
                       "('CURSO', 300, 3)");
        janela = std::make_unique<TFrmCadastroTipoCarne>();
        mostrar(*janela);
        // Discards any message produced while the window opened, so each test sees only the
        // messages its own actions caused.
        mensagens->limpar();
    }

    // Returns the generated key for a description, or 0 when no row matches, because a null
    // QVariant converts to 0. The description is spliced into the SQL text, so it must not contain
    // a single quote.
    qint64 chave(const char* descricao) {
        return banco
            .valor(QStringLiteral("SELECT cod_tip_car FROM tipo_carne WHERE dsc_tip_car = '%1'")
                       .arg(QString::fromUtf8(descricao)))
            .toLongLong();
    }
    // Total row count, used to prove that a refused save or delete changed nothing.
    int contar() { return banco.valor("SELECT COUNT(*) FROM tipo_carne").toInt(); }

    // Each accessor looks its control up by object name on every call rather than caching a
    // pointer.
    TEditMaiusculo* edtNome() { return controle<TEditMaiusculo>(*janela, "edtNome"); }
    TEditMoeda* edtValor() { return controle<TEditMoeda>(*janela, "edtValor"); }
    TEditNumerico* edtQtdePar() { return controle<TEditNumerico>(*janela, "edtQtdePar"); }
    TEditData* edtDatPriVct() { return controle<TEditData>(*janela, "edtDatPriVct"); }
    TMemo* mmObs() { return controle<TMemo>(*janela, "mmObs"); }

    // Types into the fields in tab order (description, value, count, first due date,
    // observations); empty strings are passed through too.
    void preencher(const QString& nome, const QString& valor, const QString& qtde,
                   const QString& data, const QString& obs) {
        digitar(edtNome(), nome);
        digitar(edtValor(), valor);
        digitar(edtQtdePar(), qtde);
        digitar(edtDatPriVct(), data);
        digitar(mmObs(), obs);
    }

    BancoTeste banco;
    RoteiroMensagens mensagens;
    std::unique_ptr<TFrmCadastroTipoCarne> janela;
};

TEST_F(TiposCarne, JanelaListaECampos) {
    EXPECT_EQ(janela->windowTitle(), "Tipos de Carnê");
    EXPECT_EQ(janela->size(), QSize(604, 416));
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(estadoBotoes(*janela), "1000");

    TGradeDados* g = grade(*janela);
    QAbstractItemModel* m = g->tabela()->model();
    ASSERT_EQ(m->columnCount(), 4); // the hidden key last
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Tipo de Carnê");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Parcelas");
    EXPECT_EQ(g->tabela()->columnWidth(0), 410);
    EXPECT_EQ(g->tabela()->columnWidth(1), 100);
    EXPECT_EQ(g->tabela()->columnWidth(2), 70);
    // Ordered by description.
    EXPECT_EQ(m->index(0, 0).data().toString(), "CURSO");
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("R$ 300,00"));
    EXPECT_EQ(m->index(1, 0).data().toString(), "MENSALIDADE");
    EXPECT_EQ(m->index(1, 2).data().toString(), "12");
    // The footer is the row count padded to four digits after a space: 2 rows give " 0002", and
    // one insert gives " 0003".
    EXPECT_EQ(g->textoRodape(), " 0002");

    EXPECT_EQ(edtNome()->maxLength(), 60);
    EXPECT_EQ(edtNome()->width(), 405);
    EXPECT_EQ(mmObs()->maxLength(), 500);
    EXPECT_EQ(mmObs()->size(), QSize(405, 89));
    EXPECT_TRUE(mmObs()->maiusculas());
    EXPECT_EQ(edtQtdePar()->casasDecimais(), 0);
    EXPECT_EQ(edtQtdePar()->formatoExibicao(), "0");

    // Tab order: description, value, count, first due date, observations.
    clicar(*janela, "btnNovo");
    EXPECT_EQ(QApplication::focusWidget(), edtNome());
    QWidget* ordem[] = {edtValor(), edtQtdePar(), edtDatPriVct(), mmObs()};
    for (QWidget* proximo : ordem) {
        // Each Tab is sent to whichever widget holds focus now, so a wrong step shows up at that
        // step; the streamed object name identifies the failing widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
    }
}

TEST_F(TiposCarne, NovoGravaEVoltaParaALista) {
    clicar(*janela, "btnNovo");
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estadoBotoes(*janela), "0111");
    // The lowercase description and memo are stored uppercase, as chave("CURSO DE INGLÊS") and the
    // obs check show. "1234,5" uses a decimal comma and is stored as 1234.5. "15032019" is read as
    // day, month, year and becomes 2019-03-15.
    preencher("curso de inglês", "1234,5", "10", "15032019", "primeira linha\nsegunda");
    clicar(*janela, "btnGravar");
    // Streaming ultima() prints the last message whenever the save unexpectedly produced one.
    EXPECT_TRUE(mensagens->textos().isEmpty()) << mensagens->ultima().toStdString();
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(estadoBotoes(*janela), "1000");

    const qint64 k = chave("CURSO DE INGLÊS");
    ASSERT_GT(k, 0);
    // A parameterised TQuery reads the new row once and checks several columns through typed
    // accessors.
    TQuery q(banco.dm().IBDataBase);
    q.setSQL("SELECT * FROM tipo_carne WHERE cod_tip_car =:k");
    q.setInteger("k", k);
    q.open();
    EXPECT_DOUBLE_EQ(q.asDouble("vlr_tip_car"), 1234.5);
    EXPECT_EQ(q.asInteger("qtd_par"), 10);
    EXPECT_EQ(q.asDate("dat_pri_vct"), QDate(2019, 3, 15));
    // Every line of the memo ends with CR LF, the last one too.
    EXPECT_EQ(q.asString("obs"), QStringLiteral("PRIMEIRA LINHA\r\nSEGUNDA\r\n"));
    EXPECT_GE(linhaDaChave(grade(*janela), k), 0);
    EXPECT_EQ(grade(*janela)->textoRodape(), " 0003");
}

// A description made only of blanks is refused, and the form stays in edit mode with nothing
// inserted. Leading blanks in front of real text are kept: the count query matches '  PLANO'
// exactly.
TEST_F(TiposCarne, DescricaoEmBrancoRecusadaComBrancosAEsquerdaAceita) {
    clicar(*janela, "btnNovo");
    preencher("   ", "10", "2", "", "");
    clicar(*janela, "btnGravar");
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe a Descrição do Tipo de Carnê."});
    EXPECT_EQ(contar(), 2);
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estadoBotoes(*janela), "0111");

    mensagens->limpar();
    digitar(edtNome(), "  PLANO");
    clicar(*janela, "btnGravar");
    EXPECT_TRUE(mensagens->textos().isEmpty());
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM tipo_carne WHERE dsc_tip_car = '  PLANO'").toInt(),
              1);
}

// An empty count is not validated up front. The save fails, and the conversion error is wrapped
// after "Erro: " in the generic save message. Nothing is inserted, and the typed description stays
// in the form.
TEST_F(TiposCarne, QuantidadeVaziaFalhaComOErroEmbrulhado) {
    clicar(*janela, "btnNovo");
    preencher("SEM QUANTIDADE", "10", "", "", "");
    clicar(*janela, "btnGravar");
    EXPECT_EQ(mensagens->erros(),
              QStringList{"Erro ao tentar gravar esses dados.\rErro: '' não é um valor inteiro "
                          "válido"});
    EXPECT_EQ(contar(), 2);
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estadoBotoes(*janela), "0111");
    EXPECT_EQ(edtNome()->text(), "SEM QUANTIDADE");
}

// An empty date is stored as NULL rather than as some default date.
TEST_F(TiposCarne, VencimentoVazioGravaNuloEVoltaVazio) {
    clicar(*janela, "btnNovo");
    preencher("SEM DATA", "", "4", "", "");
    clicar(*janela, "btnGravar");
    ASSERT_TRUE(mensagens->textos().isEmpty()) << mensagens->ultima().toStdString();
    const qint64 k = chave("SEM DATA");
    EXPECT_TRUE(
        banco
            .valor(
                QStringLiteral("SELECT dat_pri_vct FROM tipo_carne WHERE cod_tip_car = %1").arg(k))
            .isNull());
    // An emptied value is stored as 0.
    EXPECT_DOUBLE_EQ(
        banco
            .valor(
                QStringLiteral("SELECT vlr_tip_car FROM tipo_carne WHERE cod_tip_car = %1").arg(k))
            .toDouble(),
        0.0);

    // Open a type with a date first, then the one without: the date edit is emptied.
    duploCliqueNaLinha(grade(*janela), chave("MENSALIDADE"));
    EXPECT_EQ(edtDatPriVct()->data(), QDate(2019, 2, 5));
    // Return to the list tab before the next double-click, because the grid is on tab 0.
    clicarAba(*janela, 0);
    duploCliqueNaLinha(grade(*janela), k);
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(edtNome()->text(), "SEM DATA");
    EXPECT_TRUE(edtDatPriVct()->vazio());
    EXPECT_EQ(edtDatPriVct()->texto(), "");
}

TEST_F(TiposCarne, ValoresDigitadosSaoOsGravados) {
    const qint64 k = chave("MENSALIDADE");
    // Each entry pairs a typed text with the number it must store. SCOPED_TRACE labels any failure
    // with that text, and the ASSERT stops the loop at the first entry that raises a message.
    for (const ValorDigitado& v : valoresDigitados()) {
        SCOPED_TRACE(v.texto);
        duploCliqueNaLinha(grade(*janela), k);
        digitarValor(edtValor(), QString::fromUtf8(v.texto));
        clicar(*janela, "btnGravar"); // without leaving the field
        ASSERT_TRUE(mensagens->textos().isEmpty()) << mensagens->ultima().toStdString();
        EXPECT_DOUBLE_EQ(
            banco.valor(QStringLiteral("SELECT vlr_tip_car FROM tipo_carne WHERE cod_tip_car = %1")
                            .arg(k))
                .toDouble(),
            v.valor);
    }
}

// The stored first due date is never erased or replaced by a date half typed or one that does
// not exist; a date picked in the calendar and Gravar right after store the picked date.
TEST_F(TiposCarne, VencimentoDigitadoPelaMetadeEscolhidoNoCalendario) {
    const qint64 k = chave("MENSALIDADE");
    // Reads the stored date again on each call, so every check sees the database after the last
    // Gravar.
    const auto guardada = [&] {
        return banco
            .valor(QStringLiteral("SELECT dat_pri_vct FROM tipo_carne WHERE cod_tip_car = %1")
                       .arg(k))
            .toDate();
    };
    duploCliqueNaLinha(grade(*janela), k);
    const struct {
        const char* digitado;
        const char* mensagem;
    } casos[] = {{"1502", "Data incompleta no Campo 1º Vencimento: 15/02/"},
                 {"31022026", "Data inexistente no Campo 1º Vencimento: 31/02/2026"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        digitar(edtDatPriVct(), QString::fromUtf8(caso.digitado));
        clicar(*janela, "btnGravar");
        EXPECT_EQ(mensagens->erros(), QStringList{QString::fromUtf8(caso.mensagem)});
        // The stored date stays 2019-02-05. The form stays on the edit tab, with focus back on the
        // date field.
        EXPECT_EQ(guardada(), QDate(2019, 2, 5));
        EXPECT_EQ(abaAtual(*janela), 1);
        EXPECT_EQ(QApplication::focusWidget(), edtDatPriVct());
        // Cleared between cases, so erros() holds only the current case's message.
        mensagens->limpar();
    }

    TEditData* data = edtDatPriVct();
    // F4 opens the calendar. The ASSERT guards the pointer before the activated signal is emitted
    // to simulate picking 2027-01-20.
    QTest::keyClick(data, Qt::Key_F4);
    ASSERT_NE(data->calendario(), nullptr);
    emit data->calendario()->activated(QDate(2027, 1, 20));
    clicar(*janela, "btnGravar");
    ASSERT_TRUE(mensagens->textos().isEmpty()) << mensagens->ultima().toStdString();
    EXPECT_EQ(guardada(), QDate(2027, 1, 20));
}

// The observation is stored with a trailing CR LF but shown without it. Each of the two
// save-and-reopen rounds must store "PAGAR NA LOJA\r\n" unchanged, never adding another line
// ending.
TEST_F(TiposCarne, AbrirMostraOsCamposEGravarDuasVezesNaoMudaAsObservacoes) {
    const qint64 k = chave("MENSALIDADE");
    duploCliqueNaLinha(grade(*janela), k);
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estadoBotoes(*janela), "0111");
    EXPECT_EQ(edtNome()->text(), "MENSALIDADE");
    EXPECT_DOUBLE_EQ(edtValor()->valor(), 80.0);
    EXPECT_EQ(edtQtdePar()->text(), "12");
    EXPECT_EQ(mmObs()->toPlainText(), "PAGAR NA LOJA");
    for (int vez = 0; vez < 2; ++vez) {
        clicar(*janela, "btnGravar");
        clicarAba(*janela, 0);
        duploCliqueNaLinha(grade(*janela), k);
    }
    EXPECT_TRUE(mensagens->textos().isEmpty());
    EXPECT_EQ(
        banco.valor(QStringLiteral("SELECT obs FROM tipo_carne WHERE cod_tip_car = %1").arg(k))
            .toString(),
        QStringLiteral("PAGAR NA LOJA\r\n"));
    EXPECT_EQ(contar(), 2);
}

TEST_F(TiposCarne, GravarDepoisDeVisitarAListaAlteraOTipoAberto) {
    const qint64 mensalidade = chave("MENSALIDADE");
    duploCliqueNaLinha(grade(*janela), mensalidade);
    // After this re-read the grid focus is on CURSO, not on the opened type.
    clicarAba(*janela, 0); // the list is re-read; its first row (CURSO) is focused
    EXPECT_EQ(grade(*janela)->chaveFocada(), chave("CURSO"));
    clicarAba(*janela, 1);
    digitar(edtNome(), "MENSALIDADE NOVA");
    // Gravar still updates the type that was opened. MENSALIDADE keeps its key under the new name,
    // CURSO survives, and no row is added.
    clicar(*janela, "btnGravar");
    EXPECT_TRUE(mensagens->textos().isEmpty());
    EXPECT_EQ(chave("MENSALIDADE NOVA"), mensalidade);
    EXPECT_GT(chave("CURSO"), 0);
    EXPECT_EQ(contar(), 2);
}

// Cancelar after opening a type, then Novo, must leave every field empty, including the value and
// date edits, which are checked with vazio().
TEST_F(TiposCarne, NovoDepoisDeAbrirNaoDeixaRastro) {
    duploCliqueNaLinha(grade(*janela), chave("MENSALIDADE"));
    clicar(*janela, "btnCancelar");
    clicar(*janela, "btnNovo");
    EXPECT_EQ(edtNome()->text(), "");
    EXPECT_TRUE(edtValor()->vazio());
    EXPECT_EQ(edtQtdePar()->text(), "");
    EXPECT_TRUE(edtDatPriVct()->vazio());
    EXPECT_EQ(mmObs()->toPlainText(), "");
}

TEST_F(TiposCarne, ExcluirConfirmadoRemoveENaoRemoveSemConfirmar) {
    const qint64 curso = chave("CURSO");
    clicarLinha(grade(*janela), curso);
    // The scripted answer is set before the click, so it is the reply given to the confirmation
    // question.
    mensagens->responder(false);
    // With a row clicked in the list, Novo followed by Excluir asks about that row. Answering no
    // leaves both rows in place.
    clicar(*janela, "btnNovo");
    clicar(*janela, "btnExcluir");
    EXPECT_EQ(mensagens->textos(), QStringList{"Confirma a Exclusão?"});
    EXPECT_EQ(contar(), 2);

    clicarAba(*janela, 0);
    clicarLinha(grade(*janela), curso);
    clicarAba(*janela, 1);
    mensagens->responder(true);
    // Answering yes removes CURSO, so chave returns 0. The window goes back to the list tab with
    // the list-mode button state.
    clicar(*janela, "btnExcluir");
    EXPECT_EQ(contar(), 1);
    EXPECT_EQ(chave("CURSO"), 0);
    EXPECT_EQ(abaAtual(*janela), 0);
    EXPECT_EQ(estadoBotoes(*janela), "1000");
}

TEST_F(TiposCarne, ExcluirTipoUsadoPorUmCarneERecusado) {
    const qint64 curso = chave("CURSO");
    banco.executar("INSERT INTO pessoa (nom_pes) VALUES ('JOSE')");
    // A carnê row that references CURSO. MAX(cod_pes) picks the person just inserted, whatever key
    // it received.
    banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, status) "
                                  "SELECT 1, MAX(cod_pes), %1, 'EM ABERTO' FROM pessoa")
                       .arg(curso));
    clicarLinha(grade(*janela), curso);
    clicar(*janela, "btnNovo");
    clicar(*janela, "btnExcluir");
    // The delete is refused with kFalhaExclusao, and CURSO stays both in the table and in the
    // grid.
    EXPECT_EQ(mensagens->erros(), QStringList{kFalhaExclusao});
    EXPECT_EQ(chave("CURSO"), curso);
    EXPECT_GE(linhaDaChave(grade(*janela), curso), 0);
}

TEST_F(TiposCarne, DuploCliqueNaListaVaziaNaoGravaNada) {
    banco.executar("DELETE FROM tipo_carne");
    // Switching tabs forces the list to be re-read after the direct DELETE.
    clicarAba(*janela, 1);
    clicarAba(*janela, 0); // re-read: empty
    // A double-click at (20,20) on the empty viewport still opens the edit tab. Saving afterwards
    // must insert nothing.
    QTest::mouseDClick(grade(*janela)->tabela()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    processar();
    EXPECT_EQ(abaAtual(*janela), 1);
    EXPECT_EQ(estadoBotoes(*janela), "0111");
    preencher("FANTASMA", "1", "1", "", "");
    clicar(*janela, "btnGravar");
    EXPECT_TRUE(mensagens->textos().isEmpty());
    EXPECT_EQ(contar(), 0);
}

// ---- type search -------------------------------------------------------------------------

class PesquisaTipo : public TiposCarne {};

TEST_F(PesquisaTipo, OkDevolveOTipoFocado) {
    const qint64 mensalidade = chave("MENSALIDADE");
    // The callback runs once the dialog is open modally, since pesquisar blocks until the dialog
    // ends. Inside it, FCodigo starts at 0 and the list shows CURSO first.
    AoAbrirModal<TFrmPesquisaTipoCarne> escolher([&](TFrmPesquisaTipoCarne* aberto) {
        TFrmPesquisaTipoCarne& d = *aberto;
        EXPECT_EQ(d.windowTitle(), "Tolvaro - Pesquisa Tipo de Carnê");
        EXPECT_EQ(d.FCodigo, 0);
        QAbstractItemModel* m = grade(d)->tabela()->model();
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Tipo de Carnê");
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Valor");
        EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Parcelas");
        EXPECT_EQ(m->index(0, 0).data().toString(), "CURSO");
        clicarLinha(grade(d), mensalidade);
        QTest::mouseClick(controle<QPushButton>(d, "cxButton1"), Qt::LeftButton);
    });
    // OK returns the focused row's key wrapped in an optional. executou confirms the callback ran,
    // and FrmPesquisaTipoCarne is null again afterwards.
    EXPECT_EQ(TFrmPesquisaTipoCarne::pesquisar(nullptr), std::optional<int>(int(mensalidade)));
    EXPECT_TRUE(escolher.executou());
    EXPECT_EQ(FrmPesquisaTipoCarne, nullptr);
}

TEST_F(PesquisaTipo, OkSemMoverDevolveOPrimeiro) {
    AoAbrirModal<TFrmPesquisaTipoCarne> ok([](TFrmPesquisaTipoCarne* d) {
        QTest::mouseClick(controle<QPushButton>(*d, "cxButton1"), Qt::LeftButton);
    });
    // OK without moving returns the first row, CURSO, because the list is ordered by description.
    EXPECT_EQ(TFrmPesquisaTipoCarne::pesquisar(nullptr), std::optional<int>(int(chave("CURSO"))));
    EXPECT_TRUE(ok.executou());
}

TEST_F(PesquisaTipo, OkComListaVaziaDevolveZero) {
    banco.executar("DELETE FROM tipo_carne");
    AoAbrirModal<TFrmPesquisaTipoCarne> ok([](TFrmPesquisaTipoCarne* d) {
        EXPECT_TRUE(grade(*d)->exibeTextoVazio());
        QTest::mouseClick(controle<QPushButton>(*d, "cxButton1"), Qt::LeftButton);
    });
    // OK on an empty list returns 0, not nullopt, so a caller can tell an empty choice from a
    // cancel.
    EXPECT_EQ(TFrmPesquisaTipoCarne::pesquisar(nullptr), std::optional<int>(0));
    EXPECT_TRUE(ok.executou());
}

TEST_F(PesquisaTipo, CancelarEFecharNaoEscolhem) {
    {
        AoAbrirModal<TFrmPesquisaTipoCarne> cancelar([](TFrmPesquisaTipoCarne* d) {
            QTest::mouseClick(controle<QPushButton>(*d, "cxButton2"), Qt::LeftButton);
        });
        // Cancelar (cxButton2) yields nullopt, and so does closing the window.
        EXPECT_EQ(TFrmPesquisaTipoCarne::pesquisar(nullptr), std::nullopt);
        EXPECT_TRUE(cancelar.executou());
    }
    {
        AoAbrirModal<TFrmPesquisaTipoCarne> fechar([](TFrmPesquisaTipoCarne* d) { d->close(); });
        EXPECT_EQ(TFrmPesquisaTipoCarne::pesquisar(nullptr), std::nullopt);
        EXPECT_TRUE(fechar.executou());
    }

    TFrmPesquisaTipoCarne d;
    // The dialog is run directly, with FCodigo preset to 7, to show that Cancelar leaves the field
    // untouched and leaves QryBuscaLocal closed.
    d.FCodigo = 7;
    // A zero-delay single shot fires only once exec starts its event loop, so the click reaches
    // the dialog while it is open.
    QTimer::singleShot(
        0, &d, [&d] { QTest::mouseClick(controle<QPushButton>(d, "cxButton2"), Qt::LeftButton); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.FCodigo, 7);
    EXPECT_FALSE(d.QryBuscaLocal().isOpen());
}

// Fixed size, a title bar with a close button but no minimize or maximize buttons, captions with &
// mnemonics, and a first column of 410, the same width as in the register list.
TEST_F(PesquisaTipo, JanelaDoDialogo) {
    TFrmPesquisaTipoCarne d;
    EXPECT_EQ(d.size(), QSize(641, 283));
    EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(controle<QPushButton>(d, "cxButton1")->text(), "&OK");
    EXPECT_EQ(controle<QPushButton>(d, "cxButton2")->text(), "&Cancelar");
    EXPECT_EQ(grade(d)->tabela()->columnWidth(0), 410);
}

} // namespace
