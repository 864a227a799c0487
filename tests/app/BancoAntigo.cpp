/*
 * Reshapes a fresh test database into the layout of earlier releases, and reads the Firebird
 * catalogue so tests can check columns, table formats and column lengths. envelhecerBanco drops
 * the optional columns that FormaBancoAntigo asks for, rebuilds the password column at 20
 * characters, stores a clear-text password and one client with one carnê and one instalment, then
 * reopens the connection. Each of the other three functions runs one catalogue query through
 * BancoTeste::valor and turns the single value into an int.
 */
#include "BancoAntigo.h"

void envelhecerBanco(BancoTeste& banco, FormaBancoAntigo forma) {
    if (forma.semForma)
        banco.executar(QStringLiteral("ALTER TABLE TITULORECEBER DROP FORMA"));
    if (forma.semObservacao)
        banco.executar(QStringLiteral("ALTER TABLE PESSOA DROP DSC_OBS"));
    if (forma.semChavePix)
        banco.executar(QStringLiteral("ALTER TABLE EMPRESA DROP DSC_CHV_PIX"));
    // Firebird does not shrink a column: rebuild it short, as the old releases had it.
    banco.executar(QStringLiteral("ALTER TABLE USUARIO ADD SENHA_ANTIGA %1(20)")
                       .arg(forma.senhaChar ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR")));
    // The wide SENHA goes only after the short column exists; the rename then gives the short
    // column the old name.
    banco.executar(QStringLiteral("ALTER TABLE USUARIO DROP SENHA"));
    banco.executar(QStringLiteral("ALTER TABLE USUARIO ALTER COLUMN SENHA_ANTIGA TO SENHA"));
    // The added column starts NULL on every row, so only ADMIN gets a clear-text password back;
    // any other user is left without one.
    banco.executar(QStringLiteral("UPDATE usuario SET senha = 'SENHA' WHERE login = 'ADMIN'"));

    banco.executar(
        QStringLiteral("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('CLIENTE ANTIGO', 'S')"));
    banco.executar(QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) "
                                  "VALUES ('MENSAL', 100, 1)"));
    // MAX picks the highest client and carnê type codes, which are the rows just inserted; cod_car
    // is fixed at 1 so the instalment below can refer to it.
    banco.executar(QStringLiteral(
        "INSERT INTO carne (cod_car, cod_pes, cod_tip_car, qtd_par, vlr_par, status) "
        "SELECT 1, MAX(p.cod_pes), MAX(t.cod_tip_car), 1, 100, 'EM ABERTO' "
        "FROM pessoa p, tipo_carne t"));
    // The only instalment of carnê 1: number '1/1', status 'EM ABERTO', due today.
    banco.executar(QStringLiteral(
        "INSERT INTO tituloreceber (cod_car, vlr_tit, dat_vct, num_par, status, num_doc) "
        "VALUES (1, 100, CURRENT_DATE, '1/1', 'EM ABERTO', 1)"));

    banco.dm().IBDataBase.fechar();
    banco.dm().IBDataBase.abrir();
}

// Catalogue names are stored in upper case, so callers pass them that way; the names go into the
// SQL text as they are.
bool colunaExiste(BancoTeste& banco, const QString& tabela, const QString& coluna) {
    return banco
               .valor(QStringLiteral("SELECT COUNT(*) FROM rdb$relation_fields WHERE "
                                     "rdb$relation_name = '%1' AND rdb$field_name = '%2'")
                          .arg(tabela, coluna))
               .toInt() == 1;
}

// Tests read this number before and after an upgrade: an unchanged value means no ALTER reached
// the table.
int formatoTabela(BancoTeste& banco, const QString& tabela) {
    return banco
        .valor(QStringLiteral("SELECT rdb$format FROM rdb$relations WHERE rdb$relation_name = '%1'")
                   .arg(tabela))
        .toInt();
}

// The length lives on the column's domain, reached through rdb$field_source; rdb$character_length
// counts characters, not bytes, so a UTF8 column declared as 50 reads 50.
int tamanhoColuna(BancoTeste& banco, const QString& tabela, const QString& coluna) {
    return banco
        .valor(QStringLiteral("SELECT f.rdb$character_length FROM rdb$relation_fields rf "
                              "JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source "
                              "WHERE rf.rdb$relation_name = '%1' AND rf.rdb$field_name = '%2'")
                   .arg(tabela, coluna))
        .toInt();
}
