#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Text helpers for codes and Brazilian document numbers.
QString StrPadLeft(const QString& text, int length, const QString& fill);
QString RemoverCaracteres(const QString& text);
// Raises ErroAplicacao when one of the first 11 characters is not a digit.
bool ValidarCPF(const QString& digits);
bool ValidarCNPJ(const QString& text);

// Calendar and money arithmetic.
bool IsBisexto(quint16 year);
QDate AddMonth(const QDate& date, long double months);
// Half away from zero, computed in x87 extended precision on the binary value received.
// Raises ErroAplicacao for |places| > 12.
long double RoundNExtend(long double value, int places);

// Amounts (0.01 to 999 999.99) and dates written out in Portuguese words.
QString extenso(double amount);
QString DataExtenso(const QDate& date, const QString& code);
// The name of month 1 to 12 ("Janeiro" ... "Dezembro"); "" for any other number.
QString NomeMes(int mes);

// Settings file Config.ini. Read afresh on every call; "" for a missing file, section or key.
// Raises ErroAplicacao for a path that is not a regular file and for a file above
// TamanhoMaximoConfig bytes (a settings file has a few lines; anything that large is not one).
inline constexpr qint64 TamanhoMaximoConfig = 1 << 20;
QString LerIni(const QString& section, const QString& key);
void DefinirArquivoConfig(const QString& path);
QString ArquivoConfig();
