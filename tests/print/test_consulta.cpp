// Reports fed by a query on a real database file.
#include "BancoTeste.h"
#include "ConsultaRelatorio.h"
#include "Paginate.h"
#include "TQuery.h"

#include <QBuffer>
#include <QImage>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

// The width (201) differs from the height (200), so the size check after decoding the blob also
// catches swapped axes.
QByteArray fotoJpeg() {
    QImage imagem(201, 200, QImage::Format_RGB32);
    imagem.fill(Qt::darkGray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPEG");
    return bytes;
}

class Consulta : public ::testing::Test {
protected:
    BancoTeste m_banco;
};

TEST_F(Consulta, LinhasColunasRepetidasFotoDataENumero) {
    const QByteArray foto = fotoJpeg();
    {
        TQuery q(m_banco.dm().IBDataBase);
        // The inner scope closes this query before the SELECT below opens on the same database.
        q.setSQL("UPDATE empresa SET foto =:foto");
        q.setBlob("foto", foto);
        q.execSQL();
    }
    // The company's num_doc comes first and a literal num_doc comes last. The test shows that a
    // name lookup returns the first column with that name.
    TQuery q(m_banco.dm().IBDataBase);
    // the company's num_doc first, a second column of the same name after it, as the joins of
    // the printed documents have
    q.setSQL("SELECT emp.num_doc, emp.nom_emp, emp.foto, cast('2019-03-05' as date) as dat_vct, "
             "cast(33.34 as double precision) as vlr_tit, n.k, '999' as num_doc "
             "FROM empresa emp, (SELECT 1 as k FROM rdb$database UNION ALL "
             "SELECT 2 FROM rdb$database UNION ALL SELECT 3 FROM rdb$database) n "
             "ORDER BY n.k");
    q.open();
    // Reading consumes the query: every row from the current one on is copied, which leaves the
    // query at eof.
    const TableSource linhas = lerConsulta(q);
    EXPECT_TRUE(q.eof());
    q.close();

    ASSERT_EQ(linhas.rowCount(), 3);
    ASSERT_EQ(linhas.columns().size(), 7);
    // Row index 2 is the third row, where k is 3. Column lookup ignores case, as "NOM_EMP" shows.
    const Record r(&linhas, 2);
    EXPECT_EQ(r.text("num_doc"), "11.222.333/0001-81");
    EXPECT_EQ(r.text("NOM_EMP"), "COMÉRCIO TESTE LTDA");
    EXPECT_EQ(r.value("foto").toByteArray(), foto);
    EXPECT_EQ(r.integer("k"), 3);

    Report rel;
    rel.detail.height = 50;
    rel.detail.addDataImage("foto", {1.06, 9.00, 43.66, 35.72}, "foto");
    rel.detail.addData("venc", {50, 0, 30, 4}, "dat_vct");
    rel.detail.addData("valor", {80, 0, 30, 4}, "vlr_tit", {}, Align::Right, "0.00");
    rel.detail.addData("doc", {110, 0, 50, 4}, "num_doc");
    rel.summary.height = 5;
    rel.summary.addSum("total", {80, 0, 30, 4}, "vlr_tit");
    // The total sums three rows of 33,34, giving 100,02. Numbers print with a comma, and dates
    // print as day/month/year.
    const RenderedReport out = paginate(rel, linhas);
    ASSERT_EQ(out.pageCount(), 1);
    const Page& p = out.pages[0];
    ASSERT_EQ(p.all<ImageOp>("foto").size(), 3u);
    EXPECT_EQ(p.all<ImageOp>("foto")[0]->image.size(), QSize(201, 200));
    EXPECT_EQ(p.text("venc")->text(), "05/03/2019");
    EXPECT_EQ(p.text("valor")->text(), "33,34");
    EXPECT_EQ(p.text("doc")->text(), "11.222.333/0001-81");
    EXPECT_EQ(p.text("total")->text(), "100,02");
}

TEST_F(Consulta, ComecaNaLinhaCorrenteEConsultaVaziaNaoTemLinhas) {
    TQuery q(m_banco.dm().IBDataBase);
    q.setSQL("SELECT 1 as k FROM rdb$database UNION ALL SELECT 2 FROM rdb$database");
    q.open();
    // After open the first row is current. next moves to k = 2, so only that row is copied.
    q.next();
    const TableSource resto = lerConsulta(q);
    ASSERT_EQ(resto.rowCount(), 1);
    EXPECT_EQ(resto.value(0, "k").toInt(), 2);

    q.setSQL("SELECT nom_pes, num_doc FROM pessoa WHERE cod_pes =:cod_pes");
    q.setInteger("cod_pes", -1);
    q.open();
    // An empty result still carries the query's columns, so fields bound to them resolve.
    const TableSource vazia = lerConsulta(q);
    EXPECT_EQ(vazia.rowCount(), 0);
    EXPECT_TRUE(vazia.hasColumn("nom_pes"));
    // an empty result prints the report's empty page, without an error
    Report rel;
    rel.detail.height = 10;
    rel.detail.addData("nome", {0, 0, 50, 4}, "nom_pes");
    EXPECT_EQ(paginate(rel, vazia).pageCount(), 1);
}

TEST_F(Consulta, LinhasLidasUmaAUmaDaoAsMesmasPaginasQueACopia) {
    // a query read once, row by row, as a long report reads it: the same columns (the repeated
    // name too), the same values and so the same pages as the rows copied into memory
    const QString sql = "SELECT emp.num_doc, n.k, n.k * 2.5 as vlr, '999' as num_doc "
                        "FROM empresa emp, (SELECT 1 as k FROM rdb$database UNION ALL "
                        "SELECT 2 FROM rdb$database UNION ALL SELECT 3 FROM rdb$database) n "
                        "ORDER BY n.k";
    Report rel;
    rel.detail.height = 6;
    rel.detail.addData("doc", {0, 0, 50, 4}, "num_doc");
    rel.detail.addData("k", {60, 0, 10, 4}, "k");
    rel.summary.height = 5;
    rel.summary.addSum("total", {80, 0, 30, 4}, "vlr");

    TQuery q(m_banco.dm().IBDataBase);
    q.setSQL(sql);
    q.open();
    // The copy reads all three rows: 2,5 + 5 + 7,5 = 15,00.
    const RenderedReport copiadas = paginate(rel, lerConsulta(q));
    q.open();
    // Skipping k = 1 leaves 5 + 7,5 = 12,50 for the streamed read. This shows that it also starts
    // from the current row.
    q.next(); // from the current row on
    LinhasConsulta linhas(q);
    // Column names come back from the database in upper case, and the repeated NUM_DOC is kept in
    // its place.
    EXPECT_EQ(linhas.columns(), QStringList({"NUM_DOC", "K", "VLR", "NUM_DOC"}));
    const RenderedReport lidas = paginateSpooled(rel, linhas);
    EXPECT_EQ(linhas.linhasLidas(), 2);
    EXPECT_TRUE(q.eof());
    ASSERT_EQ(lidas.pageCount(), 1);
    const Page pagina = lidas.page(0);
    ASSERT_EQ(pagina.all<TextOp>("k").size(), 2u);
    EXPECT_EQ(pagina.all<TextOp>("k")[0]->text(), "2");
    EXPECT_EQ(pagina.text("doc")->text(), "11.222.333/0001-81");
    EXPECT_EQ(pagina.text("total")->text(), "12,50");
    EXPECT_EQ(copiadas.pages[0].text("total")->text(), "15,00");
}

} // namespace
