/*
 * Hashes passwords with libsodium's crypto_pwhash_str and checks typed passwords against the
 * stored text. A stored value without the hash prefix is compared as plain text. The library is
 * started before each call that uses it, and failures raise ErroAplicacao.
 */
#include "Senha.h"

#include "Erro.h"

#include <sodium.h>

namespace {

void iniciarSodium() {
    if (sodium_init() < 0)
        throw ErroAplicacao(
            QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

} // namespace

QString gerarHashSenha(const QString& senha) {
    iniciarSodium();
    const QByteArray bytes = senha.toUtf8();
    // crypto_pwhash_STRBYTES is the size libsodium needs for the NUL-terminated text it writes.
    // That text is ASCII, so reading it as Latin-1 keeps it exact.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw ErroAplicacao(QStringLiteral("Memória insuficiente para proteger a senha."));
    return QString::fromLatin1(hash);
}

bool ehHashSenha(const QString& armazenada) {
    return armazenada.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool senhaConfere(const QString& armazenada, const QString& digitada) {
    // Clear text is compared directly with no library call. An empty stored value therefore
    // matches only an empty typed password.
    if (!ehHashSenha(armazenada))
        return armazenada == digitada;
    iniciarSodium();
    const QByteArray hash = armazenada.toLatin1();
    const QByteArray bytes = digitada.toUtf8();
    // A mismatch and a malformed stored hash both give a non-zero result, so both count as a wrong
    // password.
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}
