#pragma once

// Pix, the instant payment of the Brazilian central bank: the receiving key and the static
// BR Code (the text a Pix QR code carries). Plain functions, no database and no Qt Gui.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

enum class TipoChavePix { Cpf, Cnpj, Email, Telefone, Aleatoria };

// A key in the form the directory of Pix keys stores it and the BR Code carries it: CPF and CNPJ
// as bare digits, e-mail in lower case, a mobile phone as "+55" with area code and number, a
// random key as a lower-case UUID with its hyphens.
struct ChavePix {
    TipoChavePix tipo = TipoChavePix::Cpf;
    QString chave;
};

// Reads a key as an operator types or pastes it (blanks around it, CPF/CNPJ with or without their
// punctuation, a phone as "+55 (11) 98765-4321", an e-mail or random key in any case) and checks
// it as its kind requires. An empty text is no key (nullopt). Raises ErroAplicacao saying what is
// wrong with the text.
std::optional<ChavePix> ConferirChavePix(const QString& texto);

// What a static Pix QR code of one charge says.
struct CobrancaPix {
    QString chave;                  // as ConferirChavePix returns it
    QString nome;                   // the receiver's name; cut to 25 characters
    QString cidade;                 // the receiver's city; cut to 15 characters
    std::optional<qint64> centavos; // the amount; none = the payer types it
    QString txid;                   // up to 25 letters and digits; empty = "***" (none)
};

// The BR Code of a static Pix charge, fields in the order the format sets: payload format
// indicator (00), merchant account (26: GUI "br.gov.bcb.pix" and the key), category code 0000
// (52), currency 986 (53), amount with a decimal point (54, only when given), country BR (58),
// name (59), city (60), additional data with the transaction id (62/05) and the CRC (63).
// Name and city lose their accents and every character outside printable ASCII before they are
// cut to size; the txid keeps only letters and digits. Raises ErroAplicacao when the key is
// empty, or the name or the city is empty once cleaned.
QString PayloadPix(const CobrancaPix& cobranca);

// CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF, no reflection, no final XOR), the check
// the BR Code ends with: computed over the whole text up to and including "6304".
quint16 Crc16Pix(const QByteArray& dados);

// `texto` without accents, with only printable ASCII characters, blanks collapsed and cut to
// `tamanho` characters.
QString TextoAsciiPix(const QString& texto, int tamanho);
