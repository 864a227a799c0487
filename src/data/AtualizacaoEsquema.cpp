#include "AtualizacaoEsquema.h"

#include "TDmDados.h"

namespace {

// One catalogue check followed, when the column is missing, by its ALTER TABLE on the second
// query while the count is still open on the first.
void adicionarColunaAusente(TDmDados& dm, const QString& consulta, const QString& alteracao) {
    dm.QryDados.setSQL(consulta);
    dm.QryDados.open();
    if (dm.QryDados.field(0).toInt() == 0) {
        dm.QryAux.setSQL(alteracao);
        dm.QryAux.execSQL();
        dm.QryAux.close();
    }
    dm.QryDados.close();
}

// Databases of earlier releases kept the password in a short column; a hash needs more room.
void alargarColunaSenha(TDmDados& dm) {
    dm.QryDados.setSQL(
        QStringLiteral("select f.rdb$field_type as tipo,"
                       " coalesce(f.rdb$character_length, f.rdb$field_length) as tamanho"
                       " from rdb$relation_fields rf"
                       " join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
                       " where rf.rdb$relation_name = 'USUARIO' and rf.rdb$field_name = 'SENHA'"));
    dm.QryDados.open();
    if (dm.QryDados.isEmpty()) {
        dm.QryDados.close();
        return;
    }
    constexpr int kChar = 14;
    constexpr int kVarchar = 37;
    const qint64 tipo = dm.QryDados.asInteger(QStringLiteral("tipo"));
    const qint64 tamanho = dm.QryDados.asInteger(QStringLiteral("tamanho"));
    dm.QryDados.close();
    if ((tipo == kChar || tipo == kVarchar) && tamanho < kTamanhoColunaSenha) {
        dm.QryAux.setSQL(QStringLiteral("ALTER TABLE USUARIO ALTER COLUMN SENHA TYPE VARCHAR(%1)")
                             .arg(kTamanhoColunaSenha));
        dm.QryAux.execSQL();
        dm.QryAux.close();
    }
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
    alargarColunaSenha(dm);
}
