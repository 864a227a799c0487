#pragma once

#include <QString>

// Passwords are never stored or compared in the clear: usuario.senha holds an Argon2id
// hash (libsodium's crypto_pwhash_str, interactive limits).
QString gerarHashSenha(const QString& senha);

// True when the stored text is one of our hashes (as opposed to an older clear-text row).
bool ehHashSenha(const QString& armazenada);

// Checks a typed password against the stored text. An older database may still hold the
// password in the clear; that is accepted only on an exact match, and the caller should
// then replace it with a hash.
bool senhaConfere(const QString& armazenada, const QString& digitada);
