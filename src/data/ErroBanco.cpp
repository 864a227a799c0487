/*
 * Turns a QSqlError into the operator's text and into exceptions. A foreign-key refusal (SQLCODE
 * -530) is parsed for its column and value into an ErroReferencia; every other error passes
 * through textoErroBanco.
 */
#include "ErroBanco.h"

#include "Erro.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {

// Firebird's SQLCODE for a violated foreign key, both ways.
const QString kViolacaoChaveEstrangeira = QStringLiteral("-530");

// Column "COD_BAN" and value "7" give "O código 7 informado (COD_BAN) não existe mais no
// cadastro."; an empty part drops out together with its space.
QString textoReferencia(const QString& coluna, const QString& valor, bool presentes) {
    if (presentes)
        return QStringLiteral("Este registro não pode ser alterado ou excluído: outros registros "
                              "do Sistema se referem a ele.");
    const QString codigo = valor.isEmpty() ? QString() : QStringLiteral(" ") + valor;
    const QString onde = coluna.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(coluna);
    return QStringLiteral("O código%1 informado%2 não existe mais no cadastro.").arg(codigo, onde);
}

} // namespace

ErroReferencia::ErroReferencia(const QString& coluna, const QString& valor,
                               bool referenciasPresentes)
    : ErroAplicacao(textoReferencia(coluna, valor, referenciasPresentes)), m_coluna(coluna),
      m_valor(valor), m_referenciasPresentes(referenciasPresentes) {}

// Any other code returns without throwing. If the message lacks the key pattern, both captures are
// empty and the exception still carries the generic text.
void lancarSeErroReferencia(const QSqlError& erro) {
    if (erro.nativeErrorCode() != kViolacaoChaveEstrangeira)
        return;
    const QString texto = textoErroBanco(erro);
    static const QRegularExpression chave(
        QStringLiteral("Problematic key value is \\(\"([^\"]+)\" = ([^)]*)\\)"));
    const QRegularExpressionMatch achado = chave.match(texto);
    const bool presentes = texto.contains(QLatin1String("references are present"));
    throw ErroReferencia(achado.captured(1).toUpper(), achado.captured(2).trimmed(), presentes);
}

QString textoErroBanco(const QSqlError& erro) {
    const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    return texto.trimmed();
}

void lancarErroBanco(const QSqlError& erro) {
    throw ErroAplicacao(textoErroBanco(erro));
}
