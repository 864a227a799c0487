/*
 * Drives the company-registration window through its widgets the way an operator would, and checks
 * both what the window shows and what ends up in the empresa table. Each test in the Empresa
 * fixture seeds or edits the row through TQuery or BancoTeste, then opens a fresh window with
 * abrir(). It acts through the helper methods, then compares single columns or a whole-row
 * snapshot from linhaEmpresa(). Message boxes and the open-file dialog go to the scripted
 * mensagens and area members, so tests read recorded texts, errors and file requests instead of
 * seeing real dialogs. The last two tests call the validation and logo-decoding functions
 * directly, without a window.
 */
#include "ApoioJanelas.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "ImagemTeste.h"
#include "JanelaPrincipal.h"
#include "MensagensRoteirizadas.h"
#include "TComboFixo.h"
#include "TEditMaiusculo.h"
#include "TEditNumerico.h"
#include "TFrmEmpresa.h"
#include "TMaskEdit.h"
#include "TRadioGroup.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Every column of the company row, as the database holds it ("name=value", the logo as a
// digest of its bytes).
QStringList linhaEmpresa() {
    // Reads through the DmDados connection rather than the fixture's banco member, and returns one
    // "name=value" entry per column in the order the query reports them.
    TQuery q(DmDados->IBDataBase);
    q.setSQL("SELECT * FROM empresa");
    q.open();
    QStringList valores;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QVariant v = q.field(i);
        // NULL gets its own marker so that a NULL column and an empty string give different
        // snapshots.
        QString texto = v.isNull() ? QStringLiteral("<null>") : v.toString();
        // Binary columns are reduced to a SHA-1 hex digest so the snapshot stays comparable text,
        // and any changed logo byte changes the entry.
        if (v.typeId() == QMetaType::QByteArray && !v.isNull())
            texto = QString::fromLatin1(
                QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha1).toHex());
        // Lowercasing the field name keeps snapshots independent of the case the driver reports
        // names in.
        valores << q.fieldName(i).toLower() + QLatin1Char('=') + texto;
    }
    return valores;
}

// A click the way the window system delivers it: to whatever widget is under the pointer.
void clicarNaJanela(QWidget* janela, QWidget* alvo, QPoint ponto) {
    // mapTo turns the point local to alvo into window coordinates, and sending the click to the
    // window handle lets Qt deliver it to whatever widget is actually on top at that spot.
    QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, alvo->mapTo(janela, ponto));
}

class Empresa : public ::testing::Test {
protected:
    // Destroys the window at the end of each test, before the members it was opened with are torn
    // down, and lets the next abrir start from a new window.
    void TearDown() override { janela.reset(); }

    // A row with every column filled, different from what the window would produce by itself.
    void gravarLinhaCompleta(const QByteArray& foto) {
        TQuery q(DmDados->IBDataBase);
        // There is no WHERE clause, so every row of empresa is changed. The values differ from the
        // row the other tests start from (type F instead of J, a lowercase name, non-zero rates
        // with types, a long payment place), so a test can tell loaded data from what the window
        // fills in by itself.
        q.setSQL("UPDATE empresa SET flg_tip_Mat = 'F', num_doc = '123.456.789-09', "
                 "num_ie = 'ISENTO', nom_emp = 'Nome com minúsculas', nom_fan = 'LOJA DA ANA', "
                 "num_cep = '01.310-100', dsc_end = 'AV. PAULISTA, 1000', dsc_bai = 'BELA VISTA', "
                 "dsc_cid = 'SÃO PAULO', dsc_uf = 'SP', email = 'ANA@LOJA.COM.BR', "
                 "num_tel = '(11)3333-4444', site = 'WWW.LOJA.COM.BR', num_cel = '(11)9999-8888', "
                 "foto = :foto, vlr_dsc = 0.5, tip_dsc = 'R$', vlr_mul = 2, tip_mul = '%', "
                 "vlr_jur = 0.33, tip_jur = '%', "
                 "dsc_loc_pagto = 'PAGÁVEL EM QUALQUER AGÊNCIA BANCÁRIA OU NA LOJA DA ANA ATÉ O "
                 "VENCIMENTO, DEPOIS SOMENTE NA LOJA'");
        // The logo is bound as a parameter because its raw bytes cannot be written into the SQL
        // text.
        q.setBlob("foto", foto);
        q.execSQL();
    }

    void abrir() {
        janela = std::make_unique<TFrmEmpresa>();
        janela->show();
        // Clicks, key presses and focus changes in the tests need the window to be exposed first;
        // a failure here returns only from abrir.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    // Looks up a child by type and object name; when none is found, a non-fatal failure naming it
    // is recorded and null is returned to the caller.
    template <typename W> W* filho(const char* nome) {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // QTest sends the click straight to the button, and the tests rely on this to save while a
    // field still holds the focus.
    void gravar() { QTest::mouseClick(filho<QToolButton>("btnGravar"), Qt::LeftButton); }
    // displayText gives the text as shown, mask characters and formatting included.
    QString texto(const char* nome) { return filho<QLineEdit>(nome)->displayText(); }
    // Replaces a field's contents as an operator would (focus, select all, Delete, then typing),
    // so the field's own key handling, such as uppercasing, applies to the new text.
    void substituir(const char* nome, const QString& novo) {
        auto* e = filho<QLineEdit>(nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        teclar(e, novo);
    }
    void escolher(const char* lista, const QString& entrada) {
        auto* c = filho<TComboFixo>(lista);
        c->setFocus();
        // findText returns -1 for an entry that is not in the list, which clears the selection;
        // the ASSERT then ends the helper with a failure.
        c->setCurrentIndex(c->findText(entrada));
        ASSERT_EQ(c->currentText(), entrada);
    }
    QVariant coluna(const QString& nome) {
        // The column name is pasted into the SQL text, so callers pass only literal column names.
        return banco.valor(QStringLiteral("SELECT %1 FROM empresa").arg(nome));
    }

    // "Selecionar Imagem": the open-file dialog, answered with `arquivo` ("" gives up).
    void selecionarImagem(const QString& arquivo) {
        // The answer is queued before the click so the dialog opened by the button is answered at
        // once with arquivo.
        area->responderArquivo(arquivo);
        QTest::mouseClick(filho<QPushButton>("cxButton2"), Qt::LeftButton);
    }

    BancoTeste banco;
    RoteiroMensagens mensagens;
    RoteiroAreaDeTrabalho area;
    std::unique_ptr<TFrmEmpresa> janela;
};

TEST_F(Empresa, AbreComALinhaDaEmpresaESoGravarESair) {
    abrir();
    EXPECT_EQ(janela->windowTitle(), "Tolvaro - Cadastro da Empresa");
    EXPECT_EQ(janela->objectName(), "FrmEmpresa");
    auto* abas = filho<QTabWidget>("PageControl1");
    QStringList titulos;
    for (int i = 0; i < abas->count(); ++i)
        titulos << abas->tabText(i);
    EXPECT_EQ(titulos, (QStringList{"Dados Básicos", "Logomarca", "Dados da Cobrança"}));
    EXPECT_EQ(abas->currentIndex(), 0);
    // Only saving and exiting are offered: new, edit, delete and cancel stay hidden while Gravar
    // is visible and enabled.
    for (const char* escondido : {"btnNovo", "btnEditar", "btnExcluir", "btnCancelar"})
        EXPECT_FALSE(filho<QToolButton>(escondido)->isVisible()) << escondido;
    EXPECT_TRUE(filho<QToolButton>("btnGravar")->isVisible());
    EXPECT_TRUE(filho<QToolButton>("btnGravar")->isEnabled());
    EXPECT_TRUE(filho<QToolButton>("btnSair")->isVisible());
    EXPECT_FALSE(filho<QPushButton>("cxButton1")->isVisible());
    for (const char* campo : {"rgTipoMatricula", "edtNome", "edtApelido", "edtCpfCnpj"})
        EXPECT_TRUE(filho<QWidget>(campo)->isVisible()) << campo;

    // Index 1 is the option saved as "J" (see RadioDoTipoDeMatriculaNaoMuda); a row with "F" loads
    // as index 0.
    EXPECT_EQ(filho<TRadioGroup>("rgTipoMatricula")->itemIndex(), 1);
    EXPECT_EQ(texto("edtNome"), "COMÉRCIO TESTE LTDA");
    EXPECT_EQ(texto("edtApelido"), "LOJA TESTE");
    EXPECT_EQ(texto("edtCpfCnpj"), "11.222.333/0001-81");
    EXPECT_EQ(texto("edtCidade"), "SÃO PAULO");
    EXPECT_EQ(filho<TComboFixo>("edtEstado")->texto(), "SP");
    EXPECT_EQ(texto("edtLocalPagto"), "NA LOJA");
    EXPECT_EQ(filho<QLabel>("ImgFoto")->text(), "Apenas Imagem no Formato JPG");
    // An empty discount loads as "0,00", with a comma as decimal separator and no type selected.
    EXPECT_EQ(texto("edtVlrDsc"), "0,00");
    EXPECT_FALSE(filho<TComboFixo>("cbbTipDsc")->temSelecao());
    for (const char* somenteLeitura : {"edtNome", "edtCpfCnpj", "edtLocalPagto"})
        EXPECT_TRUE(filho<QLineEdit>(somenteLeitura)->isReadOnly()) << somenteLeitura;
    EXPECT_EQ(filho<QLineEdit>("edtApelido")->maxLength(), 60);
    EXPECT_EQ(filho<QLineEdit>("edtEmail")->maxLength(), 255);

    QStringList estados;
    auto* uf = filho<TComboFixo>("edtEstado");
    for (int i = 0; i < uf->count(); ++i)
        estados << uf->itemText(i);
    // The 27 state codes come in a fixed order that is not alphabetical (AP comes before AM), so a
    // position in this combo does not follow code order.
    EXPECT_EQ(estados.join(' '), "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN "
                                 "RS RO RR SC SP SE TO");
}

// Saving without touching anything writes back every column as it was, the logo's bytes,
// the read-only name, document, registration type and the long payment place included.
TEST_F(Empresa, GravarSemMudarNadaPreservaALinha) {
    const QByteArray logo = jpeg(Qt::red);
    gravarLinhaCompleta(logo);
    // The snapshot is taken after seeding and before opening, so any column the window writes back
    // differently shows up in the comparison.
    const QStringList antes = linhaEmpresa();
    abrir();
    // The "F" stored by gravarLinhaCompleta shows as index 0.
    EXPECT_EQ(filho<TRadioGroup>("rgTipoMatricula")->itemIndex(), 0);
    EXPECT_EQ(texto("edtNome"), "Nome com minúsculas");
    EXPECT_EQ(texto("edtCep"), "01.310-100");
    EXPECT_EQ(texto("edtTelefone"), "(11)3333-4444");
    EXPECT_EQ(texto("edtVlrJur"), "0,33");
    EXPECT_EQ(filho<TComboFixo>("cbbTipDsc")->texto(), "R$");
    EXPECT_EQ(filho<TComboFixo>("cbbTipMul")->texto(), "%");
    EXPECT_FALSE(filho<QLabel>("ImgFoto")->pixmap().isNull());

    gravar();
    EXPECT_EQ(mensagens->textos(), QStringList{"Empresa atualizada com sucesso!"});
    // The whole row must be identical, including the read-only name in lowercase and the long
    // payment place.
    EXPECT_EQ(linhaEmpresa(), antes);
    // Alongside the digest in the snapshot, the stored logo bytes are compared directly with the
    // seeded ones.
    EXPECT_EQ(coluna("foto").toByteArray(), logo);
}

TEST_F(Empresa, RadioDoTipoDeMatriculaNaoMuda) {
    abrir();
    auto* rg = filho<TRadioGroup>("rgTipoMatricula");
    // Clicks through the window at the first option, 8 pixels in and halfway down; the group stays
    // on index 1 and "J" is still saved, so clicking does not change the choice.
    clicarNaJanela(janela.get(), rg->botao(0), QPoint(8, rg->botao(0)->height() / 2));
    EXPECT_EQ(rg->itemIndex(), 1);
    gravar();
    EXPECT_EQ(coluna("flg_tip_Mat").toString(), "J");
}

TEST_F(Empresa, DadosDigitadosVoltamAoReabrir) {
    abrir();
    // Apostrophe and semicolon must come back as literal text; the field uppercases the whole
    // entry, as checked after saving.
    substituir("edtApelido", "d'água; drop table empresa");
    substituir("edtEndereco", "rua das flores, 10");
    substituir("edtBairro", "centro");
    filho<TMaskEdit>("edtTelefone")->setFocus();
    // Home puts the cursor at the start of the mask, so the ten digits fill "(11)4444-5555" from
    // the first slot.
    QTest::keyClick(filho<TMaskEdit>("edtTelefone"), Qt::Key_Home);
    QTest::keyClicks(filho<TMaskEdit>("edtTelefone"), "1144445555");
    escolher("edtEstado", "RJ");
    filho<QTabWidget>("PageControl1")->setCurrentIndex(2);
    // Rates take either a comma or a point as decimal separator: "1,5" is stored as 1.5 and "2.25"
    // as 2.25.
    substituir("edtVlrDsc", "1,5");
    escolher("cbbTipDsc", "%");
    substituir("edtVlrMul", "2.25");
    escolher("cbbTipMul", "R$");
    substituir("edtVlrJur", "0,1");
    escolher("cbbTipJur", "%");
    gravar();
    // Stops before the column checks when saving raised an error, printing the recorded errors.
    ASSERT_TRUE(mensagens->erros().isEmpty()) << mensagens->erros().join('\n').toStdString();

    EXPECT_EQ(coluna("nom_fan").toString(), "D'ÁGUA; DROP TABLE EMPRESA");
    EXPECT_EQ(coluna("dsc_end").toString(), "RUA DAS FLORES, 10");
    EXPECT_EQ(coluna("num_tel").toString(), "(11)4444-5555");
    EXPECT_EQ(coluna("dsc_uf").toString(), "RJ");
    EXPECT_DOUBLE_EQ(coluna("vlr_dsc").toDouble(), 1.5);
    EXPECT_EQ(coluna("tip_dsc").toString(), "%");
    EXPECT_DOUBLE_EQ(coluna("vlr_mul").toDouble(), 2.25);
    EXPECT_EQ(coluna("tip_mul").toString(), "R$");
    EXPECT_DOUBLE_EQ(coluna("vlr_jur").toDouble(), 0.1);
    EXPECT_EQ(coluna("tip_jur").toString(), "%");
    // The read-only company name keeps the value it was loaded with.
    EXPECT_EQ(coluna("nom_emp").toString(), "COMÉRCIO TESTE LTDA");

    janela->close();
    // Reopening reads the saved row back: 1.5 shows as "1,50", with two decimals and a comma.
    abrir();
    EXPECT_EQ(texto("edtApelido"), "D'ÁGUA; DROP TABLE EMPRESA");
    EXPECT_EQ(texto("edtVlrDsc"), "1,50");
    EXPECT_EQ(texto("edtVlrMul"), "2,25");
    EXPECT_EQ(filho<TComboFixo>("cbbTipJur")->texto(), "%");
    EXPECT_EQ(filho<TComboFixo>("edtEstado")->texto(), "RJ");
}

TEST_F(Empresa, GravarDuasVezesAtualizaDuasVezes) {
    gravarLinhaCompleta(jpeg(Qt::red));
    abrir();
    substituir("edtBairro", "UM");
    gravar();
    substituir("edtBairro", "DOIS");
    gravar();
    EXPECT_EQ(mensagens->textos(),
              (QStringList{"Empresa atualizada com sucesso!", "Empresa atualizada com sucesso!"}));
    EXPECT_EQ(coluna("dsc_bai").toString(), "DOIS");
    // Gravar stays enabled after a successful save, so the second save writes again and "DOIS"
    // wins.
    EXPECT_TRUE(filho<QToolButton>("btnGravar")->isEnabled());
}

TEST_F(Empresa, DescontoZeroSemTipoPassaEComValorNaoPassa) {
    abrir();
    substituir("edtEndereco", "RUA A");
    substituir("edtBairro", "CENTRO");
    gravar();
    EXPECT_EQ(mensagens->erros(), QStringList{});
    // A zero discount with no type passes validation, and the type column reads back empty.
    EXPECT_EQ(coluna("tip_dsc").toString(), "");

    // Clearing the recorded messages leaves only what the next save produces.
    mensagens->limpar();
    const QStringList antes = linhaEmpresa();
    substituir("edtVlrDsc", "1,50");
    gravar();
    // The trailing space is part of the expected message.
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe o Tipo de Desconto [% ou R$] "});
    // A refused save writes nothing, keeps the typed value and leaves Gravar enabled.
    EXPECT_EQ(linhaEmpresa(), antes);
    EXPECT_TRUE(filho<QToolButton>("btnGravar")->isEnabled());
    EXPECT_EQ(texto("edtVlrDsc"), "1,50");
}

// The key as an operator types or pastes it, saved with Gravar while the field still has the
// focus; stored and shown back in the form the Pix directory uses.
TEST_F(Empresa, ChavePixDigitadaOuColadaGravadaNaFormaDoPix) {
    abrir();
    substituir("edtEndereco", "RUA A");
    substituir("edtBairro", "CENTRO");
    filho<QTabWidget>("PageControl1")->setCurrentIndex(2);
    auto* campo = filho<QLineEdit>("edtChavePix");
    EXPECT_FALSE(campo->isReadOnly());

    // colar pastes the entry with Ctrl+V from the clipboard instead of typing it.
    struct Caso {
        const char* entrada;
        bool colar;
        const char* guardada; // nullptr: NULL
    };
    // Each entry is normalised on save: the CPF to its 11 digits, the e-mail trimmed and
    // lowercased, the phone to "+55" followed by its digits, the random key lowercased; an empty
    // field stores NULL.
    const Caso casos[] = {
        {"529.982.247-25", false, "52998224725"},
        {"  Fulano.Silva@Exemplo.COM.br ", true, "fulano.silva@exemplo.com.br"},
        {"+55 (11) 98765-4321", false, "+5511987654321"},
        {"123E4567-E12B-12D1-A456-426655440000", true, "123e4567-e12b-12d1-a456-426655440000"},
        {"", false, nullptr},
    };
    for (const Caso& c : casos) {
        mensagens->limpar();
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        if (c.colar) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.entrada));
            QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        } else {
            digitar(campo, QString::fromUtf8(c.entrada));
        }
        // Before saving, the field still shows the entry exactly as typed or pasted; after saving
        // it shows the stored form.
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.entrada)) << c.entrada;
        gravar();
        EXPECT_EQ(mensagens->erros(), QStringList{}) << c.entrada;
        EXPECT_EQ(mensagens->textos(), QStringList{"Empresa atualizada com sucesso!"});
        if (c.guardada) {
            EXPECT_EQ(coluna("dsc_chv_pix").toString(), QString::fromUtf8(c.guardada));
            EXPECT_EQ(campo->text(), QString::fromUtf8(c.guardada));
        } else {
            EXPECT_TRUE(coluna("dsc_chv_pix").isNull())
                << coluna("dsc_chv_pix").toString().toStdString();
        }
    }

    substituir("edtChavePix", "+5511987654321");
    gravar();
    janela->close();
    abrir();
    // The stored phone key comes back unchanged in a newly opened window.
    EXPECT_EQ(texto("edtChavePix"), "+5511987654321");

    // a key that is not one: refused with the reason, nothing written
    mensagens->limpar();
    const QStringList antes = linhaEmpresa();
    // This phone lacks the 9 in front of 8765 that the accepted one above has, and it is refused
    // with an error, leaving the row and the typed text untouched.
    substituir("edtChavePix", "+55 11 8765-4321");
    gravar();
    ASSERT_EQ(mensagens->erros().size(), 1);
    EXPECT_TRUE(mensagens->erros()[0].startsWith("Chave Pix inválida: o celular"));
    EXPECT_EQ(linhaEmpresa(), antes);
    EXPECT_EQ(texto("edtChavePix"), "+55 11 8765-4321");
}

TEST_F(Empresa, CampoObrigatorioVazioNaoGrava) {
    abrir();
    substituir("edtBairro", "CENTRO");
    // Bairro is filled, so the empty address is the error that gets reported.
    substituir("edtEndereco", "");
    const QStringList antes = linhaEmpresa();
    gravar();
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe o Campo Endereço"});
    EXPECT_EQ(linhaEmpresa(), antes);
}

TEST_F(Empresa, TabelaSemLinhaRecusaGravar) {
    // With no company row, the window opens with empty fields, saving stops at the first rule, and
    // no row is inserted.
    banco.executar("DELETE FROM empresa");
    abrir();
    EXPECT_EQ(texto("edtNome"), "");
    gravar();
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe o Campo Nome/Razão Social"});
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM empresa").toInt(), 0);
}

TEST_F(Empresa, LogoEscolhidoEGravadoComOsBytesDoArquivo) {
    // Address and district are filled directly in the table so the later saves pass validation.
    banco.executar("UPDATE empresa SET dsc_end = 'RUA A', dsc_bai = 'CENTRO'");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("logo.jpg");
    const QByteArray bytes = jpeg(Qt::blue, 40, 30);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    abrir();
    filho<QTabWidget>("PageControl1")->setCurrentIndex(1);
    selecionarImagem(arquivo);
    // Exactly one file request is made, with the JPG filter and "jpg" as default suffix.
    ASSERT_EQ(area->pedidosArquivo().size(), 1);
    EXPECT_EQ(area->pedidosArquivo()[0].filtro, "Arquivos JPG (*.jpg *.JPG)");
    EXPECT_EQ(area->pedidosArquivo()[0].sufixoPadrao, "jpg");
    EXPECT_FALSE(filho<QLabel>("ImgFoto")->pixmap().isNull());
    // Choosing a file only changes the window's logo in memory; the column stays NULL until
    // Gravar.
    EXPECT_TRUE(coluna("foto").isNull()); // nothing written before Gravar
    gravar();
    EXPECT_EQ(coluna("foto").toByteArray(), bytes);

    // Giving up in the open-file dialog keeps the image.
    selecionarImagem({});
    EXPECT_EQ(janela->logo(), bytes);

    // cxButton3 removes the image; the next save writes NULL, and a reopened window shows the
    // placeholder text with an empty logo.
    QTest::mouseClick(filho<QPushButton>("cxButton3"), Qt::LeftButton);
    EXPECT_EQ(filho<QLabel>("ImgFoto")->text(), "Apenas Imagem no Formato JPG");
    gravar();
    EXPECT_TRUE(coluna("foto").isNull());

    janela->close();
    abrir();
    EXPECT_EQ(filho<QLabel>("ImgFoto")->text(), "Apenas Imagem no Formato JPG");
    EXPECT_TRUE(janela->logo().isEmpty());
}

TEST_F(Empresa, ArquivoQueNaoEJpgERecusado) {
    const QByteArray logo = jpeg(Qt::green);
    gravarLinhaCompleta(logo);
    QTemporaryDir pasta;
    const QString falso = pasta.filePath("falso.jpg");
    {
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file has a .jpg name but holds plain text, so it is the content, not the extension,
        // that gets refused.
        f.write("isto não é uma imagem");
    }
    abrir();
    selecionarImagem(falso);
    EXPECT_EQ(mensagens->erros(), QStringList{"A imagem não está no formato JPG."});
    EXPECT_EQ(janela->logo(), logo);

    // A file that does not exist adds a second error, and the logo still holds the stored bytes.
    selecionarImagem(pasta.filePath("nao-existe.jpg"));
    EXPECT_EQ(mensagens->erros().size(), 2);
    EXPECT_EQ(janela->logo(), logo);
}

// A stored logo the window cannot show is kept: the rates after it are loaded and a save
// writes the same bytes back.
TEST_F(Empresa, LogoGravadoIlegivelNaoSePerde) {
    // Eleven bytes, with the length given explicitly, that the window cannot show as an image.
    const QByteArray estragado("\xFF\xD8 quebrado", 11);
    gravarLinhaCompleta(estragado);
    const QStringList antes = linhaEmpresa();
    abrir();
    // Opening shows no error and still loads the fields after the logo: the multa rate of 2 shows
    // as "2,00".
    EXPECT_TRUE(mensagens->erros().isEmpty());
    EXPECT_EQ(filho<QLabel>("ImgFoto")->text(), "Apenas Imagem no Formato JPG");
    EXPECT_EQ(texto("edtVlrMul"), "2,00");
    gravar();
    EXPECT_EQ(linhaEmpresa(), antes);
}

TEST_F(Empresa, TaxasDigitadasSaoAsGravadas) {
    gravarLinhaCompleta(jpeg(Qt::red));
    abrir();
    filho<QTabWidget>("PageControl1")->setCurrentIndex(2);
    // Each rate field is paired with the column it is saved to.
    for (const auto& [campo, coluna_] : {std::pair{"edtVlrDsc", "vlr_dsc"}, std::pair{"edtVlrMul", "vlr_mul"},
                                          std::pair{"edtVlrJur", "vlr_jur"}}) {
        // Each ValorDigitado pairs a typed text with the value that must be stored for it.
        for (const ValorDigitado& v : valoresDigitados()) {
            SCOPED_TRACE(std::string(campo) + " " + v.texto);
            digitarValor(filho<TEditMoeda>(campo), QString::fromUtf8(v.texto));
            gravar(); // without leaving the field
            EXPECT_EQ(mensagens->erros(), QStringList());
            EXPECT_DOUBLE_EQ(coluna(QString::fromLatin1(coluna_)).toDouble(), v.valor);
            // Moving the focus away between cases makes each entry start as a new edit.
            filho<QLineEdit>("edtLocalPagto")->setFocus(); // the operator moves on
            mensagens->limpar();
        }
    }

    // A rate still being typed is refused naming it, and the stored one stays.
    const double antes = coluna("vlr_jur").toDouble();
    // "1.000." is refused as incomplete, and the message names the field label Juros and repeats
    // the typed text.
    digitarValor(filho<TEditMoeda>("edtVlrJur"), QStringLiteral("1.000."));
    gravar();
    EXPECT_EQ(mensagens->erros(), QStringList{"Valor incompleto no Campo Juros: 1.000."});
    EXPECT_DOUBLE_EQ(coluna("vlr_jur").toDouble(), antes);
}

TEST_F(Empresa, EscapeLimpaValorETipo) {
    gravarLinhaCompleta(jpeg(Qt::red));
    abrir();
    filho<QTabWidget>("PageControl1")->setCurrentIndex(2);
    auto* valor = filho<TEditMoeda>("edtVlrMul");
    valor->setFocus();
    // Escape empties the value field and clears the combo's selection without closing the window;
    // the save then stores 0 and an empty type.
    QTest::keyClick(valor, Qt::Key_Escape);
    EXPECT_TRUE(valor->vazio());
    auto* tipo = filho<TComboFixo>("cbbTipMul");
    tipo->setFocus();
    QTest::keyClick(tipo, Qt::Key_Escape);
    EXPECT_FALSE(tipo->temSelecao());
    EXPECT_TRUE(janela->isVisible());
    gravar();
    EXPECT_DOUBLE_EQ(coluna("vlr_mul").toDouble(), 0.0);
    EXPECT_EQ(coluna("tip_mul").toString(), "");
}

// There is no postal-code source: the lookup always clears the address for typing.
TEST_F(Empresa, BuscaDeCepLimpaOEndereco) {
    gravarLinhaCompleta(jpeg(Qt::red));
    abrir();
    // click() fires the button even though it is hidden, as the first test shows.
    filho<QPushButton>("cxButton1")->click();
    EXPECT_EQ(texto("edtEndereco"), "");
    EXPECT_EQ(texto("edtBairro"), "");
    EXPECT_EQ(texto("edtCidade"), "");
    EXPECT_FALSE(filho<TComboFixo>("edtEstado")->temSelecao());
    // The focus is left on Endereço so the operator can type the address.
    EXPECT_TRUE(filho<QLineEdit>("edtEndereco")->hasFocus());
}

TEST_F(Empresa, SairDevolveOTituloDaJanelaPrincipal) {
    // The test main window records the title that is set when the form exits.
    JanelaPrincipalDeTeste principal;
    abrir();
    QTest::mouseClick(filho<QToolButton>("btnSair"), Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(principal.titulo, "Tolvaro - Gestão de Carnês e Recibos");
}

TEST(ConferenciaEmpresa, RegrasNaOrdem) {
    // A record that passes every rule. Each case below breaks one rule and often a later one too,
    // so the expected message shows which rule is checked first.
    DadosEmpresa completo;
    completo.nomEmp = "A";
    completo.nomFan = "B";
    completo.dscEnd = "C";
    completo.dscBai = "D";
    completo.dscCid = "E";
    completo.dscUf = "SP";
    EXPECT_NO_THROW(ConferirEmpresa(completo));

    struct Caso {
        std::function<void(DadosEmpresa&)> mudar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[](DadosEmpresa& d) {
             d.nomEmp.clear();
             d.nomFan.clear();
         },
         "Informe o Campo Nome/Razão Social"},
        {[](DadosEmpresa& d) { d.nomFan.clear(); }, "Informe o Campo Apelido/Nome Fantasia"},
        {[](DadosEmpresa& d) { d.dscEnd.clear(); }, "Informe o Campo Endereço"},
        {[](DadosEmpresa& d) { d.dscBai.clear(); }, "Informe o Campo Bairro"},
        {[](DadosEmpresa& d) { d.dscCid.clear(); }, "Informe o Campo Cidade"},
        {[](DadosEmpresa& d) {
             d.dscUf.clear();
             d.taxas.desconto.valor = 1;
         },
         "Informe o Campo Estado"},
        {[](DadosEmpresa& d) {
             d.taxas.desconto.valor = 0.01;
             d.taxas.multa.valor = 1;
         },
         "Informe o Tipo de Desconto [% ou R$] "},
        {[](DadosEmpresa& d) { d.taxas.multa.valor = 2; }, "Informe o Tipo de Multa [% ou R$] "},
        {[](DadosEmpresa& d) {
             d.taxas.juros.valor = 0.5;
             d.dscChvPix = "X";
         },
         "Informe o Tipo de Juros [% ou R$] "},
        {[](DadosEmpresa& d) { d.dscChvPix = "123"; },
         "Chave Pix inválida: um CPF tem 11 dígitos e um CNPJ 14 (um celular se informa na forma "
         "+55 com o DDD)."},
    };
    for (const Caso& c : casos) {
        // Each case starts from a copy of the complete record.
        DadosEmpresa d = completo;
        c.mudar(d);
        try {
            ConferirEmpresa(d);
            ADD_FAILURE() << "aceito: " << c.mensagem;
        } catch (const ErroAplicacao& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }

    DadosEmpresa comTipos = completo;
    // Positive rates with their types pass.
    comTipos.taxas = {{3, "R$"}, {3, "%"}, {3, "%"}};
    EXPECT_NO_THROW(ConferirEmpresa(comTipos));
    DadosEmpresa brancos = completo;
    // Fields holding only blanks pass, so the check is for emptiness, not for whitespace.
    brancos.nomFan = brancos.dscEnd = "  ";
    EXPECT_NO_THROW(ConferirEmpresa(brancos));
    DadosEmpresa negativos = completo;
    // A negative rate with no type passes; together with the zero discount above, the type is
    // required only for values above zero, such as the 0.01 case.
    negativos.taxas.desconto.valor = -1;
    EXPECT_NO_THROW(ConferirEmpresa(negativos));
}

TEST(LogoEmpresa, SoJpeg) {
    EXPECT_FALSE(DecodificarLogo(jpeg(Qt::red)).isNull());
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    // A valid 4×4 PNG is refused just like empty input, so the decoder accepts JPEG only.
    QImage(4, 4, QImage::Format_RGB32).save(&b, "PNG");
    EXPECT_THROW(DecodificarLogo(png), ErroAplicacao);
    EXPECT_THROW(DecodificarLogo({}), ErroAplicacao);
}

} // namespace
