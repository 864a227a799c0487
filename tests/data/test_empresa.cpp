// The company row: the charging-rate rule, and the row read and written back on a real database.
#include "BancoTeste.h"
#include "Empresa.h"

#include <gtest/gtest.h>

namespace {

struct CasoTaxa {
    double valor;
    const char* tipo;
    double valorFace;
    double fator;
    double sobre;
};

TEST(TaxaCobranca, ReaisOuPercentualDoValorDeFaceEDesligadaAteZero) {
    const CasoTaxa casos[] = {
        {0.5, "R$", 100.00, 0.5, 0.5},  // an amount does not depend on the face value
        {2, "%", 100.00, 0.02, 2.00},   // a percentage of the face value
        {2, "%", 33.33, 0.02, 0.6666},  //
        {1.5, "", 200.00, 0.015, 3.00}, // no type counts as a percentage
        {3, "r$", 10.00, 0.03, 0.30},   // only "R$" exactly is an amount
        {0, "R$", 100.00, 0, 0},        // 0 is off
        {-1, "R$", 100.00, 0, 0},       // below 0 too, whatever the type
        {-2, "%", 100.00, 0, 0},        //
        {0.001, "%", 100.00, 0.00001, 0.001},
    };
    for (const CasoTaxa& c : casos) {
        const TaxaCobranca taxa{c.valor, QString::fromUtf8(c.tipo)};
        SCOPED_TRACE(std::to_string(c.valor) + " " + c.tipo);
        EXPECT_EQ(taxa.ativa(), c.valor > 0);
        EXPECT_DOUBLE_EQ(taxa.fator(), c.fator);
        EXPECT_DOUBLE_EQ(taxa.sobre(c.valorFace), c.sobre);
    }
}

TEST(LinhaEmpresa, GravadaELidaDeVoltaColunaPorColuna) {
    BancoTeste banco;
    DadosEmpresa d;
    d.flgTipMat = "F";
    d.numDoc = "123.456.789-09";
    d.numIe = "ISENTO";
    d.nomEmp = "Loja d'Ana";
    d.nomFan = "ANA";
    d.numCep = "01.310-100";
    d.dscEnd = "AV. PAULISTA, 1000";
    d.dscBai = "BELA VISTA";
    d.dscCid = "SÃO PAULO";
    d.dscUf = "SP";
    d.email = "ANA@LOJA.COM.BR";
    d.numTel = "(11)3333-4444";
    d.site = "WWW.LOJA.COM.BR";
    d.numCel = "(11)9999-8888";
    d.foto = QByteArray("\xFF\xD8\xFF\x00 bytes", 10);
    d.taxas = {{0.5, "R$"}, {2, "%"}, {0.33, ""}};
    d.dscLocPagto = "EM QUALQUER AGÊNCIA";
    d.dscChvPix = "11222333000181";
    GravarEmpresa(banco.dm().QryDados, d);
    EXPECT_FALSE(banco.dm().QryDados.isOpen());

    const DadosEmpresa lida = LerEmpresa(banco.dm().QryDados);
    EXPECT_FALSE(banco.dm().QryDados.isOpen());
    const auto campos = [](const DadosEmpresa& e) {
        return QStringList{e.flgTipMat, e.numDoc, e.numIe,       e.nomEmp,   e.nomFan, e.numCep,
                           e.dscEnd,    e.dscBai, e.dscCid,      e.dscUf,    e.email,  e.numTel,
                           e.site,      e.numCel, e.dscLocPagto, e.dscChvPix};
    };
    EXPECT_EQ(campos(lida), campos(d));
    EXPECT_EQ(lida.foto, d.foto);
    for (const auto membro :
         {&TaxasEmpresa::desconto, &TaxasEmpresa::multa, &TaxasEmpresa::juros}) {
        EXPECT_DOUBLE_EQ((lida.taxas.*membro).valor, (d.taxas.*membro).valor);
        EXPECT_EQ((lida.taxas.*membro).tipo, (d.taxas.*membro).tipo);
    }

    // No logo and no Pix key are stored as null, and a table without its row reads as empty
    // data.
    d.foto.clear();
    d.dscChvPix.clear();
    GravarEmpresa(banco.dm().QryDados, d);
    EXPECT_TRUE(banco.valor("SELECT foto FROM empresa").isNull());
    EXPECT_TRUE(banco.valor("SELECT dsc_chv_pix FROM empresa").isNull());
    banco.executar("DELETE FROM empresa");
    const DadosEmpresa vazia = LerEmpresa(banco.dm().QryDados);
    EXPECT_TRUE(vazia.nomEmp.isEmpty());
    EXPECT_FALSE(vazia.taxas.multa.ativa());
}

// A database from before the Pix key (the column comes with the upgrade at login) reads as a
// company without a key.
TEST(LinhaEmpresa, BancoSemColunaDaChavePixLeSemChave) {
    BancoTeste banco;
    banco.executar("UPDATE empresa SET dsc_chv_pix = '11222333000181'");
    banco.executar("ALTER TABLE empresa DROP dsc_chv_pix");
    const DadosEmpresa d = LerEmpresa(banco.dm().QryDados);
    EXPECT_FALSE(d.nomEmp.isEmpty());
    EXPECT_TRUE(d.dscChvPix.isEmpty());
}

TEST(LinhaEmpresa, FalhaNaLeituraDeixaAConsultaFechada) {
    BancoTeste banco;
    banco.executar("ALTER TABLE empresa DROP tip_jur");
    EXPECT_ANY_THROW(LerEmpresa(banco.dm().QryDados));
    EXPECT_FALSE(banco.dm().QryDados.isOpen());
}

} // namespace
