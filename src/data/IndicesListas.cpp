#include "IndicesListas.h"

#include "Conexao.h"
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

QString expressaoSemAcento(TConexao& conexao, const QString& tabela, const QString& coluna) {
    static QHash<QString, QString> conhecidas;
    const QString chave = conexao.textoBanco() + QLatin1Char('|') + tabela.toUpper() +
                          QLatin1Char('.') + coluna.toUpper();
    const auto achada = conhecidas.constFind(chave);
    if (achada != conhecidas.constEnd())
        return *achada;
    constexpr int kNone = 0;
    constexpr int kUtf8 = 4;
    constexpr int kWin1252 = 53;
    const ColunaTexto c = lerColuna(conexao, tabela, coluna);
    const QString nome = coluna.toUpper();
    const int tamanho = std::max(1, c.tamanho);
    QString expressao;
    if (c.conjunto == kUtf8)
        expressao = QStringLiteral("%1 COLLATE UNICODE_CI_AI").arg(nome);
    else if (c.conjunto == kWin1252)
        expressao = QStringLiteral("%1 COLLATE WIN_PTBR").arg(nome);
    else if (c.conjunto == kNone)
        expressao = QStringLiteral("CAST(%1 AS VARCHAR(%2) CHARACTER SET WIN1252) COLLATE WIN_PTBR")
                        .arg(nome)
                        .arg(tamanho);
    else
        expressao =
            QStringLiteral("CAST(%1 AS VARCHAR(%2) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI")
                .arg(nome)
                .arg(tamanho);
    conhecidas.insert(chave, expressao);
    return expressao;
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
    criarSeAusente(
        q, QLatin1String(kIndiceBusca),
        QStringLiteral("CREATE INDEX %1 ON PESSOA COMPUTED BY (%2)")
            .arg(QLatin1String(kIndiceBusca),
                 expressaoSemAcento(conexao, QStringLiteral("PESSOA"), QStringLiteral("NOM_PES"))));
}
