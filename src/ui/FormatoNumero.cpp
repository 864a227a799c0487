/*
 * Formats a number from a mask of up to three ';'-separated sections (positive, negative, zero). A
 * section is made of 0, #, '.', ',' and quoted or plain literals, and the output writes '.'
 * between thousands and ',' before decimals. lerNumero reads that notation back. secoes splits the
 * mask outside quotes and analisar turns one section into a Secao. formatarNumero rounds to the
 * positive section's decimals before it picks the section to print.
 */
#include "FormatoNumero.h"

#include "uFuncoes.h"

#include <QStringList>
#include <cmath>

namespace {

QStringList secoes(const QString& formato) {
    QStringList partes;
    QString atual;
    QChar aspas;
    for (const QChar c : formato) {
        // Inside quotes a ';' does not split; the quotes stay for analisar to strip.
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            atual += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            atual += c;
        } else if (c == QLatin1Char(';')) {
            partes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    partes << atual;
    return partes;
}

// zerosInteiros is the least number of integer digits, zerosDecimais the decimals always shown,
// opcionaisDecimais the decimals dropped when zero; literals before the first digit go to prefixo,
// later ones to sufixo.
struct Secao {
    QString prefixo;
    QString sufixo;
    int zerosInteiros = 0;
    int zerosDecimais = 0;
    int opcionaisDecimais = 0;
    bool milhares = false;
    bool temDigitos = false;
};

Secao analisar(const QString& texto) {
    Secao s;
    bool decimal = false;
    QChar aspas;
    for (const QChar c : texto) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                (s.temDigitos ? s.sufixo : s.prefixo) += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!s.sufixo.isEmpty()) { // digits after a literal: keep the literal in place
                s.prefixo += s.sufixo;
                s.sufixo.clear();
            }
            s.temDigitos = true;
            if (decimal)
                (c == QLatin1Char('0') ? s.zerosDecimais : s.opcionaisDecimais)++;
            else if (c == QLatin1Char('0'))
                s.zerosInteiros++;
        } else if (c == QLatin1Char('.') && !decimal) {
            decimal = true; // ".00" alone asks for no integer digit
            s.temDigitos = true;
        } else if (c == QLatin1Char(',')) {
            s.milhares = true;
        } else {
            (s.temDigitos ? s.sufixo : s.prefixo) += c;
        }
    }
    return s;
}

QString agrupar(const QString& inteiro) {
    QString r;
    const int n = int(inteiro.size());
    // Example: "1234567", n=7, gets a separator before i=1 and i=4, giving "1.234.567".
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += inteiro[i];
    }
    return r;
}

} // namespace

QString formatarNumero(const QString& formato, double valor) {
    const QStringList partes = secoes(formato);
    const Secao positiva = analisar(partes.value(0));
    const int casas = positiva.zerosDecimais + positiva.opcionaisDecimais;
    // Rounding comes first so the zero and sign checks see the value as printed: -0.004 under
    // "0.00" rounds to 0 and prints with no minus.
    const double arredondado = double(RoundNExtend(std::fabs(valor), std::min(casas, 12)));

    Secao s = positiva;
    bool sinal = false;
    // The zero section is used only when a third section exists and is not empty.
    if (arredondado == 0.0 && partes.size() >= 3 && !partes[2].isEmpty()) {
        s = analisar(partes[2]);
    } else if (valor < 0 && arredondado != 0.0) {
        if (partes.size() >= 2 && !partes[1].isEmpty())
            s = analisar(partes[1]);
        else
            sinal = true;
    }
    // A section with no digit placeholders prints only its literals.
    if (!s.temDigitos)
        return (sinal ? QStringLiteral("-") : QString()) + s.prefixo + s.sufixo;

    const int casasSecao = s.zerosDecimais + s.opcionaisDecimais;
    const QString fixo = QString::number(arredondado, 'f', casasSecao);
    QString inteiro = fixo.section(QLatin1Char('.'), 0, 0);
    QString decimais = fixo.section(QLatin1Char('.'), 1, 1);
    // Example: "#,##0.0#" with 1234.5 gives "1234.50", trimmed to one decimal "5" and grouped
    // "1.234", so "1.234,5".
    while (decimais.size() > s.zerosDecimais && decimais.endsWith(QLatin1Char('0')))
        decimais.chop(1);
    // "#.##" with 0.5 prints ",5": no integer digit is required.
    if (inteiro == QLatin1String("0") && s.zerosInteiros == 0)
        inteiro.clear();
    while (inteiro.size() < s.zerosInteiros)
        inteiro.prepend(QLatin1Char('0'));
    if (s.milhares)
        inteiro = agrupar(inteiro);

    QString numero = inteiro;
    if (!decimais.isEmpty())
        numero += QLatin1Char(',') + decimais;
    return (sinal ? QStringLiteral("-") : QString()) + s.prefixo + numero + s.sufixo;
}

bool lerNumero(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    // Dots are taken as thousand separators and the comma as decimal point: "1.234,56" becomes
    // "1234.56".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty() || t == QLatin1String("-"))
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // valor is left untouched when the text is not a number.
    if (ok)
        valor = v;
    return ok;
}
