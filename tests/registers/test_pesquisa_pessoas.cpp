/*
 * Tests the person search dialog TFrmPesquisaPessoas against five clients inserted by the fixture.
 * Searching by name covers case, accents, quotes, % and length; searching by code covers digits
 * only, with each keystroke refreshing the list. The tests also cover the codes OK, Cancel and
 * close return, and the two free functions that filter typed characters and parse a code. Each
 * test gets a new dialog that must become the active window before QTest sends keys to its search
 * field. Helpers find children by object name and read the listed codes from the grid's query
 * after fetching all its rows.
 */
#include "AoAbrirModal.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "MensagensRoteirizadas.h"
#include "TConsultaLista.h"
#include "TEditMaiusculo.h"
#include "TFrmPesquisaPessoas.h"
#include "TGradeDados.h"
#include "TRadioGroup.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Cliente {
    int codigo;
    const char* nome;
    const char* bairro;
    const char* cidade;
};

// Codes chosen so that one code is the first digit of another (1 and 12).
const Cliente clientes[] = {
    {1, "MARIA DA SILVEIRA", "CENTRO", "CAMPINAS"},
    {2, "ANA SILVA", "VILA NOVA", "SÃO PAULO"},
    {12, "JOÃO D'AVILA", "JARDIM", "SANTOS"},
    {7, "SILVIO SANTOS", "CENTRO", "OSASCO"},
    {30, "BRUNO 100% COSTA", "BELA VISTA", "SÃO PAULO"},
};

// Clicks on the option's caption (the button may be wider than its circle and text).
void clicarOpcao(QAbstractButton* opcao) {
    // 8 pixels from the left edge at half the height falls on the circle or the start of the
    // caption, whatever the button's width.
    QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(8, opcao->height() / 2));
}

// The dialog is held in a unique_ptr so a test can destroy it early, before opening another one
// modally.
class PesquisaPessoas : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the name has its single quotes doubled, for JOÃO D'AVILA; bairro and cidade hold
        // none.
        for (const Cliente& c : clientes)
            banco.executar(QStringLiteral("INSERT INTO pessoa (cod_pes, nom_pes, dsc_bai, dsc_cid, "
                                          "flg_atv) VALUES (%1, '%2', '%3', '%4', 'S')")
                               .arg(c.codigo)
                               .arg(QString::fromUtf8(c.nome).replace("'", "''"),
                                    QString::fromUtf8(c.bairro), QString::fromUtf8(c.cidade)));
        dialogo = std::make_unique<TFrmPesquisaPessoas>();
        dialogo->show();
        dialogo->activateWindow();
        // Without an active window the typed keys would not reach edtBuscar, so the test stops
        // here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
    }

    template <typename W> W* filho(const char* nome) {
        W* w = dialogo->findChild<W*>(QString::fromLatin1(nome));
        // A missing child is reported with its name, and null is returned.
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    TEditMaiusculo* edtBuscar() { return filho<TEditMaiusculo>("edtBuscar"); }
    TGradeDados* grade() { return filho<TGradeDados>("cxGrid1"); }
    TRadioGroup* rgOpcao() { return filho<TRadioGroup>("rgOpcao"); }

    // Button 0 is "Buscar por Código" and button 1 "Buscar por Nome", as the opening test checks.
    void porCodigo() { clicarOpcao(rgOpcao()->botao(0)); }

    // Codes of the listed clients, in the grid's order.
    QList<int> codigos() {
        QList<int> lista;
        TConsultaLista* q = grade()->consulta();
        // The grid may hold only its first screen of rows; buscarTodas fetches the rest so
        // rowCount covers every match.
        q->buscarTodas();
        for (int i = 0; i < q->rowCount(); ++i)
            lista << q->valor(i, QStringLiteral("cod_pes")).toInt();
        return lista;
    }
    // For checks where only which clients are listed matters, not the grid's order.
    QList<int> codigosOrdenados() {
        QList<int> lista = codigos();
        std::sort(lista.begin(), lista.end());
        return lista;
    }

    void digitar(const QString& texto) { QTest::keyClicks(edtBuscar(), texto); }
    void apagar(int vezes = 1) {
        for (int i = 0; i < vezes; ++i)
            QTest::keyClick(edtBuscar(), Qt::Key_Backspace);
    }

    BancoTeste banco;
    RoteiroMensagens mensagens;
    std::unique_ptr<TFrmPesquisaPessoas> dialogo;
};

// By name, alphabetical order gives ANA SILVA, BRUNO, JOÃO, MARIA, SILVIO, which is codes 2, 30,
// 12, 1, 7. Focus is on the first row, and the footer shows the count 5 as a blank plus four
// digits.
TEST_F(PesquisaPessoas, AbreComTodosOsClientesPorNome) {
    EXPECT_EQ(dialogo->windowTitle(), "Tolvaro - Pesquisa de Pessoas");
    EXPECT_EQ(rgOpcao()->itemIndex(), 1);
    EXPECT_EQ(rgOpcao()->botao(0)->text(), "Buscar por Código");
    EXPECT_EQ(rgOpcao()->botao(1)->text(), "Buscar por Nome");
    EXPECT_EQ(filho<QPushButton>("cxButton1")->text(), "&OK");
    EXPECT_EQ(filho<QPushButton>("cxButton2")->text(), "&Cancelar");
    EXPECT_FALSE(filho<QPushButton>("cxButton1")->isDefault());
    EXPECT_TRUE(edtBuscar()->hasFocus());
    EXPECT_TRUE(edtBuscar()->font().bold());
    EXPECT_EQ(edtBuscar()->font().pointSize(), 12);
    EXPECT_EQ(dialogo->FCodigo, 0);
    EXPECT_EQ(codigos(), (QList<int>{2, 30, 12, 1, 7}));
    EXPECT_EQ(grade()->chaveFocada(), 2);
    EXPECT_EQ(grade()->textoRodape(), " 0005");

    const ModeloGrade* m = grade()->modelo();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grade()->tabela()->isColumnHidden(c))
            titulos << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{"Código", "Nome da Pessoa", "Bairro", "Cidade"}));
}

TEST_F(PesquisaPessoas, NomeSemAcentosComQuemComecaPeloTextoPrimeiro) {
    digitar("joao d");
    EXPECT_EQ(codigos(), QList<int>{12});
    // Six backspaces clear "JOAO D".
    apagar(6);
    digitar("avila");
    EXPECT_EQ(codigos(), QList<int>{12});
    apagar(5);
    // "SILVIO SANTOS" starts with the text; the other two have it further on.
    digitar("silv");
    // The first screen holds those that start with it; the others come as the grid asks for more
    // rows, and the footer counts them all.
    EXPECT_EQ(grade()->consulta()->valor(0, QStringLiteral("cod_pes")).toInt(), 7);
    // The footer reaches 3 only after the rows beyond the first screen are counted, so the test
    // polls for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grade()->textoRodape() == QStringLiteral(" 0003"); }));
    const QList<int> lista = codigos();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.first(), 7);
    EXPECT_EQ(codigosOrdenados(), (QList<int>{1, 2, 7}));
}

TEST_F(PesquisaPessoas, NomeAchaOTrechoEmQualquerPosicao) {
    digitar("sil");
    // The field upper-cases what is typed.
    EXPECT_EQ(edtBuscar()->text(), "SIL");
    EXPECT_EQ(codigosOrdenados(), (QList<int>{1, 2, 7}));
    digitar("ve");
    // "SILVE" now, which only MARIA DA SILVEIRA contains.
    EXPECT_EQ(codigos(), QList<int>{1});
    digitar("X");
    EXPECT_TRUE(codigos().isEmpty());
    EXPECT_TRUE(grade()->exibeTextoVazio());
    EXPECT_TRUE(mensagens->mostradas().isEmpty());
}

// The name goes to the database as a bound parameter: quotes and statement text are data.
TEST_F(PesquisaPessoas, TextoComAspasNaoQuebraAConsulta) {
    digitar("D'AV");
    EXPECT_EQ(codigos(), QList<int>{12});
    edtBuscar()->clear();
    digitar("'; DELETE FROM PESSOA; --");
    EXPECT_TRUE(codigos().isEmpty());
    // Typed after the previous text without clearing, so the field holds both; still no row
    // matches.
    digitar("' OR '1'='1");
    EXPECT_TRUE(codigos().isEmpty());
    EXPECT_TRUE(mensagens->erros().isEmpty()) << mensagens->erros().join('\n').toStdString();
    // All five rows are still there.
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM pessoa").toInt(), 5);
}

TEST_F(PesquisaPessoas, NomeComAcentoECaractereCuringa) {
    digitar("JOÃO");
    EXPECT_EQ(codigos(), QList<int>{12});
    edtBuscar()->clear();
    digitar("100%");
    EXPECT_EQ(codigos(), QList<int>{30});
}

// The pattern ('%' + text + '%') has to fit the 60-character name column: the search text
// stops at 58 characters, and a full-length name is still found by them.
TEST_F(PesquisaPessoas, TextoDoTamanhoDoNome) {
    const QString longo(60, QLatin1Char('Z'));
    // A 60-character name; typing all 60 keeps 58 in the field, and 58 plus two % signs is 60.
    banco.executar(
        QStringLiteral("INSERT INTO pessoa (cod_pes, nom_pes) VALUES (40, '%1')").arg(longo));
    digitar(longo);
    EXPECT_EQ(edtBuscar()->text(), QString(58, QLatin1Char('Z')));
    EXPECT_TRUE(mensagens->erros().isEmpty()) << mensagens->erros().join('\n').toStdString();
    EXPECT_EQ(codigos(), QList<int>{40});
}

// Code search matches the whole number typed: "1" finds only 1 though 12 starts with it, "12"
// finds 12 and "123" finds none.
TEST_F(PesquisaPessoas, CodigoDigitoADigito) {
    porCodigo();
    digitar("1");
    EXPECT_EQ(codigos(), QList<int>{1});
    digitar("2");
    EXPECT_EQ(codigos(), QList<int>{12});
    digitar("3");
    EXPECT_TRUE(codigos().isEmpty());
    EXPECT_TRUE(mensagens->mostradas().isEmpty());
}

TEST_F(PesquisaPessoas, CodigoDescartaLetras) {
    porCodigo();
    digitar("a7b-. ");
    // Letters, dash, dot and blank are dropped as typed, leaving 7.
    EXPECT_EQ(edtBuscar()->text(), "7");
    EXPECT_EQ(codigos(), QList<int>{7});
}

TEST_F(PesquisaPessoas, CodigoApagadoListaTodos) {
    porCodigo();
    digitar("30");
    EXPECT_EQ(codigos(), QList<int>{30});
    apagar(2);
    EXPECT_EQ(edtBuscar()->text(), "");
    // An empty field by code lists every client.
    EXPECT_EQ(codigosOrdenados(), (QList<int>{1, 2, 7, 12, 30}));
}

TEST_F(PesquisaPessoas, CodigoComVirgulaDeixaListaVaziaSemErro) {
    porCodigo();
    // The filter lets the comma through, but "1," is no code: the list empties with no message,
    // and removing the comma brings back 1.
    digitar("1,");
    EXPECT_TRUE(mensagens->erros().isEmpty());
    EXPECT_TRUE(mensagens->textos().isEmpty());
    EXPECT_TRUE(codigos().isEmpty());
    apagar();
    EXPECT_EQ(codigos(), QList<int>{1});
}

// Text typed by name and then searched by code is not a number either.
TEST_F(PesquisaPessoas, TrocaDeModoValeNaProximaTecla) {
    digitar("ANA");
    EXPECT_EQ(codigos(), QList<int>{2});
    porCodigo();
    // Switching the mode alone does not search again; the list stays as it was.
    EXPECT_EQ(codigos(), QList<int>{2});
    // End leaves the text as it is but still runs the search, now by code, where "ANA" finds
    // nothing and raises no error.
    QTest::keyClick(edtBuscar(), Qt::Key_End);
    EXPECT_TRUE(mensagens->erros().isEmpty());
    EXPECT_TRUE(codigos().isEmpty());
}

TEST_F(PesquisaPessoas, OkSemMoverDevolveOPrimeiro) {
    // Without moving, the focused row is the first, ANA SILVA (2); closing also closes the grid's
    // query.
    QTest::mouseClick(filho<QPushButton>("cxButton1"), Qt::LeftButton);
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_EQ(dialogo->FCodigo, 2);
    EXPECT_FALSE(grade()->consulta()->isOpen());
}

TEST_F(PesquisaPessoas, OkDevolveALinhaFocada) {
    grade()->tabela()->setFocus();
    QTest::keyClick(grade()->tabela(), Qt::Key_Down);
    QTest::keyClick(grade()->tabela(), Qt::Key_Down);
    EXPECT_EQ(grade()->chaveFocada(), 12);
    // A mnemonic presses its button the way a click does, after the button's short animation.
    QTest::keyClick(grade()->tabela(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialogo->isVisible(); }));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_EQ(dialogo->FCodigo, 12);
}

TEST_F(PesquisaPessoas, OkComListaVaziaDevolveZero) {
    digitar("NINGUEM");
    // An empty list still accepts, with the code left at 0.
    QTest::mouseClick(filho<QPushButton>("cxButton1"), Qt::LeftButton);
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_EQ(dialogo->FCodigo, 0);
}

TEST_F(PesquisaPessoas, CancelarEFecharNaoConfirmam) {
    QTest::mouseClick(filho<QPushButton>("cxButton2"), Qt::LeftButton);
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
    EXPECT_EQ(dialogo->FCodigo, 0);

    // Closing the window also ends with Rejected.
    TFrmPesquisaPessoas outro;
    outro.show();
    outro.close();
    EXPECT_EQ(outro.result(), QDialog::Rejected);
}

TEST_F(PesquisaPessoas, ChamadaModalDevolveOCodigoSoComOk) {
    // The fixture's dialog goes first so only the modal one is open. AoAbrirModal runs its
    // callback once the dialog opens; executou confirms that it ran.
    dialogo.reset();
    {
        AoAbrirModal<TFrmPesquisaPessoas> ok([](TFrmPesquisaPessoas* d) {
            clicarOpcao(d->findChild<TRadioGroup*>("rgOpcao")->botao(0));
            QTest::keyClicks(d->findChild<TEditMaiusculo*>("edtBuscar"), "7");
            QTest::mouseClick(d->findChild<QPushButton*>("cxButton1"), Qt::LeftButton);
        });
        EXPECT_EQ(TFrmPesquisaPessoas::pesquisar(nullptr), std::optional<int>(7));
        EXPECT_TRUE(ok.executou());
    }
    // FrmPesquisaPessoas is null again once pesquisar returns.
    EXPECT_EQ(FrmPesquisaPessoas, nullptr);

    AoAbrirModal<TFrmPesquisaPessoas> cancelar([](TFrmPesquisaPessoas* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("cxButton2"), Qt::LeftButton);
    });
    EXPECT_EQ(TFrmPesquisaPessoas::pesquisar(nullptr), std::nullopt);
    EXPECT_TRUE(cancelar.executou());
}

TEST(FiltroBuscaPessoa, CaracteresAceitos) {
    struct Caso {
        OpcaoBuscaPessoa opcao;
        QChar c;
        bool aceito;
    };
    // The code filter takes digits, comma, backspace and carriage return and refuses letters, dot,
    // dash, blank and control character 0x16; the name filter takes every character listed.
    const Caso casos[] = {
        {OpcaoBuscaPessoa::Codigo, u'0', true},  {OpcaoBuscaPessoa::Codigo, u'9', true},
        {OpcaoBuscaPessoa::Codigo, u',', true},  {OpcaoBuscaPessoa::Codigo, u'\b', true},
        {OpcaoBuscaPessoa::Codigo, u'\r', true}, {OpcaoBuscaPessoa::Codigo, u'A', false},
        {OpcaoBuscaPessoa::Codigo, u'.', false}, {OpcaoBuscaPessoa::Codigo, u'-', false},
        {OpcaoBuscaPessoa::Codigo, u' ', false}, {OpcaoBuscaPessoa::Codigo, u'\x16', false},
        {OpcaoBuscaPessoa::Nome, u'A', true},    {OpcaoBuscaPessoa::Nome, u'\'', true},
        {OpcaoBuscaPessoa::Nome, u'%', true},    {OpcaoBuscaPessoa::Nome, u'Ç', true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CaractereAceitoBusca(c.opcao, c.c), c.aceito) << int(c.c.unicode());
}

TEST(FiltroBuscaPessoa, CodigoDigitado) {
    EXPECT_EQ(CodigoDigitadoBusca("12"), 12);
    EXPECT_EQ(CodigoDigitadoBusca("0"), 0);
    // Only plain digits that fit give a value: "1,2", a lone comma, letters and an eleven-digit
    // number give none, while "0" is the valid code 0.
    for (const char* invalido : {"1,2", ",", "ABC", "99999999999"})
        EXPECT_FALSE(CodigoDigitadoBusca(QString::fromLatin1(invalido))) << invalido;
}

} // namespace
