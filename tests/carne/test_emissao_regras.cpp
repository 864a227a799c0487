// Rules of issuing a carnê that need no window: the checks, the text-to-integer conversion,
// the in-memory instalment list and the all-or-nothing save on a real database.
#include "BancoTeste.h"
#include "ConversaoTexto.h"
#include "EmissaoCarne.h"
#include "Erro.h"
#include "ListaParcelas.h"
#include "TFrmCadastroTipoCarne.h"
#include "TFrmCadastroTitulosReceber.h"
#include "TFrmPesquisaTipoCarne.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// ---- checks ----------------------------------------------------------------------------

struct CasoValidacao {
    const char* nome;
    CamposEmissao campos;
    QString esperada;
};

// GoogleTest prints a failing parameter with this function. Without it, the report would dump the
// raw bytes of the struct instead of the case name.
void PrintTo(const CasoValidacao& c, std::ostream* os) {
    *os << c.nome;
}

// The base case passes every check: person "1", type "2", 100,00 in 3 instalments, first due on
// 10/01/2019. Each case below breaks only what it names.
CamposEmissao completos() {
    return {QStringLiteral("1"), QStringLiteral("2"), 100.0, 3.0, QDate(2019, 1, 10)};
}

// The mutator receives a fresh copy of the complete fields. A case then differs from the base by
// only the field or fields the lambda touches.
template <class F> CamposEmissao com(F mudar) {
    CamposEmissao c = completos();
    mudar(c);
    return c;
}

class ValidacaoEmissao : public ::testing::TestWithParam<CasoValidacao> {};

// PrimeiraFalhaEmissao returns an empty QString when every check passes, otherwise the message of
// the first check that fails. The cases below fix the order: person, type, total value, instalment
// count and instalment amounts, then the first due date.
TEST_P(ValidacaoEmissao, PrimeiraFalhaNaOrdem) {
    // GetParam is read twice. Both calls return the same case object for this instance.
    EXPECT_EQ(PrimeiraFalhaEmissao(GetParam().campos), GetParam().esperada);
}

// The last argument turns each case's nome into its test name, so every nome must be a unique
// identifier with no spaces.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ValidacaoEmissao,
    ::testing::Values(
        CasoValidacao{"Completo", completos(), QString()},
        CasoValidacao{"TudoVazioMostraOCliente", CamposEmissao{}, MsgSemPessoa},
        CasoValidacao{"SemCliente", com([](auto& c) { c.codigoPessoa.clear(); }), MsgSemPessoa},
        CasoValidacao{"ClienteEmBrancoPassa",
                      com([](auto& c) { c.codigoPessoa = QStringLiteral(" "); }), QString()},
        CasoValidacao{"SemTipo", com([](auto& c) { c.codigoTipo.clear(); }), MsgSemTipo},
        CasoValidacao{"SemTipoNemValor", com([](auto& c) {
                          // With both type and value missing, the type message wins, so the type
                          // is checked before the value.
                          c.codigoTipo.clear();
                          // The value check rejects zero as well as negatives.
                          c.valorTotal = 0;
                      }),
                      MsgSemTipo},
        CasoValidacao{"ValorZero", com([](auto& c) { c.valorTotal = 0; }), MsgSemValor},
        CasoValidacao{"ValorNegativo", com([](auto& c) { c.valorTotal = -5; }), MsgSemValor},
        CasoValidacao{"QuantidadeZero", com([](auto& c) { c.quantidade = 0; }), MsgSemQuantidade},
        CasoValidacao{"QuantidadeSemParcelaInteira", com([](auto& c) { c.quantidade = 0.5; }),
                      MsgSemQuantidade},
        CasoValidacao{"QuantidadeAcimaDoMaximo", com([](auto& c) { c.quantidade = 10000; }),
                      QStringLiteral("A quantidade de parcelas não pode passar de 9999.")},
        // Rounded instalments that would leave the last one (the remainder) at zero or below.
        CasoValidacao{"UmQuatroEmDezesseisDeixaAUltimaNegativa", com([](auto& c) {
                          // 1,04 / 16 = 0,065. If that rounds to 0,07, fifteen instalments already
                          // make 1,05 and the last would be -0,01.
                          c.valorTotal = 1.04;
                          c.quantidade = 16;
                      }),
                      MsgParcelaSemValor},
        CasoValidacao{"MilEmSeiscentosDeixaAUltimaNegativa", com([](auto& c) {
                          // 1000 / 600 = 1,666…, which rounds to 1,67. Then 599 × 1,67 = 1000,33,
                          // leaving -0,33 for the last.
                          c.valorTotal = 1000.0;
                          c.quantidade = 600;
                      }),
                      MsgParcelaSemValor},
        CasoValidacao{"DezEmNoveMilNovecentosENoventaENoveDaParcelasZeradas", com([](auto& c) {
                          // 10 / 9999 = 0,001, which rounds to 0,00, so every instalment but the
                          // last would carry no value.
                          c.valorTotal = 10.0;
                          c.quantidade = 9999;
                      }),
                      MsgParcelaSemValor},
        CasoValidacao{"UltimaDeUmCentavoPassa", com([](auto& c) {
                          // 1,01 / 2 = 0,505, which rounds to 0,51. The last takes the remaining
                          // 0,50, which is still positive, so the save is allowed.
                          c.valorTotal = 1.01;
                          c.quantidade = 2; // 0,51 + 0,50
                      }),
                      QString()},
        CasoValidacao{"CentavoPorParcelaPassa", com([](auto& c) {
                          // 99,99 / 9999 = 0,01 exactly. After 9998 instalments of 0,01, the last
                          // is also 0,01, the smallest amount that passes.
                          c.valorTotal = 99.99;
                          c.quantidade = 9999;
                      }),
                      QString()},
        // The promissory note writes the total out in words, up to 999 999,99.
        CasoValidacao{"MaiorValorPorExtensoPassa", com([](auto& c) { c.valorTotal = 999999.99; }),
                      QString()},
        CasoValidacao{"ValorQueNaoSeEscrevePorExtenso",
                      com([](auto& c) { c.valorTotal = 1000000.0; }), MsgValorAcimaDoMaximo},
        CasoValidacao{"SemVencimento", com([](auto& c) { c.primeiroVencimento = QDate(); }),
                      MsgSemVencimento},
        CasoValidacao{"QuantidadeAntesDoVencimento", com([](auto& c) {
                          // With both count and date missing, the count message wins, so the count
                          // is checked before the due date.
                          c.quantidade = 0;
                          c.primeiroVencimento = QDate();
                      }),
                      MsgSemQuantidade}),
    [](const ::testing::TestParamInfo<CasoValidacao>& info) { return info.param.nome; });

// ValidarEmissao throws ErroAplicacao carrying the same message PrimeiraFalhaEmissao would return.
// On all-empty fields that is the person message.
TEST(ValidacaoEmissaoErro, LancaAMensagem) {
    try {
        ValidarEmissao(CamposEmissao{});
        // FAIL is reached only when ValidarEmissao returns without throwing.
        FAIL();
    } catch (const ErroAplicacao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Selecione uma pessoa para o Carnê"));
    }
    // When every check passes, nothing is thrown.
    EXPECT_NO_THROW(ValidarEmissao(completos()));
}

// ---- statement texts ---------------------------------------------------------------------

TEST(TextosSql, ComoOSistemaOsEscreve) {
    // These statements are compared character for character, including the double space before
    // VALUES and WHERE. Any change in spacing or case breaks these expectations. GEN_ID with step
    // 1 advances the generator on every read.
    EXPECT_EQ(SqlGeradorCarne, "SELECT GEN_ID(CARNE_COD_CAR_GEN,1) AS COD FROM RDB$DATABASE");
    EXPECT_EQ(SqlInsereCarne,
              "INSERT INTO carne (cod_car, cod_pes, cod_tip_car, dsc_tip_car, vlr_tip_car, "
              "qtd_par, dat_prm_vct, vlr_par, obs, status)  VALUES (:cod_car, :cod_pes, "
              ":cod_tip_car, :dsc_tip_car, :vlr_tip_car, :qtd_par, :dat_prm_vct, :vlr_par, :obs, "
              ":status)");
    EXPECT_EQ(SqlInsereTitulo,
              "INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, dat_vct, num_par, status, "
              "num_doc)  VALUES (:cod_car, :vlr_tit, :dat_emi, :dat_vct, :num_par, :status, "
              ":num_doc)");
    // The type register and the type search form share the same list query. Both must change
    // together.
    const DefinicaoCadastro tipos = TFrmCadastroTipoCarne::definicaoTipoCarne();
    EXPECT_EQ(tipos.sqlLista, "SELECT * FROM tipo_carne ORDER BY dsc_tip_car");
    EXPECT_EQ(tipos.sqlAbrir, "SELECT * FROM tipo_carne WHERE cod_tip_car =:cod_tip_car");
    EXPECT_EQ(tipos.sqlInserir,
              "INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par, obs, dat_pri_vct) "
              "VALUES (:dsc_tip_car, :vlr_tip_car, :qtd_par, :obs, :dat_pri_vct)");
    EXPECT_EQ(tipos.sqlAlterar,
              "UPDATE tipo_carne SET dsc_tip_car =:dsc_tip_car, vlr_tip_car =:vlr_tip_car, "
              "qtd_par =:qtd_par, obs =:obs, dat_pri_vct =:dat_pri_vct  WHERE cod_tip_car "
              "=:cod_tip_car");
    EXPECT_EQ(tipos.sqlExcluir, "DELETE FROM tipo_carne WHERE cod_tip_car =:cod_tip_car");
    EXPECT_EQ(TFrmPesquisaTipoCarne::sqlLista(), "SELECT * FROM tipo_carne ORDER BY dsc_tip_car");
}

// ---- text to integer -------------------------------------------------------------------

TEST(ConversaoTexto, InteirosAceitos) {
    // Surrounding spaces are trimmed and a leading minus sign is accepted.
    EXPECT_EQ(InteiroDoTexto(QStringLiteral("12")), 12);
    EXPECT_EQ(InteiroDoTexto(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(InteiroDoTexto(QStringLiteral("-3")), -3);
    EXPECT_EQ(InteiroDoTexto(QStringLiteral("0")), 0);
}

TEST(ConversaoTexto, TextosRecusadosComAMensagem) {
    // Empty text, letters, a decimal comma, trailing letters and a number too large for the
    // accepted range are all rejected. The message quotes the text exactly as typed.
    for (const char* texto : {"", "ABC", "1,5", "12A", "99999999999"}) {
        try {
            InteiroDoTexto(QString::fromLatin1(texto));
            ADD_FAILURE() << "aceitou '" << texto << "'";
        } catch (const ErroAplicacao& e) {
            EXPECT_EQ(
                e.mensagem(),
                QStringLiteral("'%1' não é um valor inteiro válido").arg(QLatin1String(texto)));
        }
    }
}

// ---- instalment list -------------------------------------------------------------------

QList<ParcelaGerada> cemEmTres() {
    // Total 100,00 in 3 instalments, first due 10/01/2019, issued 05/01/2019. The values come out
    // as 33,33, 33,33 and 33,34.
    return GerarListaParcelas(100.0, 3, QDate(2019, 1, 10), QDate(2019, 1, 5));
}

TEST(ListaParcelas, MostraRotuloValorEVencimento) {
    // Rows are the instalments. Columns are label, value and due date.
    TListaParcelas lista;
    lista.definir(cemEmTres());
    ASSERT_EQ(lista.rowCount(), 3);
    ASSERT_EQ(lista.columnCount(), 3);
    EXPECT_EQ(lista.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Parcela");
    EXPECT_EQ(lista.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Valor");
    EXPECT_EQ(lista.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Vencimento");
    EXPECT_EQ(lista.index(2, 0).data().toString(), "3/3");
    EXPECT_EQ(lista.index(2, 1).data().toString(), QStringLiteral("R$ 33,34"));
    EXPECT_EQ(lista.index(1, 2).data().toString(), "10/02/2019");
    EXPECT_DOUBLE_EQ(lista.index(0, 1).data(Qt::EditRole).toDouble(), 33.33);
}

TEST(ListaParcelas, SoValorEVencimentoSaoEditaveis) {
    TListaParcelas lista;
    lista.definir(cemEmTres());
    // The label column is read-only. A setData on it returns false and leaves the label untouched.
    EXPECT_FALSE(lista.flags(lista.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(lista.flags(lista.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(lista.flags(lista.index(0, 2)) & Qt::ItemIsEditable);

    EXPECT_FALSE(lista.setData(lista.index(0, 0), QStringLiteral("9/9")));
    EXPECT_TRUE(lista.setData(lista.index(1, 1), 40.5));
    EXPECT_TRUE(lista.setData(lista.index(2, 2), QDate(2019, 4, 1)));
    EXPECT_EQ(lista.parcelas()[0].num_par, "1/3");
    EXPECT_DOUBLE_EQ(lista.parcelas()[1].vlr_par, 40.5);
    EXPECT_EQ(lista.parcelas()[2].dat_vct, QDate(2019, 4, 1));
    // Nothing else of the records moves.
    EXPECT_EQ(lista.parcelas()[1].num_doc, 2);
    EXPECT_EQ(lista.parcelas()[2].dat_emi, QDate(2019, 1, 5));
}

TEST(ListaParcelas, RecusaVencimentoVazioEValorQueNaoENumero) {
    TListaParcelas lista;
    lista.definir(cemEmTres());
    // An invalid date, non-numeric text and infinity are all refused. The assertions below show
    // the refused records keep their generated values.
    EXPECT_FALSE(lista.setData(lista.index(0, 2), QDate()));
    EXPECT_FALSE(lista.setData(lista.index(0, 1), QStringLiteral("abc")));
    EXPECT_FALSE(lista.setData(lista.index(0, 1), std::numeric_limits<double>::infinity()));
    EXPECT_EQ(lista.parcelas()[0].dat_vct, QDate(2019, 1, 10));
    EXPECT_DOUBLE_EQ(lista.parcelas()[0].vlr_par, 33.33);
}

TEST(ListaParcelas, LimparEsvazia) {
    TListaParcelas lista;
    lista.definir(cemEmTres());
    // limpar empties both the record list and the model rows.
    lista.limpar();
    EXPECT_EQ(lista.recordCount(), 0);
    EXPECT_EQ(lista.rowCount(), 0);
}

// ---- save ------------------------------------------------------------------------------

class GravacaoCarne : public ::testing::Test {
protected:
    // A person and a carnê type are inserted so the save has existing keys to refer to. The newest
    // keys are read back with MAX. obs carries a CRLF to show line breaks survive the round trip.
    void SetUp() override {
        banco.executar(
            QStringLiteral("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('MARIA DA SILVA', 'S')"));
        banco.executar(QStringLiteral(
            "INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) VALUES ('CURSO', 100, 3)"));
        // MAX assumes the row just inserted has the highest key in the table.
        carne.cod_pes = banco.valor(QStringLiteral("SELECT MAX(cod_pes) FROM pessoa")).toInt();
        carne.cod_tip_car =
            banco.valor(QStringLiteral("SELECT MAX(cod_tip_car) FROM tipo_carne")).toInt();
        carne.dsc_tip_car = QStringLiteral("CURSO");
        carne.vlr_tip_car = 100.0;
        carne.qtd_par = 3;
        carne.dat_prm_vct = QDate(2019, 1, 10);
        // 33,33 is the computed instalment for 100,00 in 3.
        carne.vlr_par = 33.33;
        carne.obs = QStringLiteral("LINHA 1\r\nLINHA 2");
    }

    // The table name is pasted into the SQL text, so only fixed literal names are passed.
    int contar(const char* tabela) {
        return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)))
            .toInt();
    }

    // The counts in these tests assume carne and tituloreceber hold no rows when each test starts.
    BancoTeste banco;
    NovoCarne carne;
};

TEST_F(GravacaoCarne, GravaOCarneEUmTituloPorParcelaNaOrdem) {
    // GravarCarne returns the key it drew from the generator. GEN_ID with step 0 reads the current
    // value without advancing it, so the two must match.
    const int chave = GravarCarne(banco.dm(), carne, cemEmTres());
    EXPECT_EQ(chave, banco.valor("SELECT GEN_ID(CARNE_COD_CAR_GEN, 0) FROM RDB$DATABASE").toInt());

    TQuery q(banco.dm().IBDataBase);
    q.setSQL(QStringLiteral("SELECT * FROM carne WHERE cod_car =:c"));
    q.setInteger(QStringLiteral("c"), chave);
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.asInteger("cod_pes"), carne.cod_pes);
    EXPECT_EQ(q.asInteger("cod_tip_car"), carne.cod_tip_car);
    EXPECT_EQ(q.asString("dsc_tip_car"), "CURSO");
    EXPECT_DOUBLE_EQ(q.asDouble("vlr_tip_car"), 100.0);
    EXPECT_EQ(q.asInteger("qtd_par"), 3);
    EXPECT_EQ(q.asDate("dat_prm_vct"), QDate(2019, 1, 10));
    EXPECT_DOUBLE_EQ(q.asDouble("vlr_par"), 33.33);
    EXPECT_EQ(q.asString("obs"), QStringLiteral("LINHA 1\r\nLINHA 2"));
    EXPECT_EQ(q.asString("status"), "EM ABERTO");
    // dat_ger is filled with the current date during the save, although SetUp never sets it.
    EXPECT_EQ(q.asDate("dat_ger"), QDate::currentDate());

    q.setSQL(QStringLiteral("SELECT * FROM tituloreceber WHERE cod_car =:c ORDER BY cod_tit"));
    q.setInteger(QStringLiteral("c"), chave);
    q.open();
    const char* rotulos[] = {"1/3", "2/3", "3/3"};
    const double valores[] = {33.33, 33.33, 33.34};
    // Titles come back in cod_tit order, which matches the list order. Each gets its label, the
    // document number k+1, the list's value and date, status EM ABERTO and nothing paid.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.asString("num_par"), QLatin1String(rotulos[k]));
        EXPECT_EQ(q.asInteger("num_doc"), k + 1);
        EXPECT_NEAR(q.asDouble("vlr_tit"), valores[k], 1e-9);
        EXPECT_EQ(q.asDate("dat_vct"), QDate(2019, 1 + k, 10));
        EXPECT_EQ(q.asDate("dat_emi"), QDate(2019, 1, 5));
        EXPECT_EQ(q.asString("status"), "EM ABERTO");
        EXPECT_DOUBLE_EQ(q.asDouble("vlr_pag"), 0.0);
        q.next();
    }
    EXPECT_TRUE(q.eof());
    // No transaction is left open after a successful save.
    EXPECT_FALSE(banco.dm().IBDataBase.emTransacao());
}

TEST_F(GravacaoCarne, DoisCarnesRecebemChavesSeguidas) {
    const int primeira = GravarCarne(banco.dm(), carne, cemEmTres());
    const int segunda = GravarCarne(banco.dm(), carne, cemEmTres());
    // Each save draws exactly one generator value, so back-to-back carnês get consecutive keys.
    EXPECT_EQ(segunda, primeira + 1);
    EXPECT_EQ(contar("carne"), 2);
    EXPECT_EQ(contar("tituloreceber"), 6);
}

// Each case fails at a different point of the save. The first two fail on the carnê row itself;
// the third fails after two titles are already written. In every case the save must leave neither
// carnê nor titles behind and close the transaction.
TEST_F(GravacaoCarne, FalhaNoMeioNaoDeixaNada) {
    struct Caso {
        const char* nome;
        std::function<void(NovoCarne&, QList<ParcelaGerada>&)> estragar;
    };
    const Caso casos[] = {
        {"tipo recusado pelo banco", [](NovoCarne& c, auto&) { c.cod_tip_car = 424242; }},
        {"cliente recusado pelo banco", [](NovoCarne& c, auto&) { c.cod_pes = 424242; }},
        // The third instalment's label does not fit its column: two rows are already written.
        {"terceira parcela recusada",
         [](NovoCarne&, QList<ParcelaGerada>& p) { p[2].num_par = QString(60, QLatin1Char('X')); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Copies are made so each case starts from the valid carnê and list, and the spoiling of
        // one case does not carry into the next.
        NovoCarne c = carne;
        QList<ParcelaGerada> parcelas = cemEmTres();
        caso.estragar(c, parcelas);
        try {
            GravarCarne(banco.dm(), c, parcelas);
            ADD_FAILURE() << "gravou";
        } catch (const ErroAplicacao& e) {
            // A database failure reaches the caller as ErroAplicacao with a non-empty message.
            EXPECT_FALSE(e.mensagem().isEmpty());
        }
        EXPECT_EQ(contar("carne"), 0);
        EXPECT_EQ(contar("tituloreceber"), 0);
        EXPECT_FALSE(banco.dm().IBDataBase.emTransacao());
    }
    // The connection is usable afterwards and the next carnê is stored whole.
    EXPECT_GT(GravarCarne(banco.dm(), carne, cemEmTres()), 0);
    EXPECT_EQ(contar("tituloreceber"), 3);
}

// Values and dates edited in the list are stored as they are, not recomputed from the total.
TEST_F(GravacaoCarne, ValoresEDatasDaListaComoEstao) {
    QList<ParcelaGerada> parcelas = cemEmTres();
    parcelas[1].vlr_par = 50.0;
    parcelas[2].dat_vct = QDate(2019, 12, 24);
    const int chave = GravarCarne(banco.dm(), carne, parcelas);
    EXPECT_DOUBLE_EQ(banco
                         .valor(QStringLiteral("SELECT vlr_tit FROM tituloreceber WHERE "
                                               "cod_car = %1 AND num_doc = 2")
                                    .arg(chave))
                         .toDouble(),
                     50.0);
    EXPECT_EQ(banco
                  .valor(QStringLiteral("SELECT dat_vct FROM tituloreceber WHERE cod_car = %1 "
                                        "AND num_doc = 3")
                             .arg(chave))
                  .toDate(),
              QDate(2019, 12, 24));
    // The carnê row keeps the total and the computed instalment value.
    EXPECT_DOUBLE_EQ(
        banco.valor(QStringLiteral("SELECT vlr_par FROM carne WHERE cod_car = %1").arg(chave))
            .toDouble(),
        33.33);
}

} // namespace
