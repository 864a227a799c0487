/*
 * Seeds a test database with the receivables of a small shop and reads rendered report pages back
 * as plain text for assertions. preencher writes the rows in dependency order: the company row
 * with a generated logo, then clients and carnê types, then carnês copied from their type, and
 * last every instalment through inserirTitulo, which binds each column as a named parameter.
 * transcricao and textos walk every page in order and pick TextOp elements by name. A test can
 * then compare what a report shows without depending on its layout.
 */
#include "ApoioContasReceber.h"

#include "ImagemTeste.h"
#include "TQuery.h"

using namespace tolvaro::print;

namespace ContasReceberTeste {

namespace {

QDate d(int ano, int mes, int dia) {
    return QDate(ano, mes, dia);
}

} // namespace

void inserirTitulo(BancoTeste& banco, const Titulo& t) {
    TQuery q(banco.dm().IBDataBase);
    q.setSQL(QStringLiteral(
        "INSERT INTO tituloreceber (cod_tit, cod_car, num_par, vlr_tit, dat_emi, dat_vct, "
        "dat_pag, vlr_pag, status, forma, num_doc) VALUES (:cod_tit, :cod_car, :num_par, "
        ":vlr_tit, :dat_emi, :dat_vct, :dat_pag, :vlr_pag, :status, :forma, :num_doc)"));
    q.setInteger(QStringLiteral("cod_tit"), t.codTit);
    q.setInteger(QStringLiteral("cod_car"), t.codCar);
    q.setText(QStringLiteral("num_par"), t.numPar);
    q.setDouble(QStringLiteral("vlr_tit"), t.vlrTit);
    // Every instalment gets the same issue date. The PDF layout test expects "15/01/2024" in the
    // emission column of the detail line.
    q.setDate(QStringLiteral("dat_emi"), QDate(2024, 1, 15));
    q.setDate(QStringLiteral("dat_vct"), t.vct);
    q.setDate(QStringLiteral("dat_pag"), t.pag);
    q.setDouble(QStringLiteral("vlr_pag"), t.vlrPag);
    q.setText(QStringLiteral("status"), t.status);
    // A null forma is stored as SQL NULL. A non-null one, even the empty string of instalment 114
    // or the lower-case "dinheiro" of 115, is stored as given, which keeps those rows out of the
    // per-form totals.
    if (t.forma.isNull())
        q.setNull(QStringLiteral("forma"));
    else
        q.setText(QStringLiteral("forma"), t.forma);
    // num_doc is derived from the label. Labels starting with 'D' get 0. Others take their first
    // two characters as an integer: "02/03" gives "02", which gives 2. For "X" (instalment 118)
    // the conversion fails and toInt yields 0.
    q.setInteger(QStringLiteral("num_doc"),
                 t.numPar.startsWith(u'D') ? 0 : t.numPar.left(2).toInt());
    q.execSQL();
}

void preencher(BancoTeste& banco) {
    {
        TQuery q(banco.dm().IBDataBase);
        q.setSQL(QStringLiteral(
            "UPDATE empresa SET dsc_end = 'RUA DAS FLORES, 10', dsc_bai = 'CENTRO', num_cep = "
            "'01.234-567', num_tel = '(11)3333-4444', site = 'WWW.LOJATESTE.COM.BR', foto "
            "=:foto"));
        // The logo is a 96×80 JPEG. The PDF test expects exactly one image of that pixel size on
        // the page.
        q.setBlob(QStringLiteral("foto"), jpeg(Qt::darkBlue, 96, 80));
        q.execSQL();
    }
    banco.executar("INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (1, 'ANA SOUZA', 'S')");
    // Clients 2 and 3 share a name, so a report that grouped by name alone would merge them. The
    // expected transcripts show two separate "[MARIA DA SILVA]" groups, ordered by code.
    banco.executar(
        "INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (2, 'MARIA DA SILVA', 'S')");
    banco.executar(
        "INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (3, 'MARIA DA SILVA', 'S')");
    banco.executar("INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (4, 'BRUNO LIMA', 'S')");
    banco.executar("INSERT INTO tipo_carne (cod_tip_car, dsc_tip_car, vlr_tip_car, qtd_par) "
                   "VALUES (1, 'MENSALIDADE', 300, 3)");
    banco.executar("INSERT INTO tipo_carne (cod_tip_car, dsc_tip_car, vlr_tip_car, qtd_par) "
                   "VALUES (2, 'MATERIAL ESCOLAR', 160, 2)");
    struct Carne {
        int cod;
        int pes;
        int tipo;
        const char* status;
    };
    // The pes values come from the Cliente enum, whose numbers equal the cod_pes written above.
    // Carnê 13 is cancelled, so its instalments 108 and 117 never appear even though 117 is paid.
    // Carnê 12 is settled but still lists.
    for (const Carne& c : {Carne{10, Ana, 1, "EM ABERTO"}, Carne{11, Maria, 1, "EM ABERTO"},
                           Carne{12, OutraMaria, 2, "QUITADO"}, Carne{13, Bruno, 1, "CANCELADO"},
                           Carne{14, Maria, 2, "EM ABERTO"}, Carne{15, Bruno, 1, "EM ABERTO"}}) {
        // INSERT … SELECT copies dsc_tip_car from the carnê's type, so each carnê repeats its
        // type's description. %3 is used twice, as the type code and in the WHERE. The status is
        // inlined inside quotes.
        banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, "
                                      "dsc_tip_car, status) SELECT %1, %2, %3, dsc_tip_car, '%4' "
                                      "FROM tipo_carne WHERE cod_tip_car = %3")
                           .arg(c.cod)
                           .arg(c.pes)
                           .arg(c.tipo)
                           .arg(QLatin1String(c.status)));
    }
    // Builds an open instalment: no payment date, nothing paid, a null payment form.
    const auto aberto = [](int cod, int car, const char* par, double vlr, QDate vct) {
        return Titulo{cod, car, par, vlr, vct, {}, 0, QStringLiteral("EM ABERTO"), {}};
    };
    // Each row is codTit, codCar, label, value, due date, payment date, amount paid, status, form.
    // The codes are deliberately out of order, and the report orders detail lines by cod_tit.
    const Titulo titulos[] = {
        // open instalments around March
        aberto(100, 10, "01/03", 100.00, d(2024, 2, 29)),
        aberto(101, 10, "02/03", 100.00, d(2024, 3, 1)),
        aberto(102, 10, "03/03", 100.00, d(2024, 3, 31)),
        aberto(103, 10, "D-01/03", 20.00, d(2024, 3, 15)),
        aberto(111, 11, "03/03", 150.00, d(2024, 4, 1)),
        // received in March, one of them due in February
        {104, 11, "01/03", 150.00, d(2024, 3, 10), d(2024, 3, 9), 150.00, "PAGO", "DINHEIRO"},
        {106, 12, "01/02", 80.00, d(2024, 2, 10), d(2024, 3, 5), 80.00, "PAGO", "CHEQUE"},
        {112, 10, "D-02/03", 55.55, d(2024, 3, 31), d(2024, 3, 31), 55.55, "PAGO", "VOUCHER"},
        {113, 11, "D-01/03", 1000.10, d(2024, 3, 1), d(2024, 3, 1), 1000.10, "PAGO", "DINHEIRO"},
        {114, 14, "D-01/02", 10.00, d(2024, 3, 2), d(2024, 3, 2), 10.00, "PAGO", ""},
        {115, 12, "D-01/02", 5.00, d(2024, 3, 3), d(2024, 3, 3), 5.00, "PAGO", "dinheiro"},
        // received in April
        {116, 12, "D-02/02", 7.00, d(2024, 2, 1), d(2024, 4, 1), 7.00, "PAGO", "CHEQUE"},
        // paid with nothing received: still open
        {105, 11, "02/03", 150.00, d(2024, 3, 20), d(2024, 3, 20), 0, "PAGO", "DINHEIRO"},
        // the other Maria's open instalment, between the first Maria's in key order
        aberto(107, 12, "02/02", 5.00, d(2024, 3, 8)),
        // reopened: open again, with its old payment date and form
        {110, 14, "02/02", 60.00, d(2024, 3, 25), d(2024, 3, 2), 0, "EM ABERTO", "CHEQUE"},
        // cancelled instalments and instalments of a cancelled carnê never show
        aberto(108, 13, "01/01", 50.00, d(2024, 3, 12)),
        {117, 13, "D-01/01", 9.00, d(2024, 3, 5), d(2024, 3, 5), 9.00, "PAGO", "DINHEIRO"},
        {109, 14, "01/02", 60.00, d(2024, 3, 12), {}, 0, "CANCELADO", {}},
        {118, 11, "X", 30.00, d(2024, 3, 6), d(2024, 3, 6), 30.00, "CANCELADO", "DINHEIRO"},
        // Bruno's, around hoje(): due the day before, on the day, the day after, paid with
        // nothing long ago, paid
        aberto(130, 15, "01/04", 40.00, hoje().addDays(-1)),
        aberto(131, 15, "02/04", 40.00, hoje()),
        aberto(132, 15, "03/04", 40.00, hoje().addDays(1)),
        {133, 15, "04/04", 40.00, d(2024, 5, 1), d(2024, 5, 1), 0, "PAGO", "CHEQUE"},
        {134, 15, "D-01/04", 40.00, d(2024, 5, 2), d(2024, 5, 2), 40.00, "PAGO", "CHEQUE"},
    };
    // Inserted one by one; the instalment codes must stay unique within the table.
    for (const Titulo& t : titulos)
        inserirTitulo(banco, t);
}

// Builds one line per header, detail and footer. somaValorPago is appended to the line the
// preceding somaValor produced, so a footer with sums 220 and 0 reads "=220,00 0,00". Elements
// with other names are ignored.
QStringList transcricao(const RenderedReport& paginas) {
    QStringList linhas;
    for (int p = 0; p < paginas.pageCount(); ++p) {
        const Page pagina = paginas.page(p);
        for (const TextOp* op : pagina.all<TextOp>()) {
            if (op->name == u"nom_pes")
                linhas << QLatin1Char('[') + op->text() + QLatin1Char(']');
            else if (op->name == u"num_par")
                linhas << op->text();
            else if (op->name == u"somaValor")
                linhas << QLatin1Char('=') + op->text();
            else if (op->name == u"somaValorPago")
                linhas.last() += QLatin1Char(' ') + op->text();
        }
    }
    return linhas;
}

// Only elements whose name matches are read. The result follows page order, then element order
// within each page, so a test can tell detail lines apart by position.
QStringList textos(const RenderedReport& paginas, const QString& nome) {
    QStringList encontrados;
    for (int p = 0; p < paginas.pageCount(); ++p) {
        const Page pagina = paginas.page(p);
        for (const TextOp* op : pagina.all<TextOp>(nome))
            encontrados << op->text();
    }
    return encontrados;
}

} // namespace ContasReceberTeste
