#include "AtualizacaoEsquema.h"

#include "IndicesListas.h"
#include "TDmDados.h"

#include <optional>

namespace {

// One catalogue check followed, when the column is missing, by its ALTER TABLE on the second
// query while the count is still open on the first.
void adicionarColunaAusente(TDmDados& dm, const QString& consulta, const QString& alteracao) {
    FecharAoSair fecharConsulta(dm.QryDados);
    FecharAoSair fecharAlteracao(dm.QryAux);
    dm.QryDados.setSQL(consulta);
    dm.QryDados.open();
    if (dm.QryDados.field(0).toInt() == 0) {
        dm.QryAux.setSQL(alteracao);
        dm.QryAux.execSQL();
    }
}

struct ColunaTexto {
    qint64 tipo = 0;    // RDB$FIELD_TYPE
    qint64 tamanho = 0; // characters
};

// The password column as the catalogue declares it; nothing when the catalogue lacks it.
std::optional<ColunaTexto> colunaSenha(TQuery& q) {
    FecharAoSair fechar(q);
    q.setSQL(
        QStringLiteral("select f.rdb$field_type as tipo,"
                       " coalesce(f.rdb$character_length, f.rdb$field_length) as tamanho"
                       " from rdb$relation_fields rf"
                       " join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
                       " where rf.rdb$relation_name = 'USUARIO' and rf.rdb$field_name = 'SENHA'"));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return ColunaTexto{q.asInteger(QStringLiteral("tipo")), q.asInteger(QStringLiteral("tamanho"))};
}

// Databases of earlier releases kept the password in a short column; a hash needs more room.
void alargarColunaSenha(TDmDados& dm) {
    constexpr int kChar = 14;
    constexpr int kVarchar = 37;
    const std::optional<ColunaTexto> coluna = colunaSenha(dm.QryDados);
    if (!coluna || (coluna->tipo != kChar && coluna->tipo != kVarchar) ||
        coluna->tamanho >= kTamanhoColunaSenha)
        return;
    TQuery& q = dm.QryAux;
    FecharAoSair fechar(q);
    q.setSQL(QStringLiteral("ALTER TABLE USUARIO ALTER COLUMN SENHA TYPE VARCHAR(%1)")
                 .arg(kTamanhoColunaSenha));
    q.execSQL();
}

} // namespace

void AtualizarEsquema(TDmDados& dm) {
    adicionarColunaAusente(
        dm,
        QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                       "RDB$RELATION_FIELDS.rdb$relation_name = 'TITULORECEBER' AND "
                       "RDB$RELATION_FIELDS.RDB$FIELD_NAME = 'FORMA' "),
        QStringLiteral("ALTER TABLE TITULORECEBER ADD FORMA VARCHAR(50)"));
    adicionarColunaAusente(dm,
                           QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                          "RDB$RELATION_FIELDS.rdb$relation_name = 'PESSOA' AND "
                                          "RDB$RELATION_FIELDS.RDB$FIELD_NAME = 'DSC_OBS' "),
                           QStringLiteral("ALTER TABLE PESSOA ADD DSC_OBS VARCHAR(1000)"));
    // The company's Pix key, printed as a QR code on every slip; none until the operator sets it.
    adicionarColunaAusente(dm,
                           QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                          "RDB$RELATION_FIELDS.rdb$relation_name = 'EMPRESA' AND "
                                          "RDB$RELATION_FIELDS.RDB$FIELD_NAME = 'DSC_CHV_PIX' "),
                           QStringLiteral("ALTER TABLE EMPRESA ADD DSC_CHV_PIX VARCHAR(77)"));
    alargarColunaSenha(dm);
    criarIndicesAusentes(dm.IBDataBase);
    removerIndicesObsoletos(dm.IBDataBase);
}
