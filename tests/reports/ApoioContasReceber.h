#pragma once

// The receivables of a small shop, as rows of a real test database: four clients (two of them
// of the same name), carnês open, settled and cancelled, and instalments open, paid, paid with
// nothing, reopened, cancelled and difference instalments, around March 2024; one client's
// around the day the overdue ones are listed on, in May.

#include "BancoTeste.h"
#include "RenderedReport.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace ContasReceberTeste {

enum Cliente { Ana = 1, Maria = 2, OutraMaria = 3, Bruno = 4 };

// The day "Atrasados" is run on in these tests.
inline QDate hoje() {
    return QDate(2024, 5, 20);
}

// Writes the rows (and fills the company row's address, phone, site and logo).
void preencher(BancoTeste& banco);

// One instalment more, paid or not.
struct Titulo {
    int codTit;
    int codCar;
    QString numPar;
    double vlrTit;
    QDate vct;
    QDate pag;
    double vlrPag = 0;
    QString status = QStringLiteral("EM ABERTO");
    QString forma;
};
void inserirTitulo(BancoTeste& banco, const Titulo& t);

// What the pages show, in order: "[name]" for each group header, the instalment label of each
// detail line, "= <sum of vlr_tit> <sum of vlr_pag>" for each group footer.
QStringList transcricao(const tolvaro::print::RenderedReport& paginas);

// The texts of the elements of that name, on every page in order.
QStringList textos(const tolvaro::print::RenderedReport& paginas, const QString& nome);

} // namespace ContasReceberTeste
