#pragma once

// The receivables report: the instalments of every carnê, or of one client, that are open in a
// period ("A Receber", by due date), were received in a period ("Recebidos", by payment date,
// optionally of one payment form) or are overdue today ("Atrasados"), grouped by client with
// subtotals, grand totals and, for "Recebidos", the amounts received in the first six payment
// forms. A4 landscape.
//
// The rows stream from the query into the pages, which wait in a temporary file: a report of a
// million instalments holds neither its rows nor its pages in memory. The window
// (TFrmRelatorioContasReceber) gathers the choices; everything from the statement to the pages
// is here, without any window.

#include "Empresa.h"
#include "RenderedReport.h"
#include "Report.h"
#include "ReportData.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class TQuery;

namespace RelatorioContasReceber {

// The report kinds, as the window lists them.
inline const QString AReceber = QStringLiteral("A Receber");
inline const QString Recebidos = QStringLiteral("Recebidos");
inline const QString Atrasados = QStringLiteral("Atrasados");
QStringList Tipos();

inline const QString Titulo = QStringLiteral("Relatório de Títulos a Receber");

// What the operator chose.
struct Filtro {
    QString tipo = AReceber;
    QDate dataInicial; // invalid: the field is empty
    QDate dataFinal;
    QString codigoPessoa; // the code field's text; empty: every client
    QString forma;        // the payment form chosen; empty: none
    QDate hoje;           // the day "Atrasados" compares the due dates with
};

// Unless the kind is "Atrasados", raises ErroAplicacao "Informe a Data Inicial e Data Final"
// when either date is missing. A client code that is not a whole number raises the integer
// conversion error.
void ConferirFiltro(const Filtro& filtro);

// The statement for the filter, one condition a line; every value the operator chose reaches
// it only as a named parameter (:datini, :datfim, :dataAtual, :cod_pes, :forma). Rows come
// ordered by client name, then client code, then instalment.
QString Sql(const Filtro& filtro);
// Sets the statement on `q` and binds its parameters (ConferirFiltro first).
void PrepararConsulta(TQuery& q, const Filtro& filtro);

// "Período de 01/03/2024 até 31/03/2024 - Recebidos"; a missing date leaves its blank.
QString Subtitulo(const Filtro& filtro);

// The amounts received in the first six payment forms (exact, case-sensitive match of
// tituloreceber.forma): how many rows and how much vlr_pag. Other forms and an empty form are
// not broken out.
struct ResumoFormas {
    struct Forma {
        QString nome;
        int linhas = 0;
        double valor = 0;
    };
    std::array<Forma, 6> formas;

    ResumoFormas();
    void contar(const QString& forma, double vlrPag);
    // "3 pagaram em DINHEIRO - R$ 1.234,50", one per form, in list order.
    QStringList textos() const;
};

// The rows of `linhas` passed on unchanged, each counted into `resumo` by its forma and
// vlr_pag columns as it goes by (one pass over every row, as the summary needs).
class LinhasContadas : public tolvaro::print::RowStream {
public:
    LinhasContadas(tolvaro::print::RowStream& linhas, ResumoFormas& resumo);
    QStringList columns() const override { return m_linhas.columns(); }
    bool next(QVariantList& values) override;

private:
    tolvaro::print::RowStream& m_linhas;
    ResumoFormas& m_resumo;
    int m_forma = -1;
    int m_vlrPag = -1;
};

// The company lines of the page header, from the company row.
struct Cabecalho {
    QString empresa;  // document " - " name
    QString endereco; // street - district - city - state, the parts filled in
    QString cep;
    QString cnpj;
    QString telefone;
    QString site;
    QByteArray logo; // JPEG; empty: none
};
Cabecalho CabecalhoDaEmpresa(const DadosEmpresa& empresa);

// The layout. The breakdown lines read `resumo` when the summary prints (after the last row);
// without it (kinds other than "Recebidos") they stay empty.
tolvaro::print::Report Layout(const Cabecalho& cabecalho, const QString& subtitulo,
                              std::shared_ptr<const ResumoFormas> resumo);

// Everything from the statement to the pages: checks the filter, opens the statement on `q`,
// reads the company row on `qEmpresa`, lays the pages out as the rows arrive (pages kept in a
// temporary file) and closes `q`. `aposPagina` is told the number of pages laid out so far after
// each one (progress; it may raise to stop).
tolvaro::print::RenderedReport Paginar(TQuery& q, TQuery& qEmpresa, const Filtro& filtro,
                                       const std::function<void(int paginas)>& aposPagina = {});

} // namespace RelatorioContasReceber
