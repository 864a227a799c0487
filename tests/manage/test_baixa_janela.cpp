// The write-off dialog on a real database, driven through its widgets: what it proposes from
// the company's rates and the due date, the recompute on leaving the amounts, the confirmation
// and the results, and the ways out that change nothing.
#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "MensagensRoteirizadas.h"
#include "TComboFixo.h"
#include "TEditData.h"
#include "TEditNumerico.h"
#include "TFrmBaixaTitulo.h"

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string_view>

namespace {

// The question the dialog asks when Baixar is pressed; tests compare the recorded messages against
// it to tell whether the dialog got as far as asking.
const QString kConfirma = QStringLiteral("Confirma a Baixa desse Título?");

// Company: 0,50 R$ discount per day early, 2 % fine, 1 % interest per day late. One carnê
// whose instalments fall due relative to today.
class BaixaJanela : public ::testing::Test {
protected:
    // Every proposal checked below comes from these three value/type pairs: discount 0,50 R$ per
    // early day, fine 2 % once, interest 1 % per late day. Person 7 and carnê 50 exist so that
    // each instalment inserted by titulo belongs to them.
    void SetUp() override {
        banco.executar("UPDATE empresa SET vlr_dsc = 0.5, tip_dsc = 'R$', vlr_mul = 2, tip_mul = "
                       "'%', vlr_jur = 1, tip_jur = '%'");
        banco.executar("INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (7, 'MARIA', 'S')");
        banco.executar("INSERT INTO carne (cod_car, cod_pes, dsc_tip_car, status) VALUES "
                       "(50, 7, 'CURSO', 'EM ABERTO')");
    }

    // An instalment of `valor` due `dias` days from today (negative: in the past).
    int titulo(double valor, int dias, const QString& parcela = QStringLiteral("01/03")) {
        // The due date is set with DATEADD relative to CURRENT_DATE, so the day counts, and with
        // them the proposals, are the same whichever day the suite runs.
        banco.executar(QStringLiteral("INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, "
                                      "dat_vct, num_par, status, num_doc) VALUES (50, %1, "
                                      "CURRENT_DATE, DATEADD(%2 DAY TO CURRENT_DATE), '%3', "
                                      "'EM ABERTO', 1)")
                           .arg(valor)
                           .arg(dias)
                           .arg(parcela));
        // The key of the row just inserted is read back as the largest cod_tit in the table.
        return banco.valor("SELECT MAX(cod_tit) FROM tituloreceber").toInt();
    }

    // Each call builds a new dialog and replaces the previous one in the unique_ptr, which
    // destroys the old one. This is why the loops below can reopen the same instalment with
    // nothing left over from the last pass.
    void abrir(int codTit) {
        dialogo = std::make_unique<TFrmBaixaTitulo>();
        // Both fields are assigned before mostrar displays the dialog; lblEvento later shows this
        // FEvento text.
        dialogo->FEvento = QStringLiteral("CURSO");
        dialogo->FCodTit = codTit;
        mostrar(*dialogo);
    }

    // Finds a child of the current dialog by object name, cast to T (QWidget by default).
    template <class T = QWidget> T* c(const char* nome) { return controle<T>(*dialogo, nome); }
    TEditNumerico* valor(const char* nome) { return c<TEditNumerico>(nome); }
    // Reads the text as shown, so amounts come back formatted, as in "1.000,00".
    QString texto(const char* nome) { return c<QLineEdit>(nome)->text(); }
    QString rotulo(const char* nome) { return c<QLabel>(nome)->text(); }

    // Typing and then leaving with Tab is what fires the recompute on leaving an amount. digitar
    // alone leaves the focus where it is (see BaixarSemSairDoValorDigitadoRecalculaAntes).
    void preencher(const char* campo, const QString& digitado) {
        digitar(c(campo), digitado);
        sairComTab(c(campo));
    }

    // The answer is queued before the click because the confirmation question is asked while the
    // click is being handled.
    void baixar(bool confirmar) {
        mensagens->responder(confirmar);
        clicar(*dialogo, "cxButton2");
    }

    BancoTeste banco;
    // Scripted message boxes: answers are queued ahead, and every text and error shown is recorded
    // for the checks.
    RoteiroMensagens mensagens;
    std::unique_ptr<TFrmBaixaTitulo> dialogo;
};

TEST_F(BaixaJanela, JanelaCamposFormasEOrdemDeTabulacao) {
    abrir(titulo(100, 0));
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Tolvaro - Baixa de Títulos"));
    // The size drawn is the least: with a larger font the dialog grows to its captions.
    EXPECT_GE(dialogo->width(), 336);
    EXPECT_GE(dialogo->height(), 499);
    EXPECT_EQ(c("pnlTopo")->height(), 82);
    // Each field is paired with the caption of the label whose buddy it is.
    const std::pair<const char*, const char*> linhas[] = {
        {"edtValorTitulo", "Valor do Título"},      {"edtDescontoAntecipacao", "Desc. Antecipação"},
        {"edtOutrosDescontos", "Outros Descontos"}, {"edtMulta", "Multa por Atraso"},
        {"edtJuros", "Mora Diária (Juros)"},        {"edtTotal", "Total a Receber"},
        {"edtDatPag", "Data Recebimento"},          {"cbbForma", "Forma Pagamento"}};
    for (const auto& [campo, legenda] : linhas) {
        SCOPED_TRACE(campo);
        QWidget* w = c(campo);
        EXPECT_EQ(w->width(), 161);
        EXPECT_EQ(w->font().pointSize(), 12);
        // The label is found through buddy() rather than by name, so the check holds whatever the
        // labels are called.
        const auto rotulos = dialogo->findChildren<QLabel*>();
        const auto it = std::find_if(rotulos.begin(), rotulos.end(),
                                     [w](const QLabel* l) { return l->buddy() == w; });
        // ASSERT_NE returns from the whole test, not just from this iteration, when a field has no
        // labelled buddy.
        ASSERT_NE(it, rotulos.end());
        EXPECT_EQ((*it)->text(), QString::fromUtf8(legenda));
        EXPECT_TRUE((*it)->font().bold());
    }
    // The face value cannot be typed over; it still takes part in the recompute on leaving (see
    // SairDeUmDosCincoValoresRecalculaOTotal).
    EXPECT_TRUE(c<QLineEdit>("edtValorTitulo")->isReadOnly());
    EXPECT_EQ(c<QPushButton>("cxButton2")->text(), "Baixar");
    EXPECT_EQ(c<QPushButton>("cxButton1")->text(), "Cancelar");

    // The same twelve forms, in the same order, that FormasPagamento returns in
    // test_calculo_baixa.
    auto* forma = c<TComboFixo>("cbbForma");
    QStringList formas;
    for (int i = 0; i < forma->count(); ++i)
        formas << forma->itemText(i);
    EXPECT_EQ(formas, QStringList({"DINHEIRO", "CHEQUE", "CARTÃO DE DÉBITO", "CARTÃO DE CRÉDITO",
                                   "DEPÓSITO", "TRANSFERÊNCIA ONLINE", "VOUCHER", "BOLETO BANCÁRIO",
                                   "CARNÊ", "PAYPAL", "PAGSEGURO", "PICPAY"}));
    // No form is chosen on opening; confirming without choosing one leaves FForma empty.
    EXPECT_FALSE(forma->temSelecao());

    // Tab walks the fields in table order, then Baixar and Cancelar.
    const char* ordem[] = {"edtValorTitulo",     "edtDescontoAntecipacao",
                           "edtOutrosDescontos", "edtMulta",
                           "edtJuros",           "edtTotal",
                           "edtDatPag",          "cbbForma",
                           "cxButton2",          "cxButton1"};
    // The focus is placed with TabFocusReason, and processar lets the focus events run before the
    // first Tab.
    c(ordem[0])->setFocus(Qt::TabFocusReason);
    processar();
    for (std::size_t i = 1; i < std::size(ordem); ++i) {
        // Each Tab leaves from whatever widget holds the focus at that moment, so any gap in the
        // chain fails at the widget that follows it.
        sairComTab(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget(), c(ordem[i])) << ordem[i];
    }
}

// Expected values in the exact form the dialog displays them: the day counts as four zero-padded
// digits, and amounts with a thousands point and a decimal comma.
struct CasoProposta {
    const char* nome;
    int diasAteVencimento;
    const char* atraso;
    const char* antecipado;
    const char* desconto;
    const char* multa;
    const char* juros;
    const char* total;
};

// gtest names and prints each case only by its nome.
void PrintTo(const CasoProposta& c, std::ostream* os) {
    *os << c.nome;
}

class PropostaJanela : public BaixaJanela, public ::testing::WithParamInterface<CasoProposta> {};

TEST_P(PropostaJanela, DiasEValoresPropostos) {
    const CasoProposta& p = GetParam();
    // A face value of 1000 turns the percentage rates into whole amounts.
    abrir(titulo(1000, p.diasAteVencimento, QStringLiteral("03/12")));
    // The amounts as shown once the focus is elsewhere (a focused amount shows no grouping).
    c("cbbForma")->setFocus(Qt::TabFocusReason);
    processar();
    // "CURSO" here comes from FEvento, which abrir sets.
    EXPECT_EQ(rotulo("lblEvento"), "CURSO");
    EXPECT_EQ(rotulo("lblParcela"), "Parcela 03/12");
    // FParcela is already filled when the dialog opens, before any confirmation.
    EXPECT_EQ(dialogo->FParcela, "03/12");
    EXPECT_EQ(rotulo("lblAtraso"), QString::fromLatin1(p.atraso));
    EXPECT_EQ(rotulo("lblDiasAntecipado"), QString::fromLatin1(p.antecipado));
    EXPECT_EQ(texto("edtValorTitulo"), "1.000,00");
    EXPECT_EQ(texto("edtDescontoAntecipacao"), QString::fromLatin1(p.desconto));
    EXPECT_EQ(texto("edtOutrosDescontos"), "0,00");
    EXPECT_EQ(texto("edtMulta"), QString::fromLatin1(p.multa));
    EXPECT_EQ(texto("edtJuros"), QString::fromLatin1(p.juros));
    EXPECT_EQ(texto("edtTotal"), QString::fromLatin1(p.total));
    // The payment date is proposed as today.
    EXPECT_EQ(c<TEditData>("edtDatPag")->data(), QDate::currentDate());
}

// Worked cases: one day late gives a fine of 2 % of 1000 = 20,00 and interest of 1 % x 1 x 1000 =
// 10,00, total 1.030,00. Twelve days late keeps the fine at 20,00 and gives interest of 12 x 10 =
// 120,00, total 1.140,00. Ten days early gives 10 x 0,50 = 5,00 off, total 995,00.
INSTANTIATE_TEST_SUITE_P(Tabela, PropostaJanela,
                         ::testing::Values(CasoProposta{"NoVencimento", 0, "0000", "0000", "0,00",
                                                        "0,00", "0,00", "1.000,00"},
                                           CasoProposta{"UmDiaAtrasado", -1, "0001", "0000", "0,00",
                                                        "20,00", "10,00", "1.030,00"},
                                           CasoProposta{"DozeDiasAtrasado", -12, "0012", "0000",
                                                        "0,00", "20,00", "120,00", "1.140,00"},
                                           CasoProposta{"DezDiasAntes", 10, "0000", "0010", "5,00",
                                                        "0,00", "0,00", "995,00"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BaixaJanela, SairDeUmDosCincoValoresRecalculaOTotal) {
    // Starts at 100 + 2 + 1 = 103,00.
    const int codTit = titulo(100, -1); // fine 2,00, interest 1,00
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* total;
    };
    // The cases run in one dialog and keep what was typed before, so the totals add up: 103-4 =
    // 99,00; 99-10,50 = 88,50; dropping the fine of 2 gives 86,50; interest going from 1 to 3,25
    // gives 88,75.
    const Caso casos[] = {{"edtDescontoAntecipacao", "4", "99,00"},
                          {"edtOutrosDescontos", "10,5", "88,50"},
                          {"edtMulta", "0", "86,50"},
                          {"edtJuros", "3,25", "88,75"}};
    abrir(codTit);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.campo);
        preencher(k.campo, QString::fromLatin1(k.digitado));
        EXPECT_EQ(texto("edtTotal"), QString::fromLatin1(k.total));
    }

    // A total typed by the operator stands while the total, the date or the form are left...
    preencher("edtTotal", "50");
    // The date is typed as digits only, with no separators.
    preencher("edtDatPag", "01022024");
    escolher(c<QComboBox>("cbbForma"), QStringLiteral("CHEQUE"));
    sairComTab(c("cbbForma"));
    EXPECT_EQ(texto("edtTotal"), "50,00");
    // ...and is overwritten on leaving one of the five, even the read-only face value.
    c("edtValorTitulo")->setFocus(Qt::TabFocusReason);
    sairComTab(c("edtValorTitulo"));
    // 100 - 4 - 10,50 + 0 + 3,25 = 88,75, the typed amounts, not the proposal.
    EXPECT_EQ(texto("edtTotal"), "88,75");

    // An emptied amount counts as 0 and shows it.
    preencher("edtJuros", "");
    EXPECT_EQ(texto("edtJuros"), "0,00");
    // 88,75 - 3,25 = 85,50.
    EXPECT_EQ(texto("edtTotal"), "85,50");
    // No message was shown for anything typed in this test.
    EXPECT_TRUE(mensagens->textos().isEmpty());
}

TEST_F(BaixaJanela, ConfirmarDevolveOsResultados) {
    // Due in ten days at 0,50 a day gives a proposed discount of 5,00.
    abrir(titulo(100, 10, QStringLiteral("02/05"))); // 5,00 discount proposed
    preencher("edtOutrosDescontos", "10");
    // This total is typed over, and because the date and the form are not among the five amounts,
    // it is kept until confirmation.
    preencher("edtTotal", "80");
    preencher("edtDatPag", "03022024");
    escolher(c<QComboBox>("cbbForma"), QStringLiteral("CARTÃO DE CRÉDITO"));

    // Refusing the question leaves the dialog open, the typed total still shown and the result
    // fields still at zero.
    baixar(false);
    EXPECT_EQ(mensagens->textos(), QStringList{kConfirma});
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(texto("edtTotal"), "80,00");
    EXPECT_DOUBLE_EQ(dialogo->FTotalPago, 0);

    baixar(true);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    // 15 = the proposed 5,00 plus the 10,00 typed: both discount fields are summed into
    // FTotalDesc.
    EXPECT_DOUBLE_EQ(dialogo->FTotalDesc, 15);
    // Not late, so nothing was proposed and nothing was typed for fine or interest.
    EXPECT_DOUBLE_EQ(dialogo->FTotalMulta, 0);
    EXPECT_DOUBLE_EQ(dialogo->FTotalJuros, 0);
    EXPECT_DOUBLE_EQ(dialogo->FTotalPago, 80);
    EXPECT_EQ(dialogo->FDatPag, QDate(2024, 2, 3));
    EXPECT_EQ(dialogo->FForma, QStringLiteral("CARTÃO DE CRÉDITO"));
    EXPECT_EQ(dialogo->FParcela, "02/05");
    // Still owed: 100,00 less the 15,00 of discounts granted, less the 80,00 received.
    EXPECT_DOUBLE_EQ(dialogo->FDiferenca, 5);
    // The date did not change the proposal.
    EXPECT_EQ(texto("edtDescontoAntecipacao"), "5,00");
}

TEST_F(BaixaJanela, AntecipadoComODescontoPropostoNaoDeixaDiferenca) {
    // Confirmed with nothing touched: 100 - 5 = 95 received, which leaves nothing owing.
    abrir(titulo(100, 10));
    baixar(true);
    EXPECT_DOUBLE_EQ(dialogo->FTotalPago, 95);
    EXPECT_DOUBLE_EQ(dialogo->FTotalDesc, 5);
    EXPECT_DOUBLE_EQ(dialogo->FDiferenca, 0);
    // No form was ever chosen, so the result is the empty string.
    EXPECT_EQ(dialogo->FForma, "");
}

TEST_F(BaixaJanela, BaixarSemSairDoValorDigitadoRecalculaAntes) {
    abrir(titulo(100, 0));
    // The fine is typed but never left, so no recompute on leaving happens.
    digitar(c("edtMulta"), "7");
    mensagens->responder(true);
    // QPushButton::click does not move the focus, so the 100 + 7 = 107 can only come from a
    // recompute done by Baixar itself.
    c<QPushButton>("cxButton2")->click(); // no focus change
    processar();
    EXPECT_DOUBLE_EQ(dialogo->FTotalMulta, 7);
    EXPECT_DOUBLE_EQ(dialogo->FTotalPago, 107);
}

// What an operator types into each amount (thousands points, the keypad's point, a click into
// a field showing "0,00" first) is what the write-off takes, Baixar pressed without leaving it.
TEST_F(BaixaJanela, ValoresDigitadosSaoOsDaBaixa) {
    const int codTit = titulo(100, 0); // nothing proposed: every amount but the face value is 0
    using Resultado = double (*)(const TFrmBaixaTitulo&);
    const std::pair<const char*, Resultado> campos[] = {
        {"edtDescontoAntecipacao", [](const TFrmBaixaTitulo& d) { return d.FTotalDesc; }},
        {"edtOutrosDescontos", [](const TFrmBaixaTitulo& d) { return d.FTotalDesc; }},
        {"edtMulta", [](const TFrmBaixaTitulo& d) { return d.FTotalMulta; }},
        {"edtJuros", [](const TFrmBaixaTitulo& d) { return d.FTotalJuros; }},
        {"edtTotal", [](const TFrmBaixaTitulo& d) { return d.FTotalPago; }}};
    for (const auto& [campo, resultado] : campos) {
        for (const ValorDigitado& v : valoresDigitados()) {
            SCOPED_TRACE(std::string(campo) + " " + v.texto);
            // A new dialog for each entry, so no earlier value stays in any field.
            abrir(codTit);
            digitarValor(c(campo), QString::fromUtf8(v.texto));
            mensagens->responder(true);
            c<QPushButton>("cxButton2")->click(); // no focus change
            processar();
            // On failure the last message is printed, so a refusal shows its own text.
            ASSERT_EQ(dialogo->result(), QDialog::Accepted) << mensagens->ultima().toStdString();
            EXPECT_DOUBLE_EQ(resultado(*dialogo), v.valor);
            // Only fine and interest are checked against the total, as 100 plus what was typed.
            if (std::string_view(campo) == "edtMulta" || std::string_view(campo) == "edtJuros") {
                EXPECT_DOUBLE_EQ(dialogo->FTotalPago, 100 + v.valor); // the total followed
            }
            // The recorded messages are cleared so the next entry's checks see only its own.
            mensagens->limpar();
        }
    }
}

// An amount or a payment date the dialog cannot read is refused naming its field when Baixar
// is pressed: nothing is asked, the dialog stays open with the focus in that field.
TEST_F(BaixaJanela, CampoIlegivelERecusadoAoBaixar) {
    const int codTit = titulo(100, 0);
    // The cases are an empty date, dates cut short, a day that does not exist in February, and an
    // amount ending in a thousands point.
    const struct {
        const char* campo;
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {"edtDatPag", "", "Informe o Campo Data Recebimento"},
        {"edtDatPag", "1502", "Data incompleta no Campo Data Recebimento: 15/02/"},
        {"edtDatPag", "1005202", "Data incompleta no Campo Data Recebimento: 10/05/202"},
        {"edtDatPag", "31022026", "Data inexistente no Campo Data Recebimento: 31/02/2026"},
        {"edtMulta", "1.000.", "Valor incompleto no Campo Multa por Atraso: 1.000."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.digitado);
        abrir(codTit);
        digitar(c(caso.campo), QString::fromUtf8(caso.digitado));
        // No answer is queued, which fits the check that nothing is asked.
        clicar(*dialogo, "cxButton2");
        EXPECT_EQ(mensagens->erros(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_FALSE(mensagens->textos().contains(kConfirma));
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c(caso.campo));
        // The total still shows the face value, so the unreadable fine was not taken into it.
        EXPECT_EQ(texto("edtTotal"), "100,00");
        mensagens->limpar();
    }
}

TEST_F(BaixaJanela, CancelarEFecharNaoMudamNada) {
    const int codTit = titulo(100, -1);
    // Both ways out run on a fresh dialog for the same instalment, which is one day late.
    for (const bool pelaCaixa : {false, true}) {
        SCOPED_TRACE(pelaCaixa ? "close box" : "Cancelar");
        abrir(codTit);
        // The typed total is left with Tab, yet after closing it must not appear in any result.
        preencher("edtTotal", "10");
        if (pelaCaixa)
            dialogo->close();
        else
            clicar(*dialogo, "cxButton1");
        EXPECT_FALSE(dialogo->isVisible());
        EXPECT_EQ(dialogo->result(), QDialog::Rejected);
        // The results keep their initial values: amounts at zero and an invalid FDatPag.
        EXPECT_DOUBLE_EQ(dialogo->FTotalPago, 0);
        EXPECT_DOUBLE_EQ(dialogo->FTotalMulta, 0);
        EXPECT_FALSE(dialogo->FDatPag.isValid());
    }
    // Neither way out asked anything.
    EXPECT_TRUE(mensagens->textos().isEmpty());
}

TEST_F(BaixaJanela, ChaveSemLinhaDeixaTudoZerado) {
    // A key with no row in tituloreceber.
    abrir(999999);
    // Only the prefix of the label is shown, with nothing after it.
    EXPECT_EQ(rotulo("lblParcela"), "Parcela ");
    EXPECT_EQ(rotulo("lblAtraso"), "0000");
    EXPECT_EQ(rotulo("lblDiasAntecipado"), "0000");
    for (const char* campo : {"edtValorTitulo", "edtDescontoAntecipacao", "edtOutrosDescontos",
                              "edtMulta", "edtJuros", "edtTotal"})
        EXPECT_EQ(texto(campo), "0,00") << campo;
    // Even with no row, the payment date is proposed as today.
    EXPECT_EQ(c<TEditData>("edtDatPag")->data(), QDate::currentDate());
    EXPECT_TRUE(dialogo->FParcela.isEmpty());
}

} // namespace
