/*
 * Produces the statements that build a new database, in the order they must run. The tables come
 * first, each after the tables its REFERENCES name: PESSOA after TABELA and BANCO, CARNE after
 * PESSOA and TIPO_CARNE, and TITULORECEBER after CARNE. Next come one generator and one
 * before-insert key trigger per keyed table, then CARNE's generator alone, and last an index on
 * due dates.
 */
#include "Esquema.h"

namespace {

// A before-insert trigger that takes the key from its generator when the program sends none.
QString gatilhoDeChave(const QString& tabela, const QString& coluna, const QString& gerador) {
    // For TABELA, COD_TAB and TABELA_COD_TAB_GEN this gives the trigger TABELA_BI, which sets
    // NEW.COD_TAB = GEN_ID(TABELA_COD_TAB_GEN, 1) only when the insert left the key NULL. An
    // insert that supplies its own key keeps it, and that insert does not advance the generator.
    // The trigger name is the table name plus _BI, so this helper can give each table only one
    // such trigger.
    return QStringLiteral("CREATE TRIGGER %1_BI FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS "
                          "BEGIN IF (NEW.%2 IS NULL) THEN NEW.%2 = GEN_ID(%3, 1); END")
        .arg(tabela, coluna, gerador);
}

} // namespace

// Each call builds a new list.
QStringList instrucoesEsquema() {
    QStringList ddl;
    // EMPRESA has no primary key because its single row is read and updated without a filter. Its
    // rate values default to 0, so a row inserted without them has every rate off (ativa() needs
    // valor > 0).
    ddl << QStringLiteral("CREATE TABLE TABELA ("
                          " COD_TAB INTEGER NOT NULL PRIMARY KEY,"
                          " NOM_TAB VARCHAR(30),"
                          " DSC_TAB VARCHAR(60))")
        << QStringLiteral("CREATE TABLE BANCO ("
                          " COD_BAN INTEGER NOT NULL PRIMARY KEY,"
                          " DSC_BAN VARCHAR(100))")
        << QStringLiteral("CREATE TABLE PESSOA ("
                          " COD_PES INTEGER NOT NULL PRIMARY KEY,"
                          " FLG_TIP_MAT VARCHAR(1),"
                          " NOM_PES VARCHAR(60),"
                          " NOM_FAN VARCHAR(60),"
                          " NUM_DOC VARCHAR(20),"
                          " NUM_RG_IE VARCHAR(30),"
                          " COD_TAB_ATV INTEGER REFERENCES TABELA (COD_TAB),"
                          " DAT_NAS_FUN DATE,"
                          " CEP VARCHAR(10),"
                          " DSC_END VARCHAR(60),"
                          " DSC_BAI VARCHAR(60),"
                          " DSC_CID VARCHAR(60),"
                          " DSC_UF VARCHAR(2),"
                          " CEP_COB VARCHAR(10),"
                          " DSC_END_COB VARCHAR(60),"
                          " DSC_BAI_COB VARCHAR(60),"
                          " DSC_CID_COB VARCHAR(60),"
                          " DSC_UF_COB VARCHAR(2),"
                          " DAT_CAD DATE,"
                          " VLR_LIM_CDT NUMERIC(18,4),"
                          " NUM_CTA VARCHAR(20),"
                          " NUM_AGE VARCHAR(20),"
                          " COD_BAN INTEGER REFERENCES BANCO (COD_BAN),"
                          " NOM_TIT_CTA VARCHAR(60),"
                          " FLG_ATV VARCHAR(1),"
                          " COD_TAB_MOT_BLQ INTEGER REFERENCES TABELA (COD_TAB),"
                          " COD_TAB_TIP_PES INTEGER REFERENCES TABELA (COD_TAB),"
                          " DSC_OBS VARCHAR(1000))")
        << QStringLiteral("CREATE TABLE TELEFONE ("
                          " COD_TEL INTEGER NOT NULL PRIMARY KEY,"
                          " NUM_TEL VARCHAR(15),"
                          " NOM_CTT VARCHAR(60),"
                          " COD_PES INTEGER REFERENCES PESSOA (COD_PES))")
        << QStringLiteral("CREATE TABLE COMUNICACAO ("
                          " COD_COM INTEGER NOT NULL PRIMARY KEY,"
                          " DSC_COM VARCHAR(100),"
                          " DSC_TIP_COM VARCHAR(20),"
                          " COD_PES INTEGER REFERENCES PESSOA (COD_PES))")
        << QStringLiteral("CREATE TABLE USUARIO ("
                          " COD_USU INTEGER NOT NULL PRIMARY KEY,"
                          " NOM_USU VARCHAR(60),"
                          " LOGIN VARCHAR(20),"
                          " SENHA VARCHAR(128),"
                          " NUM_CPF VARCHAR(14),"
                          " NUM_TEL VARCHAR(14),"
                          " FLG_ATV VARCHAR(1),"
                          " COD_TAB_CAR INTEGER REFERENCES TABELA (COD_TAB))")
        << QStringLiteral("CREATE TABLE EMPRESA ("
                          " FLG_TIP_MAT VARCHAR(1),"
                          " NUM_DOC VARCHAR(20),"
                          " NUM_IE VARCHAR(20),"
                          " NOM_EMP VARCHAR(60),"
                          " NOM_FAN VARCHAR(60),"
                          " NUM_CEP VARCHAR(10),"
                          " DSC_END VARCHAR(60),"
                          " DSC_BAI VARCHAR(60),"
                          " DSC_CID VARCHAR(60),"
                          " DSC_UF VARCHAR(2),"
                          " EMAIL VARCHAR(255),"
                          " SITE VARCHAR(255),"
                          " NUM_TEL VARCHAR(14),"
                          " NUM_CEL VARCHAR(15),"
                          " FOTO BLOB SUB_TYPE 0,"
                          " VLR_DSC DOUBLE PRECISION DEFAULT 0,"
                          " TIP_DSC VARCHAR(2),"
                          " VLR_MUL DOUBLE PRECISION DEFAULT 0,"
                          " TIP_MUL VARCHAR(2),"
                          " VLR_JUR DOUBLE PRECISION DEFAULT 0,"
                          " TIP_JUR VARCHAR(2),"
                          " DSC_LOC_PAGTO VARCHAR(100),"
                          " DSC_CHV_PIX VARCHAR(77))")
        << QStringLiteral("CREATE TABLE TIPO_CARNE ("
                          " COD_TIP_CAR INTEGER NOT NULL PRIMARY KEY,"
                          " DSC_TIP_CAR VARCHAR(60),"
                          " VLR_TIP_CAR DOUBLE PRECISION,"
                          " QTD_PAR INTEGER,"
                          " OBS VARCHAR(1000),"
                          " DAT_PRI_VCT DATE)")
        << QStringLiteral("CREATE TABLE CARNE ("
                          " COD_CAR INTEGER NOT NULL PRIMARY KEY,"
                          " COD_PES INTEGER REFERENCES PESSOA (COD_PES),"
                          " COD_TIP_CAR INTEGER REFERENCES TIPO_CARNE (COD_TIP_CAR),"
                          " DSC_TIP_CAR VARCHAR(60),"
                          " VLR_TIP_CAR DOUBLE PRECISION,"
                          " QTD_PAR INTEGER,"
                          " DAT_PRM_VCT DATE,"
                          " VLR_PAR DOUBLE PRECISION,"
                          " OBS VARCHAR(1000),"
                          " STATUS VARCHAR(10),"
                          " DAT_GER DATE DEFAULT CURRENT_DATE)")
        << QStringLiteral("CREATE TABLE TITULORECEBER ("
                          " COD_TIT INTEGER NOT NULL PRIMARY KEY,"
                          " COD_CAR INTEGER REFERENCES CARNE (COD_CAR),"
                          " VLR_TIT DOUBLE PRECISION,"
                          " DAT_EMI DATE,"
                          " DAT_VCT DATE,"
                          " NUM_PAR VARCHAR(40),"
                          " STATUS VARCHAR(10),"
                          " NUM_DOC INTEGER,"
                          " VLR_DSC DOUBLE PRECISION DEFAULT 0,"
                          " VLR_MUL DOUBLE PRECISION DEFAULT 0,"
                          " VLR_JUR DOUBLE PRECISION DEFAULT 0,"
                          " DAT_PAG DATE,"
                          " VLR_PAG DOUBLE PRECISION DEFAULT 0,"
                          " FORMA VARCHAR(50))");

    // Plain const char* lets the table below be a simple array; the names go through QLatin1String
    // when formatted, so they must stay ASCII.
    struct Chave {
        const char* tabela;
        const char* coluna;
        const char* gerador;
    };
    // CARNE's key is read from its generator by the program before the insert: no trigger.
    const Chave chaves[] = {
        {"TABELA", "COD_TAB", "TABELA_COD_TAB_GEN"},
        {"BANCO", "COD_BAN", "BANCO_COD_BAN_GEN"},
        {"PESSOA", "COD_PES", "PESSOA_COD_PES_GEN"},
        {"TELEFONE", "COD_TEL", "TELEFONE_COD_TEL_GEN"},
        {"COMUNICACAO", "COD_COM", "COMUNICACAO_COD_COM_GEN"},
        {"USUARIO", "COD_USU", "USUARIO_COD_USU_GEN"},
        {"TIPO_CARNE", "COD_TIP_CAR", "TIPO_CARNE_COD_TIP_CAR_GEN"},
        {"TITULORECEBER", "COD_TIT", "TITULORECEBER_COD_TIT_GEN"},
    };
    // The generator is added before its trigger because the trigger body names it in GEN_ID.
    for (const Chave& c : chaves) {
        ddl << QStringLiteral("CREATE GENERATOR %1").arg(QLatin1String(c.gerador));
        ddl << gatilhoDeChave(QLatin1String(c.tabela), QLatin1String(c.coluna),
                              QLatin1String(c.gerador));
    }
    // With no trigger on CARNE, an insert that sends no COD_CAR leaves it NULL and is refused by
    // its NOT NULL primary key.
    ddl << QStringLiteral("CREATE GENERATOR CARNE_COD_CAR_GEN");
    // Lists look rows up by these columns; the indexes the lists read in order are made by
    // criarIndicesAusentes (IndicesListas). The instalment status takes three values: an index on
    // it would not narrow a search, and since index statistics are taken while the tables are
    // still empty the optimizer would trust it anyway, scanning every open instalment of the shop
    // for each carnê whose pending amount the manager lists (the foreign key on cod_car serves).
    ddl << QStringLiteral("CREATE INDEX IDX_TITULORECEBER_DAT_VCT ON TITULORECEBER (DAT_VCT)");
    // The caller receives the tables, generators, triggers and index in creation order.
    return ddl;
}
