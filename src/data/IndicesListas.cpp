#include "IndicesListas.h"

#include "Conexao.h"
#include "Erro.h"
#include "TQuery.h"

#include <QHash>

namespace {

struct Indice {
    const char* nome;
    const char* tabela;
    const char* colunas;
};

// Ascending and descending pairs: a list walks one forwards and the other back from a row.
constexpr Indice kIndices[] = {
    {"IDX_PESSOA_NOME", "PESSOA", "NOM_PES, COD_PES"},
    {"IDX_USUARIO_NOME", "USUARIO", "NOM_USU, COD_USU"},
    {"IDX_TABELA_GRUPO", "TABELA", "NOM_TAB, DSC_TAB, COD_TAB"},
    {"IDX_TIPO_CARNE_DSC", "TIPO_CARNE", "DSC_TIP_CAR, COD_TIP_CAR"},
};

const char* const kIndiceBusca = "IDX_PESSOA_NOME_BUSCA";

// The open-carnê list walks the clients by name and reaches each one's carnês through this index
// (a database of the older program may lack the foreign key's).
const char* const kIndiceCarnesPessoa = "IDX_CARNE_PESSOA";

// Made by earlier releases, no longer part of the schema: the instalment status takes three values,
// and with statistics taken while the table was empty the optimizer trusted this index anyway,
// scanning every open instalment of the shop for each carnê whose pending amount the manager lists.
constexpr Indice kIndicesObsoletos[] = {
    {"IDX_TITULORECEBER_STATUS", "TITULORECEBER", "STATUS"},
};

// Whether `i` (of one column) is still the plain index an earlier release made: not unique,
// behind no constraint, on that column. Such an index only changes how fast a statement runs, never
// what it returns, so dropping it is safe for any program that opens the database (none names an
// index in its statements). An index of that name that is anything else is left alone.
bool ehIndiceObsoleto(TQuery& q, const Indice& i) {
    FecharAoSair fechar(q);
    q.setSQL(QStringLiteral(
        "SELECT COUNT(*) FROM rdb$indices i WHERE i.rdb$index_name = :nome"
        " AND i.rdb$relation_name = :tabela AND COALESCE(i.rdb$unique_flag, 0) = 0"
        " AND i.rdb$foreign_key IS NULL AND i.rdb$expression_blr IS NULL"
        " AND i.rdb$segment_count = 1"
        " AND NOT EXISTS (SELECT 1 FROM rdb$relation_constraints c"
        "  WHERE c.rdb$index_name = i.rdb$index_name)"
        " AND EXISTS (SELECT 1 FROM rdb$index_segments s"
        "  WHERE s.rdb$index_name = i.rdb$index_name AND s.rdb$field_name = :coluna)"));
    q.setText(QStringLiteral("nome"), QLatin1String(i.nome));
    q.setText(QStringLiteral("tabela"), QLatin1String(i.tabela));
    q.setText(QStringLiteral("coluna"), QLatin1String(i.colunas));
    q.open();
    return q.field(0).toInt() > 0;
}

bool existeIndice(TQuery& q, const QString& nome) {
    FecharAoSair fechar(q);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM rdb$indices WHERE rdb$index_name = :nome"));
    q.setText(QStringLiteral("nome"), nome);
    q.open();
    return q.field(0).toInt() > 0;
}

void criarSeAusente(TQuery& q, const QString& nome, const QString& ddl) {
    if (existeIndice(q, nome))
        return;
    FecharAoSair fechar(q);
    q.setSQL(ddl);
    q.execSQL();
}

struct ColunaTexto {
    int conjunto = -1; // RDB$CHARACTER_SET_ID
    int tamanho = 0;   // characters
};

ColunaTexto lerColuna(TConexao& conexao, const QString& tabela, const QString& coluna) {
    TQuery q(conexao);
    FecharAoSair fechar(q);
    q.setSQL(QStringLiteral(
        "SELECT f.rdb$character_set_id AS conjunto,"
        " COALESCE(f.rdb$character_length, f.rdb$field_length) AS tamanho"
        " FROM rdb$relation_fields rf JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source"
        " WHERE rf.rdb$relation_name = :tabela AND rf.rdb$field_name = :coluna"));
    q.setText(QStringLiteral("tabela"), tabela.toUpper());
    q.setText(QStringLiteral("coluna"), coluna.toUpper());
    q.open();
    ColunaTexto c;
    if (!q.isEmpty()) {
        c.conjunto = int(q.asInteger(QStringLiteral("conjunto")));
        c.tamanho = int(q.asInteger(QStringLiteral("tamanho")));
    }
    return c;
}

} // namespace

QString expressaoSemAcento(TConexao& conexao, const QString& tabela, const QString& coluna,
                           const QString& qualificador) {
    // The expression is kept with %1 where the column goes.
    static QHash<QString, QString> conhecidas;
    const QString chave = conexao.textoBanco() + QLatin1Char('|') + tabela.toUpper() +
                          QLatin1Char('.') + coluna.toUpper();
    auto achada = conhecidas.constFind(chave);
    if (achada == conhecidas.constEnd()) {
        constexpr int kNone = 0;
        constexpr int kUtf8 = 4;
        constexpr int kWin1252 = 53;
        const ColunaTexto c = lerColuna(conexao, tabela, coluna);
        const int tamanho = std::max(1, c.tamanho);
        QString modelo;
        if (c.conjunto == kUtf8)
            modelo = QStringLiteral("%1 COLLATE UNICODE_CI_AI");
        else if (c.conjunto == kWin1252)
            modelo = QStringLiteral("%1 COLLATE WIN_PTBR");
        else if (c.conjunto == kNone)
            modelo = QStringLiteral("CAST(%1 AS VARCHAR(") + QString::number(tamanho) +
                     QStringLiteral(") CHARACTER SET WIN1252) COLLATE WIN_PTBR");
        else
            modelo = QStringLiteral("CAST(%1 AS VARCHAR(") + QString::number(tamanho) +
                     QStringLiteral(") CHARACTER SET UTF8) COLLATE UNICODE_CI_AI");
        achada = conhecidas.insert(chave, modelo);
    }
    const QString nome = coluna.toUpper();
    return achada->arg(qualificador.isEmpty() ? nome : qualificador + QLatin1Char('.') + nome);
}

QStringList nomesIndicesListas() {
    QStringList nomes;
    for (const Indice& i : kIndices)
        nomes << QLatin1String(i.nome) << QLatin1String(i.nome) + QStringLiteral("_DESC");
    nomes << QLatin1String(kIndiceCarnesPessoa) << QLatin1String(kIndiceBusca);
    return nomes;
}

void criarIndicesAusentes(TConexao& conexao) {
    TQuery q(conexao);
    for (const Indice& i : kIndices) {
        const QString nome = QLatin1String(i.nome);
        criarSeAusente(q, nome,
                       QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                           .arg(nome, QLatin1String(i.tabela), QLatin1String(i.colunas)));
        criarSeAusente(q, nome + QStringLiteral("_DESC"),
                       QStringLiteral("CREATE DESCENDING INDEX %1_DESC ON %2 (%3)")
                           .arg(nome, QLatin1String(i.tabela), QLatin1String(i.colunas)));
    }
    criarSeAusente(q, QLatin1String(kIndiceCarnesPessoa),
                   QStringLiteral("CREATE INDEX %1 ON CARNE (COD_PES)")
                       .arg(QLatin1String(kIndiceCarnesPessoa)));
    criarSeAusente(
        q, QLatin1String(kIndiceBusca),
        QStringLiteral("CREATE INDEX %1 ON PESSOA COMPUTED BY (%2)")
            .arg(QLatin1String(kIndiceBusca),
                 expressaoSemAcento(conexao, QStringLiteral("PESSOA"), QStringLiteral("NOM_PES"))));
}

void removerIndicesObsoletos(TConexao& conexao) {
    TQuery q(conexao);
    for (const Indice& i : kIndicesObsoletos) {
        if (!ehIndiceObsoleto(q, i))
            continue;
        FecharAoSair fechar(q);
        q.setSQL(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i.nome)));
        try {
            q.execSQL();
        } catch (const ErroAplicacao&) {
            // Refused while another desk's statements use it: a later login drops it. The lists
            // work with it, only slower.
        }
    }
}
