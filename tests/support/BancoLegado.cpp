/*
 * Builds databases shaped like those the older program left behind. Every write goes through
 * executarSemConjunto, whose attachment has no connection character set, so text bytes reach the
 * database unconverted. Each call attaches, runs one statement, commits or rolls back, and
 * detaches. BancoProgramaAntigo creates the file, schema and seed rows this way before opening the
 * data module, while colunasDeTamanhoFixo reshapes an already open test database. bytesGuardados
 * reads stored text back byte by byte.
 */
#include "BancoLegado.h"

#include "Esquema.h"

#include <QRegularExpression>
#include <stdexcept>

#include "StatusFirebird.h"

namespace {

// One statement on an attachment with no character set (isc_dpb_lc_ctype absent): the older
// program's way. CREATE DATABASE runs without an attachment.
void executarSemConjunto(const QString& arquivo, const QByteArray& sql, bool criar = false) {
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (!criar) {
        const QByteArray caminho = arquivo.toLocal8Bit();
        // This database parameter block holds the version tag and then the user name item, with
        // length byte 6 and six letters; no lc_ctype item follows.
        const char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A'};
        if (isc_attach_database(status, 0, caminho.constData(), &db, sizeof dpb, dpb))
            throw std::runtime_error(textoStatusFirebird(status).toStdString());
        if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr))
            throw std::runtime_error(textoStatusFirebird(status).toStdString());
    }
    const bool falhou =
        isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr);
    // The error text is taken now because the rollback and detach below write into the same status
    // array.
    const QString erro = falhou ? textoStatusFirebird(status) : QString();
    // Only a successful statement is committed, so a failing one leaves nothing behind.
    if (tr)
        falhou ? isc_rollback_transaction(status, &tr) : isc_commit_transaction(status, &tr);
    if (db)
        isc_detach_database(status, &db);
    if (falhou)
        throw std::runtime_error(erro.toStdString() + " in " + sql.toStdString());
}

} // namespace

void colunasDeTamanhoFixo(BancoTeste& banco) {
    const struct {
        const char* tabela;
        const char* coluna;
        int tamanho;
    } colunas[] = {
        {"PESSOA", "FLG_ATV", 1},        {"PESSOA", "FLG_TIP_MAT", 1},
        {"USUARIO", "FLG_ATV", 1},       {"EMPRESA", "FLG_TIP_MAT", 1},
        {"EMPRESA", "TIP_DSC", 2},       {"EMPRESA", "TIP_MUL", 2},
        {"EMPRESA", "TIP_JUR", 2},       {"CARNE", "STATUS", 10},
        {"TITULORECEBER", "STATUS", 10},
    };
    for (const auto& c : colunas) {
        const QString t = QLatin1String(c.tabela);
        const QString col = QLatin1String(c.coluna);
        // For PESSOA.FLG_ATV, FLG_ATV_FIXO CHAR(1) is added and filled from FLG_ATV. FLG_ATV is
        // then dropped, and the new column takes its name. The drop must come before the rename,
        // because the rename needs the name free.
        banco.executar(
            QStringLiteral("ALTER TABLE %1 ADD %2_FIXO CHAR(%3)").arg(t, col).arg(c.tamanho));
        banco.executar(QStringLiteral("UPDATE %1 SET %2_FIXO = %2").arg(t, col));
        banco.executar(QStringLiteral("ALTER TABLE %1 DROP %2").arg(t, col));
        banco.executar(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2_FIXO TO %2").arg(t, col));
    }
    // Reopening gives the data module a fresh connection made after the tables changed.
    banco.dm().IBDataBase.fechar();
    banco.dm().IBDataBase.abrir();
}

// m_pasta is declared before m_arquivo, so the temporary folder exists before its path is used
// here.
BancoProgramaAntigo::BancoProgramaAntigo(const QString& conjunto)
    : m_arquivo(m_pasta.filePath(QStringLiteral("Antigo.fdb"))) {
    QString literal = m_arquivo;
    // Quotes are doubled inside the SQL literal, so a path containing O'X becomes O''X.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    executarSemConjunto(m_arquivo,
                        QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PAGE_SIZE 8192 "
                                       "DEFAULT CHARACTER SET %2")
                            .arg(literal, conjunto)
                            .toLocal8Bit(),
                        true);
    for (const QString& instrucao : instrucoesEsquema())
        executarSemConjunto(m_arquivo, instrucao.toLatin1());
    const char* const linhas[] = {
        "INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('TIPO DE PESSOA', 'CLIENTE')",
        "INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('ATIVIDADE/PROFISSÃO', 'AÇOUGUEIRO')",
        "INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('CARGOS', 'GERENTE DE LOJA')",
        "INSERT INTO empresa (flg_tip_mat, num_doc, nom_emp, nom_fan, dsc_end, dsc_bai, dsc_cid, "
        "dsc_uf, vlr_dsc, vlr_mul, vlr_jur, dsc_loc_pagto) VALUES ('J', '11.222.333/0001-81', "
        "'COMÉRCIO SÃO JOÃO LTDA', 'LOJA SÃO JOÃO', 'RUA DA ESTAÇÃO', 'CENTRO', 'SÃO PAULO', "
        "'SP', 0, 0, 0, 'NA LOJA')",
        "INSERT INTO usuario (nom_usu, login, senha, flg_atv, cod_tab_car) VALUES "
        "('JOÃO', 'ADMIN', 'SENHA', 'S', 3)",
        "INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, num_doc, cod_tab_atv, dsc_end, "
        "dsc_bai, dsc_cid, dsc_uf, flg_atv, cod_tab_tip_pes, dat_nas_fun, dat_cad, vlr_lim_cdt) "
        "VALUES ('F', 'MARIA CONCEIÇÃO', 'MARIA', '111.444.777-35', 2, 'AVENIDA ÍNDIO', "
        "'CAMPO BELO', 'GOIÂNIA', 'GO', 'S', 1, '1970-01-01', '2020-01-01', 0)",
    };
    for (const char* linha : linhas)
        executarSemConjunto(m_arquivo, windows1252(QString::fromUtf8(linha)));
    ParametrosConexao p;
    p.banco = m_arquivo;
    m_dm = std::make_unique<TDmDados>(p);
    DmDados = m_dm.get();
}

QByteArray windows1252(const QString& texto) {
    QByteArray bytes;
    for (const QChar c : texto)
        bytes += c.unicode() < 256 ? char(c.unicode()) : '?';
    return bytes;
}

BancoProgramaAntigo::~BancoProgramaAntigo() {
    // The connection closes before the members holding the file path and its folder go away.
    m_dm.reset();
}

void BancoProgramaAntigo::executarComoProgramaAntigo(const QByteArray& sqlEmWindows1252) {
    // The module's connection stays closed while the outside attachment writes, and it is reopened
    // afterwards.
    m_dm->IBDataBase.fechar();
    executarSemConjunto(m_arquivo, sqlEmWindows1252);
    m_dm->IBDataBase.abrir();
}

QByteArray BancoProgramaAntigo::bytesGuardados(const QString& sqlColuna) {
    // Each byte read back as a number: no character set stands between it and the test.
    TQuery q(m_dm->IBDataBase);
    // OCTET_LENGTH counts the bytes, not the letters, of the value in the first row.
    q.setSQL(QStringLiteral("SELECT OCTET_LENGTH(v) FROM (%1) AS t(v)").arg(sqlColuna));
    q.open();
    const int tamanho = q.field(0).toInt();
    QByteArray bytes;
    for (int i = 1; i <= tamanho; ++i) {
        // One query runs per byte. The cast to OCTETS makes SUBSTRING take byte i, and ASCII_VAL
        // gives its number; three bytes mean queries with FROM 1, 2 and 3.
        q.setSQL(QStringLiteral("SELECT ASCII_VAL(SUBSTRING(CAST(v AS VARCHAR(32000) CHARACTER "
                                "SET OCTETS) FROM %1 FOR 1)) FROM (%2) AS t(v)")
                     .arg(i)
                     .arg(sqlColuna));
        q.open();
        bytes += char(q.field(0).toInt());
    }
    return bytes;
}
