// The documents printed from the carnê manager on real database files: the receipt, the reprint
// of a carnê and the contract sheet, as pages of drawing operations and as PDFs read back with
// poppler; and the three of them from the manager's buttons through the preview.
#include "DocumentosCarne.h"

#include "ApoioJanelas.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoLegado.h"
#include "BancoTeste.h"
#include "ImagemTeste.h"
#include "ImpressaoCarne.h"
#include "LeituraPdf.h"
#include "MensagensRoteirizadas.h"
#include "ReportPainter.h"
#include "TFrmGerenciaCarne.h"
#include "TFrmPreview.h"
#include "TQuery.h"
#include "uFuncoes.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

// The page margin in millimetres; every layout position is shifted by it on both axes.
constexpr double kMargem = 6.35;
constexpr double kTolOps = 0.2; // mm
// Positions read back from the PDF get a wider tolerance than the drawing operations.
constexpr double kTolPdf = 0.6; // mm

const QString kEmpresa = QStringLiteral("LOJA DAS FLORES LTDA");
const QString kCliente = QStringLiteral("MARIA DA SILVA");

// A missing element gives "<ausente>", so a comparison fails showing that rather than
// dereferencing a null pointer.
QString textoDe(const Page& p, const char* nome) {
    const TextOp* op = p.text(QLatin1String(nome));
    return op ? op->text() : QStringLiteral("<ausente>");
}

QStringList textos(const Page& p, const char* nome) {
    // Every operation with that name, in page order: one per line of a repeated band.
    QStringList r;
    for (const TextOp* op : p.all<TextOp>(QLatin1String(nome)))
        r << op->text();
    return r;
}

// The element's box on the page against its place in the layout (band at `topoBanda`).
void esperaNoLugar(const QRectF& obtida, const QRectF& doLayout, double topoBanda, const char* nome,
                   bool soCanto = false) {
    // For example, a layout box at (46,83; 35,98) in a band whose top is kMargem is expected at
    // (53,18; 42,33).
    const QRectF esperada = doLayout.translated(kMargem, topoBanda);
    EXPECT_NEAR(obtida.left(), esperada.left(), kTolOps) << nome;
    EXPECT_NEAR(obtida.top(), esperada.top(), kTolOps) << nome;
    // With soCanto only the top-left corner is compared, for text whose size follows the font.
    if (soCanto)
        return;
    EXPECT_NEAR(obtida.width(), esperada.width(), kTolOps) << nome;
    EXPECT_NEAR(obtida.height(), esperada.height(), kTolOps) << nome;
}

// Every word of `texto` on the PDF page.
void esperaPalavras(const PaginaPdf& pagina, const QString& texto) {
    // Each word is checked on its own, because the PDF is read back as words; their order and
    // spacing are not checked.
    for (const QString& palavra : texto.split(u' ', Qt::SkipEmptyParts))
        EXPECT_FALSE(pagina.comTexto(palavra).empty()) << palavra.toStdString();
}

// The company LOJA DAS FLORES (Curitiba, with its logo); client MARIA (7) with her address;
// carnê type 1 "MENSALIDADE ESCOLAR". Carnês are added by the tests.
class Documentos : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting MANTER_PDF keeps the temporary folder and the PDFs in it after the test.
        m_pasta.setAutoRemove(qEnvironmentVariableIsEmpty("MANTER_PDF"));
        DefinirArquivoConfig(caminho("Config.ini")); // none: the note prints
        TQuery q(m_banco.dm().IBDataBase);
        // Discount, fine and interest are zero, so the reprint's instructions hold only the
        // observations until a test sets rates.
        q.setSQL("UPDATE empresa SET nom_emp = :nom_emp, num_doc = '11.222.333/0001-81', "
                 "dsc_end = 'RUA XV 100', dsc_bai = 'CENTRO', dsc_cid = 'CURITIBA', dsc_uf = 'PR', "
                 "num_cep = '80.020-310', num_tel = '(41)3333-4444', site = 'www.flores.com.br', "
                 "foto = :foto, vlr_dsc = 0, vlr_mul = 0, vlr_jur = 0, dsc_chv_pix = NULL");
        q.setText("nom_emp", kEmpresa);
        // A 48 x 40 JPEG logo; its pixel size and width are checked on the page and in the PDF.
        q.setBlob("foto", jpeg(Qt::darkGreen, 48, 40));
        q.execSQL();
        // The ficha prints this type description, while the receipt prints the carnê's own
        // dsc_tip_car, "MENSALIDADE".
        m_banco.executar("INSERT INTO tipo_carne (cod_tip_car, dsc_tip_car) VALUES (1, "
                         "'MENSALIDADE ESCOLAR')");
        cliente(7, kCliente, QStringLiteral("RUA DAS PALMEIRAS 20"), QStringLiteral("BATEL"));
    }
    // The configuration path goes back to empty so that no later test reads this test's folder,
    // which is then removed.
    void TearDown() override { DefinirArquivoConfig(QString()); }

    // A client with her home and billing address in Curitiba; a null district when `bairro` is
    // a null QString.
    void cliente(int codPes, const QString& nome, const QString& endereco, const QString& bairro) {
        TQuery q(m_banco.dm().IBDataBase);
        // The home and billing addresses take the same bound values; the observation holds an
        // empty line that the ficha must print as it is.
        q.setSQL("INSERT INTO pessoa (cod_pes, flg_tip_mat, nom_pes, num_doc, dsc_end, dsc_bai, "
                 "dsc_cid, dsc_uf, dsc_end_cob, dsc_bai_cob, dsc_cid_cob, dsc_uf_cob, dsc_obs, "
                 "flg_atv) VALUES (:cod_pes, 'F', :nom_pes, '123.456.789-09', :dsc_end, :dsc_bai, "
                 "'CURITIBA', 'PR', :dsc_end, :dsc_bai, 'CURITIBA', 'PR', :dsc_obs, 'S')");
        q.setInteger("cod_pes", codPes);
        q.setText("nom_pes", nome);
        q.setText("dsc_end", endereco);
        // A null QString stores SQL NULL, while an empty one would store empty text.
        if (bairro.isNull())
            q.setNull("dsc_bai");
        else
            q.setText("dsc_bai", bairro);
        q.setText("dsc_obs", QStringLiteral("CLIENTE DESDE 2010\n\nPREFERE WHATSAPP"));
        q.execSQL();
    }

    // Carnê `codCar` of client 7, issued on 15/01/2019, with the given total and observations.
    void carne(int codCar, double total, int parcelas, const QString& obs = {},
               const char* status = "EM ABERTO", int codPes = 7) {
        TQuery q(m_banco.dm().IBDataBase);
        // Every carnê's first due date is 10/02/2019 and its issue date is 15/01/2019.
        q.setSQL("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, dsc_tip_car, vlr_tip_car, "
                 "qtd_par, dat_prm_vct, vlr_par, obs, status, dat_ger) VALUES (:cod_car, :cod_pes, "
                 "1, 'MENSALIDADE', :vlr_tip_car, :qtd_par, '2019-02-10', :vlr_par, :obs, "
                 ":status, '2019-01-15')");
        q.setInteger("cod_car", codCar);
        q.setInteger("cod_pes", codPes);
        q.setDouble("vlr_tip_car", total);
        q.setInteger("qtd_par", parcelas);
        // The instalment value is total / count, with 0 for a carnê without instalments such as
        // carnê 22, where the division would be by zero.
        q.setDouble("vlr_par", parcelas > 0 ? total / parcelas : 0);
        q.setText("obs", obs);
        q.setText("status", QString::fromLatin1(status));
        q.execSQL();
    }

    // An instalment (key `codTit`, or the generator's when 0) and its key.
    int titulo(int codCar, int codTit, const QString& parcela, double valor, const QDate& vct,
               int numDoc) {
        TQuery q(m_banco.dm().IBDataBase);
        // The cod_tit column and parameter are written into the SQL only when a key is given;
        // otherwise the generator supplies it.
        q.setSQL(QStringLiteral("INSERT INTO tituloreceber (%1cod_car, vlr_tit, dat_emi, dat_vct, "
                                "num_par, status, num_doc) VALUES (%2:cod_car, :vlr_tit, "
                                "'2019-01-15', :dat_vct, :num_par, 'EM ABERTO', :num_doc)")
                     .arg(codTit > 0 ? QStringLiteral("cod_tit, ") : QString(),
                          codTit > 0 ? QStringLiteral(":cod_tit, ") : QString()));
        if (codTit > 0)
            q.setInteger("cod_tit", codTit);
        q.setInteger("cod_car", codCar);
        q.setDouble("vlr_tit", valor);
        q.setDate("dat_vct", vct);
        q.setText("num_par", parcela);
        q.setInteger("num_doc", numDoc);
        q.execSQL();
        if (codTit > 0)
            return codTit;
        // GEN_ID with an increment of 0 reads the generator's current value without moving it,
        // which is the key just given to the insert.
        return m_banco.valor("SELECT GEN_ID(TITULORECEBER_COD_TIT_GEN, 0) FROM rdb$database")
            .toInt();
    }

    void pagar(int codTit, double pago, const QDate& data, double multa = 0, double desconto = 0) {
        // QString::arg(double) writes a decimal point, which the SQL takes; the date goes in as
        // ISO text.
        m_banco.executar(QStringLiteral("UPDATE tituloreceber SET status = 'PAGO', vlr_pag = %1, "
                                        "vlr_mul = %2, vlr_dsc = %3, dat_pag = '%4' WHERE cod_tit "
                                        "= %5")
                             .arg(pago)
                             .arg(multa)
                             .arg(desconto)
                             .arg(data.toString(Qt::ISODate))
                             .arg(codTit));
    }
    void cancelar(int codTit) {
        m_banco.executar(
            QStringLiteral("UPDATE tituloreceber SET status = 'CANCELADO' WHERE cod_tit = %1")
                .arg(codTit));
    }

    void escreverConfig(const QByteArray& conteudo) {
        // Truncate makes each write replace the whole file.
        QFile f(caminho("Config.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }
    std::vector<PaginaPdf> pdf(const RenderedReport& r, const QString& nome) {
        // The report is saved and then read back as words, one PaginaPdf per page.
        salvarPdf(r, caminho(nome));
        return lerPalavrasPdf(caminho(nome));
    }

    QTemporaryDir m_pasta;
    BancoTeste m_banco;
};

// ---- receipt -------------------------------------------------------------------------------

// Carnê 57 with instalment 412 ("03/12") paid 1234,50.
class Recibo : public Documentos {
protected:
    // 14814 over 12 instalments gives the 1234,50 each; instalment 412 is paid two days before its
    // due date.
    void SetUp() override {
        Documentos::SetUp();
        carne(57, 14814, 12);
        titulo(57, 412, QStringLiteral("03/12"), 1234.5, QDate(2019, 4, 10), 3);
        pagar(412, 1234.5, QDate(2019, 4, 8));
    }
};

TEST_F(Recibo, NumeroValorExtensoReferenciaEDataDoDia) {
    // The second argument is the day printed on the date line.
    const RenderedReport r = PaginarRecibo(412, QDate(2020, 1, 1));
    EXPECT_EQ(r.documentName, QStringLiteral("Recibo"));
    EXPECT_EQ(r.pageSize, QPageSize::A4);
    EXPECT_EQ(r.orientation, QPageLayout::Portrait);
    ASSERT_EQ(r.pageCount(), 1);
    const Page& p = r.pages[0];
    // The number is the carnê and the instalment key joined by "/".
    EXPECT_EQ(textoDe(p, "txtCodRec"), "57/412");
    // "0.00": two decimals, decimal comma, no thousands separator.
    EXPECT_EQ(textoDe(p, "ppLabel39"), "1234,50");
    // Compared both with the shared extenso() helper and with the literal wording below.
    EXPECT_EQ(textoDe(p, "txtExt"), extenso(1234.5));
    EXPECT_EQ(textoDe(p, "txtExt"),
              "Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta Centavos.");
    EXPECT_EQ(textoDe(p, "txtRef"), "Referente ao Pagamento da Parcela 03/12 - MENSALIDADE");
    EXPECT_EQ(textoDe(p, "ppCidade"), "CURITIBA, 1 de Janeiro de 2020");
    EXPECT_EQ(textoDe(p, "txtNomPes"), kCliente);
    EXPECT_EQ(textoDe(p, "txtNomEmp"), kEmpresa);
    EXPECT_EQ(textoDe(p, "txtEmpresaAssinatura"), kEmpresa);
    EXPECT_EQ(textoDe(p, "txtEndereco"), "RUA XV 100 - CENTRO - CURITIBA - PR");
    EXPECT_EQ(textoDe(p, "txtCep"), "80.020-310");
    EXPECT_EQ(textoDe(p, "txtCnpj"), "11.222.333/0001-81");
    EXPECT_EQ(textoDe(p, "txtTel"), "(41)3333-4444");
    EXPECT_EQ(textoDe(p, "txtSite"), "www.flores.com.br");
    // The signature line is 52 underscores.
    EXPECT_EQ(textoDe(p, "lblAssinatura"), QString(52, u'_'));
    QStringList todos;
    for (const TextOp* op : p.all<TextOp>())
        todos << op->text();
    // The fixed captions are looked for among all the texts on the page, wherever they are.
    for (const char* legenda : {"RECIBO", "Número", "Valor", "Recebi(emos) de", "a quantia de ",
                                "Para clareza firmamos o presente recibo", "CEP:", "CNPJ:", "TEL:"})
        EXPECT_TRUE(todos.contains(QString::fromUtf8(legenda))) << legenda;
    // No text on the receipt is cut off.
    for (const TextOp* op : p.all<TextOp>())
        EXPECT_FALSE(op->clipped) << op->name.toStdString();

    // The date line is the day of printing, the day without a leading zero.
    const std::pair<QDate, const char*> datas[] = {
        {QDate(2019, 3, 5), "CURITIBA, 5 de Março de 2019"},
        {QDate(2024, 12, 25), "CURITIBA, 25 de Dezembro de 2024"},
        {QDate(2021, 10, 9), "CURITIBA, 9 de Outubro de 2021"}};
    for (const auto& [hoje, linha] : datas)
        EXPECT_EQ(textoDe(PaginarRecibo(412, hoje).pages[0], "ppCidade"), QString::fromUtf8(linha));
}

TEST_F(Recibo, ElementosNosSeusLugares) {
    const Page p = PaginarRecibo(412, QDate(2020, 1, 1)).pages[0];
    // These elements have fixed boxes, so their size is checked as well as their place.
    const std::pair<const char*, QRectF> caixas[] = {
        {"lblRecibo", {46.83, 35.98, 147.64, 8.47}},
        {"lblNumero", {149.49, 8.20, 44.98, 6.35}},
        {"txtCodRec", {149.49, 15.08, 44.98, 6.10}},
        {"lblValor", {149.49, 22.23, 44.98, 6.35}},
        {"txtNomPes", {32.02, 46.83, 162.45, 4.15}},
        {"lblAssinatura", {98.95, 75.41, 95.52, 4.19}},
        {"txtEmpresaAssinatura", {98.95, 79.90, 95.52, 4.23}}};
    for (const auto& [nome, caixa] : caixas) {
        const TextOp* op = p.text(QLatin1String(nome));
        ASSERT_NE(op, nullptr) << nome;
        esperaNoLugar(op->box, caixa, kMargem, nome);
    }
    // These texts are checked only by their top-left corner.
    const std::pair<const char*, QPointF> cantos[] = {
        {"txtNomEmp", {46.83, 8.73}},   {"txtEndereco", {46.83, 13.76}},
        {"txtCep", {55.56, 18.79}},     {"txtCnpj", {88.11, 18.79}},
        {"txtTel", {55.03, 23.81}},     {"txtSite", {46.83, 28.84}},
        {"ppLabel39", {149.49, 29.10}}, {"lblRecebi", {2.38, 46.83}},
        {"txtExt", {25.14, 52.39}},     {"txtRef", {2.38, 64.03}},
        {"lblClareza", {2.38, 75.41}},  {"ppCidade", {2.38, 79.90}}};
    for (const auto& [nome, canto] : cantos) {
        const TextOp* op = p.text(QLatin1String(nome));
        ASSERT_NE(op, nullptr) << nome;
        esperaNoLugar(op->box, {canto, QSizeF(1, 1)}, kMargem, nome, true);
    }
    // Fonts: the number box 15 pt (italic values), the body 10 pt.
    EXPECT_EQ(p.text("lblRecibo")->font, Font::arial(20, true));
    EXPECT_EQ(p.text("txtCodRec")->font, Font::arial(15, false, true));
    EXPECT_EQ(p.text("ppLabel39")->font, Font::arial(15, false, true));
    EXPECT_EQ(p.text("txtNomPes")->font, Font::arial(10, false, true));
    EXPECT_EQ(p.text("txtExt")->font, Font::arial(10, false, true));
    EXPECT_EQ(p.text("ppCidade")->font, Font::arial(10, true));

    // The frame around the whole receipt.
    const RectOp* moldura = p.first<RectOp>("shpMoldura");
    ASSERT_NE(moldura, nullptr);
    esperaNoLugar(moldura->box, {0.00, 8.20, 196.85, 83.61}, kMargem, "shpMoldura");
    const ImageOp* foto = p.first<ImageOp>("imgFoto");
    ASSERT_NE(foto, nullptr);
    esperaNoLugar(foto->box, {1.06, 9.00, 43.66, 35.72}, kMargem, "imgFoto");
    // The logo keeps its 48 x 40 pixels inside its box.
    EXPECT_EQ(foto->image.size(), QSize(48, 40));
    // The vertical line is checked only by its left edge and its height.
    const LineOp* lado = p.first<LineOp>("linNumero");
    ASSERT_NE(lado, nullptr);
    EXPECT_NEAR(lado->box.left(), kMargem + 148.17, kTolOps);
    EXPECT_NEAR(lado->box.height(), 27.25, kTolOps);
    for (const auto& [nome, esquerda, topo, comprimento] :
         {std::tuple{"linNumeroBase", 148.17, 35.45, 48.42},
          std::tuple{"linCabecalho", 0.00, 45.24, 196.59}}) {
        const LineOp* l = p.first<LineOp>(QLatin1String(nome));
        ASSERT_NE(l, nullptr) << nome;
        // The height is taken from the line itself, so only the position and the length are
        // compared.
        esperaNoLugar(l->box, {esquerda, topo, comprimento, l->box.height()}, kMargem, nome);
    }
}

// Another instalment of the same carnê, a difference instalment and a receipt of nothing.
TEST_F(Recibo, CadaParcelaSeuNumeroEValorZeroSemExtenso) {
    // The difference instalment gets key 413 and document number 0; it is paid in full.
    const int dif = titulo(57, 413, QStringLiteral("D-03/12"), 34.5, QDate(2019, 4, 8), 0);
    pagar(dif, 34.5, QDate(2019, 5, 2));
    const int zero = titulo(57, 0, QStringLiteral("04/12"), 100, QDate(2019, 5, 10), 4);
    // An instalment recorded as paid with 0 prints "0,00" and no amount in words.
    pagar(zero, 0, QDate(2019, 5, 2));
    const std::tuple<int, QString, QString, QString> casos[] = {
        {413, "57/413", "34,50", "Trinta e Quatro Reais, e Cinquenta Centavos."},
        {zero, QStringLiteral("57/%1").arg(zero), "0,00", ""}};
    for (const auto& [codTit, numero, valor, porExtenso] : casos) {
        const Page p = PaginarRecibo(codTit, QDate(2020, 1, 1)).pages[0];
        EXPECT_EQ(textoDe(p, "txtCodRec"), numero);
        EXPECT_EQ(textoDe(p, "ppLabel39"), valor) << numero.toStdString();
        // txtExt may be absent for a zero amount, so it is read through a null check and not with
        // textoDe.
        EXPECT_EQ(p.text("txtExt") ? p.text("txtExt")->text() : QString(), porExtenso);
    }
    // The reference carries the "D-" instalment number as stored.
    EXPECT_EQ(textoDe(PaginarRecibo(413, QDate(2020, 1, 1)).pages[0], "txtRef"),
              "Referente ao Pagamento da Parcela D-03/12 - MENSALIDADE");
}

TEST_F(Recibo, ChaveSemLinhaDaPaginaVazia) {
    // No row for this key gives one page with no operations.
    const RenderedReport r = PaginarRecibo(999, QDate(2020, 1, 1));
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(r.pages[0].ops.empty());
    // Shown as such, with no message.
    RoteiroAreaDeTrabalho area;
    // ExibeRecibo with no parent still sends the empty page to the preview, which the scripted
    // desktop records.
    ExibeRecibo(999, nullptr);
    ASSERT_EQ(area->previews().size(), 1u);
    EXPECT_TRUE(area->previews()[0].pages.at(0).ops.empty());
}

// Who paid and who received are never cut: a long payer's name shrinks (and at last wraps) in
// its box, a long company name under the signature line wraps and the frame grows with it.
// Parts of the company's address left null do not blank the rest.
TEST_F(Recibo, NomesLongosInteirosEEnderecoSemBairro) {
    // Both names go past their boxes at the layout's font size.
    const QString nomeLongo =
        QStringLiteral("WALDEMAR MAXIMILIANO WENCESLAU DE MAGALHÃES WANDERLEY MOURA");
    const QString empresaLonga =
        QStringLiteral("COMÉRCIO DE MÓVEIS E ELETRODOMÉSTICOS WANDERLEY MAGALHÃES");
    m_banco.executar(QStringLiteral("UPDATE pessoa SET nom_pes = '%1'").arg(nomeLongo));
    m_banco.executar(
        QStringLiteral("UPDATE empresa SET nom_emp = '%1', dsc_bai = NULL").arg(empresaLonga));
    const RenderedReport r = PaginarRecibo(412, QDate(2020, 1, 1));
    const Page& p = r.pages[0];

    const TextOp* pagador = p.text("txtNomPes");
    ASSERT_NE(pagador, nullptr);
    // Line breaks are turned into spaces, so the whole text is compared however it was wrapped.
    EXPECT_EQ(pagador->text().replace(u'\n', u' '), nomeLongo);
    EXPECT_FALSE(pagador->clipped);
    esperaNoLugar(pagador->box, {32.02, 46.83, 162.45, 4.15}, kMargem, "txtNomPes");

    const TextOp* assinatura = p.text("txtEmpresaAssinatura");
    ASSERT_NE(assinatura, nullptr);
    EXPECT_EQ(assinatura->text().replace(u'\n', u' '), empresaLonga);
    ASSERT_GE(assinatura->lines.size(), 2u);
    EXPECT_FALSE(assinatura->clipped);
    // The growth is measured against the layout height of 4,23; the frame must grow by the same
    // amount.
    const double cresceu = assinatura->box.height() - 4.23;
    EXPECT_GT(cresceu, 3.0);
    const RectOp* moldura = p.first<RectOp>("shpMoldura");
    ASSERT_NE(moldura, nullptr);
    EXPECT_NEAR(moldura->box.height(), 83.61 + cresceu, kTolOps);
    EXPECT_LE(assinatura->box.bottom(), moldura->box.bottom());

    const TextOp* empresa = p.text("txtNomEmp");
    ASSERT_NE(empresa, nullptr);
    EXPECT_EQ(empresa->text().replace(u'\n', u' '), empresaLonga);
    EXPECT_FALSE(empresa->clipped);
    // 148,17 is where the number box begins.
    EXPECT_LE(empresa->box.right(), kMargem + 148.17); // clear of the number box
    // The null district leaves an empty slot between its separators while the other parts are
    // still printed.
    EXPECT_EQ(textoDe(p, "txtEndereco"), "RUA XV 100 -  - CURITIBA - PR");

    const std::vector<PaginaPdf> lidas = pdf(r, "nomes.pdf");
    ASSERT_EQ(lidas.size(), 1u);
    esperaPalavras(lidas[0], nomeLongo);
    esperaPalavras(lidas[0], empresaLonga);
    // The payer's name appears once, and the company twice, in the heading and at the signature.
    EXPECT_EQ(lidas[0].comTexto("WALDEMAR").size(), 1u);
    EXPECT_EQ(lidas[0].comTexto("COMÉRCIO").size(), 2u); // heading and signature

    // Sixty wide letters do not fit the box at 10 pt: smaller, still whole.
    const QString largo =
        QStringLiteral("WWWWWWWWWWWWWW MMMMMMMMMMMMMM WWWWWWWWWWWWWW MMMMMMMMMMMMMM");
    m_banco.executar(QStringLiteral("UPDATE pessoa SET nom_pes = '%1'").arg(largo));
    const RenderedReport comLargo = PaginarRecibo(412, QDate(2020, 1, 1));
    const TextOp* encolhido = comLargo.pages[0].text("txtNomPes");
    ASSERT_NE(encolhido, nullptr);
    // This text shrinks below 10 pt and is still not cut.
    EXPECT_LT(encolhido->font.sizePt, 10.0);
    EXPECT_EQ(encolhido->text().replace(u'\n', u' '), largo);
    EXPECT_FALSE(encolhido->clipped);
}

TEST_F(Recibo, PdfComTextosELogotipoNosLugares) {
    const RenderedReport r = PaginarRecibo(412, QDate(2020, 1, 1));
    salvarPdf(r, caminho("recibo.pdf"));
    const InfoPdf info = lerInfoPdf(caminho("recibo.pdf"));
    EXPECT_EQ(info.paginas, 1);
    EXPECT_EQ(info.titulo, "Recibo");
    // A4 is 595 x 842 points.
    EXPECT_EQ(info.tamanhoPagina, "595 x 842 pts (A4)");
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(caminho("recibo.pdf"));
    ASSERT_EQ(lidas.size(), 1u);
    const std::tuple<QString, double, double> palavras[] = {{"57/412", 149.49, 15.08},
                                                            {"1234,50", 149.49, 29.10},
                                                            {"Um", 25.14, 52.39},
                                                            {"CURITIBA,", 2.38, 79.90},
                                                            {"Referente", 2.38, 64.03}};
    for (const auto& [texto, esquerda, topo] : palavras) {
        // The layout corner plus the margin on both axes, since the receipt's band starts at the
        // margin.
        const QPointF lugar(kMargem + esquerda, kMargem + topo);
        const PalavraPdf* w = palavraPerto(lidas[0], texto, lugar);
        ASSERT_NE(w, nullptr) << texto.toStdString();
        EXPECT_NEAR(w->caixaMm.left(), lugar.x(), kTolPdf) << texto.toStdString();
        // The vertical check allows 1 mm, wider than kTolPdf.
        EXPECT_NEAR(w->caixaMm.top(), lugar.y(), 1.0) << texto.toStdString();
    }
    // "RECIBO" centred in its box.
    const PalavraPdf* titulo = palavraPerto(lidas[0], "RECIBO", QPointF(120, 42));
    ASSERT_NE(titulo, nullptr);
    EXPECT_NEAR(titulo->caixaMm.center().x(), kMargem + 46.83 + 147.64 / 2, kTolPdf);
    esperaPalavras(lidas[0], "Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta Centavos.");
    esperaPalavras(lidas[0], "1 de Janeiro de 2020");
    const std::vector<ImagemPdf> imagens = listarImagensPdf(caminho("recibo.pdf"));
    ASSERT_EQ(imagens.size(), 1u);
    // The only image in the PDF is the 48-pixel-wide logo.
    EXPECT_EQ(imagens[0].largura, 48);

    // Without a logo the box stays empty.
    m_banco.executar("UPDATE empresa SET foto = NULL");
    const RenderedReport semFoto = PaginarRecibo(412, QDate(2020, 1, 1));
    EXPECT_EQ(semFoto.pages[0].first<ImageOp>("imgFoto"), nullptr);
    salvarPdf(semFoto, caminho("sem-foto.pdf"));
    EXPECT_TRUE(listarImagensPdf(caminho("sem-foto.pdf")).empty());
}

// Printed from the manager, the date line is today's, whatever the payment date.
TEST_F(Recibo, ExibeReciboDataDeHoje) {
    RoteiroAreaDeTrabalho area;
    // The date is read before and after the call, so the test also passes when it runs across
    // midnight.
    const QDate antes = QDate::currentDate();
    ExibeRecibo(412, nullptr);
    const QDate depois = QDate::currentDate();
    ASSERT_EQ(area->previews().size(), 1u);
    const QString linha = textoDe(area->previews()[0].pages[0], "ppCidade");
    EXPECT_TRUE(linha == CidadeDataRecibo("CURITIBA", antes) ||
                linha == CidadeDataRecibo("CURITIBA", depois))
        << linha.toStdString();
}

// ---- reprint --------------------------------------------------------------------------------

// Carnê 21 of four instalments of 100,00 due on the 10th from February 2019, observations on
// two lines: the first two paid (the second short, 60,00, on 20/06/2019, with its difference
// instalment due that day), the third cancelled, the fourth open.
class Reimpressao : public Documentos {
protected:
    void SetUp() override {
        Documentos::SetUp();
        carne(21, 400, 4, QStringLiteral("ENTREGA EM CASA\nMONTAGEM INCLUSA"));
        for (int k = 1; k <= 4; ++k)
            t[k] = titulo(21, 0, QStringLiteral("%1/4").arg(k), 100, QDate(2019, 1 + k, 10), k);
        pagar(t[1], 100, QDate(2019, 2, 10));
        pagar(t[2], 60, QDate(2019, 6, 20));
        // Due 20/06/2019, this is the latest due date of the carnê, and the note shows it.
        dif = titulo(21, 0, QStringLiteral("D-2/4"), 40, QDate(2019, 6, 20), 0);
        cancelar(t[3]);
    }
    int t[5] = {};
    int dif = 0;
};

TEST_F(Reimpressao, TodasAsParcelasADiferencaEOUltimoVencimento) {
    const RenderedReport r = PaginarReimpressaoCarne(21);
    EXPECT_EQ(r.documentName, QStringLiteral("Emissão de Carnês"));
    ASSERT_EQ(r.pageCount(), 3); // four slips, one slip, the note
    // The slips of both pages are sorted because their order inside a page is not checked; the
    // cancelled 3/4 is still printed.
    QStringList parcelas = textos(r.pages[0], "ppDBText1") + textos(r.pages[1], "ppDBText1");
    parcelas.sort();
    EXPECT_EQ(parcelas, (QStringList{"1/4", "2/4", "3/4", "4/4", "D-2/4"}));
    const Page& segunda = r.pages[1];
    EXPECT_EQ(textos(segunda, "ppDBText1"), QStringList{"D-2/4"});
    EXPECT_EQ(textos(segunda, "ppLabel28"), QStringList{"40,00"});
    EXPECT_EQ(textos(segunda, "ppDBText2"), QStringList{"20/06/2019"});
    // ppDBText7 shows the instalment key, here the difference instalment's.
    EXPECT_EQ(textos(segunda, "ppDBText7"), QStringList{QString::number(dif)});

    // The stored observations, line breaks included, as the first instruction lines.
    for (const TextOp* instrucoes : r.pages[0].all<TextOp>("ppRichText5"))
        EXPECT_EQ(instrucoes->text(), "ENTREGA EM CASA\nMONTAGEM INCLUSA");

    const Page& nota = r.pages[2];
    // The note takes the latest due date, the carnê's total whatever has been paid, the carnê
    // number zero-padded to ten digits, and the total in words.
    EXPECT_EQ(textoDe(nota, "ppVencimento"), "Vencimento 20 de Junho de 2019");
    EXPECT_EQ(textoDe(nota, "ppValorTotalDocumento"), "R$ 400,00"); // whatever was paid
    EXPECT_EQ(textoDe(nota, "ppNumNotaPromissoria"), "0000000021");
    EXPECT_EQ(textoDe(nota, "ppRichText1"), "Quatrocentos Reais.");

    const std::vector<PaginaPdf> lidas = pdf(r, "reimpressao.pdf");
    ASSERT_EQ(lidas.size(), 3u);
    EXPECT_FALSE(lidas[1].comTexto("D-2/4").empty());
    esperaPalavras(lidas[2], "Vencimento 20 de Junho de 2019");
}

// The rates printed are the company's at the moment of the reprint; the promissory-note switch is
// read afresh each time; a null billing part leaves the rest of the payer's text.
TEST_F(Reimpressao, TaxasAtuaisConfigRelidoESacadoSemBairro) {
    const auto instrucoes = [] {
        // The report is paged again on each call, so a database change between calls shows up.
        return PaginarReimpressaoCarne(21).pages[0].text("ppRichText5")->text();
    };
    EXPECT_EQ(instrucoes(), "ENTREGA EM CASA\nMONTAGEM INCLUSA");
    m_banco.executar("UPDATE empresa SET vlr_mul = 2, tip_mul = '%', vlr_jur = 0.5, "
                     "tip_jur = 'R$'");
    // With the fine and interest set, two instruction lines follow the stored observations.
    EXPECT_EQ(instrucoes(), "ENTREGA EM CASA\nMONTAGEM INCLUSA\nAPÓS O VENCIMENTO COBRAR MULTA DE "
                            "R$ 2,00\nAPÓS O VENCIMENTO COBRAR MORA DE R$ 0,50 POR DIA DE ATRASO");

    // The switch is read on every call: "n" drops the note page, leaving 2 pages, and "S" brings
    // it back.
    escreverConfig("[CONFIGURACOES]\nUSA_PROMISSORIA=n\n");
    EXPECT_EQ(PaginarReimpressaoCarne(21).pageCount(), 2);
    escreverConfig("[CONFIGURACOES]\nUSA_PROMISSORIA=S\n");
    EXPECT_EQ(PaginarReimpressaoCarne(21).pageCount(), 3);

    // The null billing district leaves an empty slot between the commas in both the payer text and
    // the debtor's address.
    m_banco.executar("UPDATE pessoa SET dsc_bai_cob = NULL");
    const RenderedReport r = PaginarReimpressaoCarne(21);
    EXPECT_EQ(textoDe(r.pages[0], "ppDBRichText1").replace(u'\n', u' '),
              kCliente + " - END: RUA DAS PALMEIRAS 20, , CURITIBA - PR, CPF/CNPJ: 123.456.789-09");
    EXPECT_EQ(textoDe(r.pages[2], "ppEnderecoDevedor"), "RUA DAS PALMEIRAS 20, , CURITIBA - PR");
}

TEST_F(Reimpressao, CarneSemParcelasEhErroSemVisualizacao) {
    carne(22, 100, 0);
    RoteiroAreaDeTrabalho area;
    // A carnê without instalments throws ErroAplicacao before any preview is shown.
    EXPECT_THROW(ReimprimirCarne(22, nullptr), ErroAplicacao);
    EXPECT_TRUE(area->previews().empty());
    // After the error, the next reprint still reaches the preview.
    ReimprimirCarne(21, nullptr);
    ASSERT_EQ(area->previews().size(), 1u);
    EXPECT_EQ(area->previews()[0].pageCount(), 3);
}

// ---- contract sheet ------------------------------------------------------------------------

// Carnê 57 (total 1400,00, type "MENSALIDADE ESCOLAR", the carnê's copy "MENSALIDADE", two blank
// lines kept in its observations): instalment 1 paid late with a fine (103,00), 2 paid early with
// a discount (95,00), 3 cancelled, 4 open, then a difference instalment of 5,00 for the second.
class Ficha : public Documentos {
protected:
    void SetUp() override {
        Documentos::SetUp();
        carne(57, 1400, 4, QStringLiteral("VENDA NA FEIRA\n\nENTREGA: SABADO"));
        for (int k = 1; k <= 4; ++k)
            t[k] = titulo(57, 0, QStringLiteral("%1/4").arg(k), 100, QDate(2019, 1 + k, 10), k);
        // Instalment 1 is paid 103 with a fine of 3, and instalment 2 is paid 95 with a discount
        // of 5.
        pagar(t[1], 103, QDate(2019, 2, 15), 3);
        pagar(t[2], 95, QDate(2019, 3, 1), 0, 5);
        cancelar(t[3]);
        dif = titulo(57, 0, QStringLiteral("D-2/4"), 5, QDate(2019, 3, 1), 0);
    }
    int t[5] = {};
    int dif = 0;
};

TEST_F(Ficha, LinhasSemCanceladasRestanteETotais) {
    // The second argument is printed as the seller.
    const RenderedReport r = PaginarFichaContrato(57, QStringLiteral("CAIXA1"));
    EXPECT_EQ(r.documentName, QStringLiteral("Relatório de Títulos a Receber"));
    ASSERT_EQ(r.pageCount(), 1);
    const Page& p = r.pages[0];
    // The cancelled 3/4 is left out and the difference instalment comes last.
    EXPECT_EQ(textos(p, "txtNumPar"), (QStringList{"1/4", "2/4", "4/4", "D-2/4"}));
    EXPECT_EQ(textos(p, "txtVlrTit"), (QStringList{"R$100,00", "R$100,00", "R$100,00", "R$5,00"}));
    EXPECT_EQ(textos(p, "txtDatVct"),
              (QStringList{"10/02/2019", "10/03/2019", "10/05/2019", "01/03/2019"}));
    // Paid with a fine: more than the face value, in parentheses.
    EXPECT_EQ(textos(p, "txtRestante"), (QStringList{"(R$3,00)", "R$5,00", "R$100,00", "R$5,00"}));
    EXPECT_EQ(textos(p, "txtVlrPag"), (QStringList{"R$103,00", "R$95,00", "R$0,00", "R$0,00"}));
    EXPECT_EQ(textos(p, "txtDatPag"), (QStringList{"15/02/2019", "01/03/2019", "", ""}));
    // 103 + 95.
    EXPECT_EQ(textoDe(p, "txtTotalPago"), "R$198,00");
    // The carnê's total less what was paid: 1400 - 198.
    EXPECT_EQ(textoDe(p, "txtFaltaReceber"), "R$1.202,00");

    // The heading: company, client and sale.
    const std::pair<const char*, QString> cabecalho[] = {
        {"txtNomEmpresa", "11.222.333/0001-81 - " + kEmpresa},
        {"txtEndereco", "RUA XV 100 - CENTRO - CURITIBA - PR"},
        {"txtCep", "80.020-310"},
        {"txtCnpj", "11.222.333/0001-81"},
        {"txtTel", "(41)3333-4444"},
        {"txtSite", "www.flores.com.br"},
        {"lblFicha", "FICHA DO CONTRATO"},
        {"lblCliente", "Dados do Cliente & Venda"},
        {"txtNomPes", kCliente},
        {"txtCodCar", "57"},
        {"txtDatGer", "15/01/2019"},
        {"txtQtdPar", "4"},
        {"txtVlrTipCar", "R$1.400,00"},
        {"txtNumDoc2", "123.456.789-09"},
        {"txtEndPes", "RUA DAS PALMEIRAS 20 - BATEL - CURITIBA - PR"},
        {"txtTipoCarne", "MENSALIDADE ESCOLAR"},
        {"txtVendedor", "CAIXA1"},
        {"txtDscObs", "CLIENTE DESDE 2010\n\nPREFERE WHATSAPP"},
        {"txtObs", "VENDA NA FEIRA\n\nENTREGA: SABADO"},
        {"lblCobranca", "Dados da Cobrança"}};
    for (const auto& [nome, esperado] : cabecalho)
        EXPECT_EQ(textoDe(p, nome), esperado) << nome;
    EXPECT_EQ(textos(p, "lblColuna"), (QStringList{"Parcela", "Valor da Parcela", "Vencimento",
                                                   "Restante", "Valor Pago", "Data de Pagamento"}));
    ASSERT_NE(p.first<ImageOp>("imgFoto"), nullptr);
    // The logo sits in the top-left corner of the heading.
    esperaNoLugar(p.first<ImageOp>("imgFoto")->box, {0.27, 0.27, 48.15, 39.69}, kMargem, "imgFoto");
    for (const TextOp* op : p.all<TextOp>())
        EXPECT_FALSE(op->clipped) << op->name.toStdString();
}

TEST_F(Ficha, GeometriaDoCabecalhoDasLinhasEDosTotais) {
    const Page p = PaginarFichaContrato(57, QStringLiteral("CAIXA1")).pages[0];
    // The totals caption sits below the four rows: 114,83 + 4 x 5,29 + 1,32 = 137,31.
    const std::pair<const char*, QPointF> cantos[] = {
        {"txtNomEmpresa", {49.48, 3.17}},  {"txtNomPes", {0.79, 52.39}},
        {"lblNomPes", {0.79, 49.21}},      {"txtCodCar", {95.52, 52.39}},
        {"txtVlrTipCar", {165.63, 52.39}}, {"txtNumDoc2", {0.79, 60.85}},
        {"txtEndPes", {65.09, 60.85}},     {"txtVendedor", {95.52, 69.59}},
        {"lblVendedor", {95.52, 66.15}},   {"lblTotalPago", {69.31, 114.83 + 4 * 5.29 + 1.32}},
    };
    for (const auto& [nome, canto] : cantos) {
        const TextOp* op = p.text(QLatin1String(nome));
        ASSERT_NE(op, nullptr) << nome;
        esperaNoLugar(op->box, {canto, QSizeF(1, 1)}, kMargem, nome, true);
    }
    // The observation boxes keep their height whatever their text.
    for (const auto& [nome, caixa] : {std::pair{"txtDscObs", QRectF(0.79, 78.32, 91.81, 23.55)},
                                      std::pair{"txtObs", QRectF(95.52, 78.32, 99.75, 23.55)}})
        esperaNoLugar(p.text(QLatin1String(nome))->box, caixa, kMargem, nome);
    // Lines one under the other below the heading, 5.29 mm each.
    const auto linhas = p.all<TextOp>("txtNumPar");
    ASSERT_EQ(linhas.size(), 4u);
    // Row i starts at 114,83 + i x 5,29 + 0,53; for the third row (i = 2) that is 125,94, plus the
    // margin.
    for (size_t i = 0; i < linhas.size(); ++i)
        EXPECT_NEAR(linhas[i]->box.top(), kMargem + 114.83 + i * 5.29 + 0.53, kTolOps) << i;
    // Each listed row has its own frame.
    const auto molduras = p.all<RectOp>("shpLinha");
    ASSERT_EQ(molduras.size(), 4u);
    esperaNoLugar(molduras[0]->box, {0, 114.83, 197.38, 5.29}, kMargem, "shpLinha");
    EXPECT_NEAR(p.text("txtRestante")->box.left(), kMargem + 74.34, kTolOps);
    EXPECT_NEAR(p.text("txtFaltaReceber")->box.left(), kMargem + 101.60, kTolOps);
}

// A long observation stays in its box; the header with the client and sale box comes back on
// every page of a long carnê; the totals come once, at the end.
TEST_F(Ficha, ObservacaoLongaNaCaixaECabecalhoEmTodaPagina) {
    // Thirty lines, far more than the observation box can show.
    QStringList muitas;
    for (int i = 1; i <= 30; ++i)
        muitas << QStringLiteral("LINHA %1").arg(i);
    m_banco.executar(
        QStringLiteral("UPDATE carne SET obs = '%1' WHERE cod_car = 57").arg(muitas.join(u'\n')));
    // 60 more instalments; with the four already listed (1/4, 2/4, 4/4, D-2/4) that makes 64 rows.
    for (int k = 5; k <= 64; ++k)
        titulo(57, 0, QStringLiteral("%1/64").arg(k), 10, QDate(2019, 6, 10).addMonths(k), k);
    const RenderedReport r = PaginarFichaContrato(57, QStringLiteral("CAIXA1"));
    ASSERT_GE(r.pageCount(), 2);
    int linhas = 0;
    for (int i = 0; i < r.pageCount(); ++i) {
        const Page& p = r.pages[size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(textoDe(p, "txtNomPes"), kCliente);
        EXPECT_EQ(textoDe(p, "txtCodCar"), "57");
        EXPECT_EQ(textoDe(p, "txtVendedor"), "CAIXA1");
        EXPECT_EQ(textoDe(p, "lblFicha"), "FICHA DO CONTRATO");
        EXPECT_EQ(textos(p, "lblColuna").size(), 6);
        // The box keeps its layout size on every page and the text is cut to it: it starts with
        // the first lines and holds fewer than 30.
        esperaNoLugar(p.text("txtObs")->box, {95.52, 78.32, 99.75, 23.55}, kMargem, "txtObs");
        EXPECT_TRUE(p.text("txtObs")->text().startsWith("LINHA 1\nLINHA 2\n"));
        EXPECT_LT(p.text("txtObs")->lines.size(), 30u);
        const auto numeros = p.all<TextOp>("txtNumPar");
        if (!numeros.empty()) {
            // On every page the first row starts where it does on a single page.
            EXPECT_NEAR(numeros.front()->box.top(), kMargem + 114.83 + 0.53, kTolOps);
        }
        linhas += int(numeros.size());
        // The totals appear only on the last page.
        EXPECT_EQ(p.text("txtTotalPago") != nullptr, i == r.pageCount() - 1);
    }
    EXPECT_EQ(linhas, 64);
    // The new instalments are unpaid, so the amount left is still 1400 - 198.
    EXPECT_EQ(textoDe(r.pages.back(), "txtFaltaReceber"), "R$1.202,00");

    const std::vector<PaginaPdf> lidas = pdf(r, "ficha-longa.pdf");
    ASSERT_EQ(int(lidas.size()), r.pageCount());
    for (const PaginaPdf& pagina : lidas) {
        esperaPalavras(pagina, "FICHA DO CONTRATO");
        esperaPalavras(pagina, kCliente);
        EXPECT_FALSE(pagina.comTexto("CAIXA1").empty());
    }
}

// Fines and interest paid count in full: a carnê paid off with them still to receive less than
// nothing. Nothing left to list (all cancelled): the heading with the client and zero totals.
TEST_F(Ficha, FaltaReceberNegativoENadaALinhar) {
    // 200 - (104,50 + 101,00) = -5,50, shown in parentheses.
    carne(58, 200, 2);
    const int a = titulo(58, 0, QStringLiteral("1/2"), 100, QDate(2019, 2, 10), 1);
    const int b = titulo(58, 0, QStringLiteral("2/2"), 100, QDate(2019, 3, 10), 2);
    pagar(a, 104.5, QDate(2019, 2, 20), 4.5);
    pagar(b, 101, QDate(2019, 3, 12), 1);
    EXPECT_EQ(textoDe(PaginarFichaContrato(58, "CAIXA1").pages[0], "txtFaltaReceber"), "(R$5,50)");

    carne(59, 300, 2);
    // With every instalment cancelled, there are no rows, and the amount left shows R$0,00 rather
    // than the carnê's 300,00.
    cancelar(titulo(59, 0, QStringLiteral("1/2"), 150, QDate(2019, 2, 10), 1));
    cancelar(titulo(59, 0, QStringLiteral("2/2"), 150, QDate(2019, 3, 10), 2));
    const RenderedReport r = PaginarFichaContrato(59, "CAIXA1");
    ASSERT_EQ(r.pageCount(), 1);
    const Page& p = r.pages[0];
    EXPECT_TRUE(p.all<TextOp>("txtNumPar").empty());
    EXPECT_EQ(textoDe(p, "txtNomPes"), kCliente);
    EXPECT_EQ(textoDe(p, "txtCodCar"), "59");
    EXPECT_EQ(textoDe(p, "txtVlrTipCar"), "R$300,00");
    EXPECT_EQ(textoDe(p, "txtTipoCarne"), "MENSALIDADE ESCOLAR");
    EXPECT_EQ(textoDe(p, "txtTotalPago"), "R$0,00");
    EXPECT_EQ(textoDe(p, "txtFaltaReceber"), "R$0,00");
    // With no rows, the totals band sits right under the heading, at 114,83 + 1,32.
    EXPECT_NEAR(p.text("lblTotalPago")->box.top(), kMargem + 114.83 + 1.32, kTolOps);

    // A client without a district keeps the rest of the address.
    cliente(8, QStringLiteral("ANA"), QStringLiteral("RUA B 2"), QString());
    carne(60, 50, 1, {}, "EM ABERTO", 8);
    titulo(60, 0, QStringLiteral("1/1"), 50, QDate(2019, 2, 10), 1);
    EXPECT_EQ(textoDe(PaginarFichaContrato(60, "CAIXA1").pages[0], "txtEndPes"),
              "RUA B 2 -  - CURITIBA - PR");
}

TEST_F(Ficha, PdfComValoresEParentesesNosLugares) {
    const RenderedReport r = PaginarFichaContrato(57, QStringLiteral("CAIXA1"));
    salvarPdf(r, caminho("ficha.pdf"));
    const InfoPdf info = lerInfoPdf(caminho("ficha.pdf"));
    EXPECT_EQ(info.titulo, QStringLiteral("Relatório de Títulos a Receber"));
    EXPECT_EQ(info.tamanhoPagina, "595 x 842 pts (A4)");
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(caminho("ficha.pdf"));
    ASSERT_EQ(lidas.size(), 1u);
    // linha1 is the top of the first row, and totais is the top of the totals band after four
    // rows; the paid total sits 1,32 below it and the amount left 8,73 below it.
    const double linha1 = kMargem + 114.83 + 0.53;
    const double totais = kMargem + 114.83 + 4 * 5.29;
    const std::tuple<QString, double, double> palavras[] = {
        {"(R$3,00)", 74.34 + kMargem, linha1},
        {"R$103,00", 101.61 + kMargem, linha1},
        {"R$1.202,00", 101.60 + kMargem, totais + 8.73},
        {"R$198,00", 101.60 + kMargem, totais + 1.32},
        {"R$1.400,00", 165.63 + kMargem, kMargem + 52.39},
        {"CAIXA1", 95.52 + kMargem, kMargem + 69.59}};
    for (const auto& [texto, x, y] : palavras) {
        const PalavraPdf* w = palavraPerto(lidas[0], texto, QPointF(x, y));
        ASSERT_NE(w, nullptr) << texto.toStdString();
        EXPECT_NEAR(w->caixaMm.left(), x, kTolPdf) << texto.toStdString();
        EXPECT_NEAR(w->caixaMm.top(), y, 1.0) << texto.toStdString();
    }
    esperaPalavras(lidas[0], "TOTAL JÁ PAGO");
    esperaPalavras(lidas[0], "FALTA RECEBER");
    // The logo is the only image.
    EXPECT_EQ(listarImagensPdf(caminho("ficha.pdf")).size(), 1u);
}

// ---- databases of the older program ---------------------------------------------------------

// Statuses in fixed-width columns: the cancelled instalment is still left out.
TEST_F(Ficha, StatusDeTamanhoFixoDoProgramaAntigo) {
    // The same expectations as on the ordinary database, after the status columns are changed to
    // fixed width.
    colunasDeTamanhoFixo(m_banco);
    const RenderedReport r = PaginarFichaContrato(57, QStringLiteral("CAIXA1"));
    EXPECT_EQ(textos(r.pages[0], "txtNumPar"), (QStringList{"1/4", "2/4", "4/4", "D-2/4"}));
    EXPECT_EQ(textoDe(r.pages[0], "txtFaltaReceber"), "R$1.202,00");
    // The receipt still finds its instalment on this database.
    EXPECT_EQ(textoDe(PaginarRecibo(t[1], QDate(2020, 1, 1)).pages[0], "txtCodRec"),
              QStringLiteral("57/%1").arg(t[1]));
}

// Text kept in the Windows code page (database character set WIN1252, or NONE with the bytes as
// the text): the client "MARIA CONCEIÇÃO" and an accented carnê description print as written.
class DocumentosBancoWindows : public ::testing::TestWithParam<const char*> {
protected:
    // The database is created with the character set named by the parameter.
    BancoProgramaAntigo banco{QString::fromLatin1(GetParam())};
};

TEST_P(DocumentosBancoWindows, ReciboEFichaComAcentos) {
    for (const char* sql :
         {"INSERT INTO tipo_carne (cod_tip_car, dsc_tip_car) VALUES (1, 'PRESTAÇÃO')",
          "INSERT INTO carne (cod_car, cod_pes, cod_tip_car, dsc_tip_car, vlr_tip_car, qtd_par, "
          "status, dat_ger) VALUES (57, 1, 1, 'PRESTAÇÃO MÓVEIS', 200, 2, 'EM ABERTO', "
          "'2019-01-15')",
          "INSERT INTO tituloreceber (cod_tit, cod_car, vlr_tit, dat_vct, num_par, status, "
          "num_doc, vlr_pag) VALUES (412, 57, 100, '2019-02-10', '1/2', 'PAGO', 1, 100)",
          "INSERT INTO tituloreceber (cod_tit, cod_car, vlr_tit, dat_vct, num_par, status, "
          "num_doc) VALUES (413, 57, 100, '2019-03-10', '2/2', 'CANCELADO', 2)"})
        banco.executarComoProgramaAntigo(windows1252(QString::fromUtf8(sql)));
    const RenderedReport recibo = PaginarRecibo(412, QDate(2020, 1, 1));
    EXPECT_EQ(textoDe(recibo.pages[0], "txtCodRec"), "57/412");
    EXPECT_EQ(textoDe(recibo.pages[0], "txtNomPes"), "MARIA CONCEIÇÃO");
    EXPECT_EQ(textoDe(recibo.pages[0], "txtRef"),
              "Referente ao Pagamento da Parcela 1/2 - PRESTAÇÃO MÓVEIS");

    // An accented seller name is printed as well.
    const RenderedReport ficha = PaginarFichaContrato(57, QStringLiteral("JOSÉ"));
    // The cancelled 2/2 is left out, so the amount left is 200 - 100.
    EXPECT_EQ(textos(ficha.pages[0], "txtNumPar"), QStringList{"1/2"});
    EXPECT_EQ(textoDe(ficha.pages[0], "txtNomPes"), "MARIA CONCEIÇÃO");
    EXPECT_EQ(textoDe(ficha.pages[0], "txtTipoCarne"), "PRESTAÇÃO");
    EXPECT_EQ(textoDe(ficha.pages[0], "txtFaltaReceber"), "R$100,00");
}

// One run for each character set.
INSTANTIATE_TEST_SUITE_P(Conjuntos, DocumentosBancoWindows, ::testing::Values("WIN1252", "NONE"),
                         [](const auto& info) { return std::string(info.param); });

// ---- from the manager ----------------------------------------------------------------------

// The three buttons, each through the preview: "Salvar PDF" writes the document, "Imprimir"
// sends it to the chosen printer; the contract sheet's seller is the connected user.
TEST_F(Ficha, BotoesDoGerenciadorPelaVisualizacao) {
    RoteiroMensagens mensagens;
    RoteiroAreaDeTrabalho area;
    JanelaPrincipalDeTeste principal;
    principal.login = QStringLiteral("JOANA");
    int salvos = 0;
    // Runs at each preview. It builds the preview window, queues the file name and clicks save,
    // then queues a PDF printer and clicks print; salvos numbers the files 1 to 3.
    area->aoMostrarPreview([&](const RenderedReport& r) {
        TFrmPreview tela(r);
        ++salvos;
        area->responderArquivo(caminho(QStringLiteral("doc%1.pdf").arg(salvos)));
        QTest::mouseClick(controle<QPushButton>(tela, "btnSalvarPdf"), Qt::LeftButton);
        area->responderImpressoraPdf(caminho(QStringLiteral("impresso%1.pdf").arg(salvos)));
        QTest::mouseClick(controle<QPushButton>(tela, "btnImprimir"), Qt::LeftButton);
    });
    TFrmGerenciaCarne janela;
    mostrar(janela);
    // The client code is typed and left with Tab; the carnê row and then instalment t[1] are
    // chosen, with processar letting each selection take effect.
    digitar(controle(janela, "edtCodigoPessoa"), QStringLiteral("7"));
    sairComTab(controle(janela, "edtCodigoPessoa"));
    clicarLinha(grade(janela, "grdDados"), 57);
    processar();
    clicarLinha(grade(janela, "cxGrid1"), t[1]);
    processar();
    clicar(janela, "cxButton6"); // Recibo
    clicar(janela, "cxButton5"); // Reimprimir
    clicar(janela, "cxButton7"); // Ficha do Contrato
    // Each saved PDF is announced with where it went; nothing else is said.
    QStringList avisos;
    // Each notice holds a "\r" between the caption and the path, exactly as shown.
    for (int i = 1; i <= 3; ++i)
        avisos << QStringLiteral("PDF gravado em:\r") + caminho(QStringLiteral("doc%1.pdf").arg(i));
    EXPECT_EQ(mensagens->textos(), avisos);
    ASSERT_EQ(area->previews().size(), 3u);
    ASSERT_EQ(salvos, 3);
    // One printer was asked for on each of the three prints.
    EXPECT_EQ(area->impressorasPedidas(), 3);

    const QString nomes[] = {"Recibo", "Emissão de Carnês", "Relatório de Títulos a Receber"};
    // A receipt, a reprint of three slips and note pages, and a one-page ficha, both in the saved
    // PDF and in the printed one.
    const int paginas[] = {1, 3, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(area->previews()[size_t(i)].documentName, nomes[i]);
        for (const QString& arquivo :
             {QStringLiteral("doc%1.pdf"), QStringLiteral("impresso%1.pdf")}) {
            const InfoPdf info = lerInfoPdf(caminho(arquivo.arg(i + 1)));
            EXPECT_EQ(info.paginas, paginas[i]);
            EXPECT_EQ(info.tamanhoPagina, "595 x 842 pts (A4)");
        }
    }
    const std::vector<PaginaPdf> recibo = lerPalavrasPdf(caminho("doc1.pdf"));
    EXPECT_FALSE(recibo[0].comTexto(QStringLiteral("57/%1").arg(t[1])).empty());
    // The amount paid on t[1], 103,00.
    EXPECT_FALSE(recibo[0].comTexto("103,00").empty());
    const std::vector<PaginaPdf> reimpressao = lerPalavrasPdf(caminho("doc2.pdf"));
    // The note's number, carnê 57 zero-padded.
    EXPECT_FALSE(reimpressao[2].comTexto("0000000057").empty());
    const std::vector<PaginaPdf> ficha = lerPalavrasPdf(caminho("impresso3.pdf"));
    // The connected user's login is printed as the seller.
    EXPECT_FALSE(ficha[0].comTexto("JOANA").empty());
    EXPECT_FALSE(ficha[0].comTexto("(R$3,00)").empty());
}

} // namespace
