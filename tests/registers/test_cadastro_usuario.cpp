// The users register: its list, checks, statements, the hashed passwords behind the
// stand-in, and the refusal to delete the connected user.

#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "MensagensRoteirizadas.h"
#include "Senha.h"
#include "TCheckBox.h"
#include "TComboLookup.h"
#include "TEditMaiusculo.h"
#include "TFrmCadastroUsuario.h"
#include "TFrmTabelasBasicas.h"
#include "TMaskEdit.h"

#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <functional>
#include <memory>

namespace {

// An Argon2id hash of "SEGREDO", made once: hashing is deliberately slow, and the fixture
// needs a stored password for every test.
const QString kHashSegredo = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$kxW2ceAEhqIYVniLe1x2+A$"
                                            "qnIiYAn7F6jrLFVvhkY4ODlZOlsMfhLOvCryWbHflYs");

// Fixture shared by every test: a test database, scripted message boxes, a main window and the
// users window opened over them. janela is declared last, so it is destroyed before the database
// and message script it relies on.
class CadastroUsuario : public ::testing::Test {
protected:
    void SetUp() override {
        // VENDEDOR goes in under CARGOS, and ALUNO under a different table name. ALUNO is there to
        // prove that the job-title combo takes only CARGOS rows.
        banco.executar("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('CARGOS', 'VENDEDOR')");
        banco.executar("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('TIPO DE PESSOA', 'ALUNO')");
        vendedor =
            banco.valor("SELECT cod_tab FROM tabela WHERE dsc_tab = 'VENDEDOR'").toLongLong();
        // ADMINISTRADOR is read, not inserted: it is in BancoTeste's starting data, next to a user
        // shown in the list under that name.
        administrador =
            banco.valor("SELECT cod_tab FROM tabela WHERE dsc_tab = 'ADMINISTRADOR'").toLongLong();
        // MARIA is stored with the ready-made hash, so later tests can check that her password is
        // kept or replaced.
        inserirUsuario("MARIA", "MARIA", kHashSegredo, vendedor);
        janela = std::make_unique<TFrmCadastroUsuario>();
        // The window is shown before mensagens is cleared, so messages raised while it opens never
        // reach a test's assertions.
        mostrar(*janela);
        mensagens->limpar();
    }

    // CPF, phone and the active flag are fixed. Inserted users differ only in name, login, hash
    // and job title.
    void inserirUsuario(const QString& nome, const QString& login, const QString& hash,
                        qint64 cargo) {
        banco.executar(
            QStringLiteral("INSERT INTO usuario (nom_usu, login, senha, num_cpf, num_tel, "
                           "flg_atv, cod_tab_car) VALUES ('%1', '%2', '%3', "
                           "'123.456.789-09', '(11)2222-3333', 'S', %4)")
                .arg(nome, login, hash)
                .arg(cargo));
    }
    // MIN picks the earliest code because logins may repeat (see SameLoginTwiceIsAccepted). With
    // no match MIN yields NULL, which toLongLong turns into 0, so callers check for a code greater
    // than 0.
    qint64 codigoUsuario(const QString& login) {
        return banco
            .valor(QStringLiteral("SELECT MIN(cod_usu) FROM usuario WHERE login = '%1'").arg(login))
            .toLongLong();
    }
    // col is spliced into the SQL as text, so it must be a column name of usuario.
    QVariant coluna(qint64 codigo, const QString& col) {
        return banco.valor(
            QStringLiteral("SELECT %1 FROM usuario WHERE cod_usu = %2").arg(col).arg(codigo));
    }
    int contar() { return banco.valor("SELECT COUNT(*) FROM usuario").toInt(); }

    TEditMaiusculo* edt(const char* nome) { return controle<TEditMaiusculo>(*janela, nome); }
    TComboLookup* cbbCargos() { return controle<TComboLookup>(*janela, "cbbCargos"); }
    TMaskEdit* mask(const char* nome) { return controle<TMaskEdit>(*janela, nome); }
    TCheckBox* cbUsuAtv() { return controle<TCheckBox>(*janela, "cbUsuAtv"); }
    // Builds the combo's item text: the code padded with zeros to at least four digits, a dash,
    // then the description. For example, code 7 with "VENDEDOR" gives "0007 - VENDEDOR".
    QString entrada(qint64 codigo, const QString& descricao) {
        return QStringLiteral("%1 - %2").arg(codigo, 4, 10, QLatin1Char('0')).arg(descricao);
    }

    BancoTeste banco;
    RoteiroMensagens mensagens;
    JanelaPrincipalDeTeste principal;
    std::unique_ptr<TFrmCadastroUsuario> janela;
    qint64 vendedor = 0;
    qint64 administrador = 0;
};

TEST_F(CadastroUsuario, WindowListAndJobTitles) {
    EXPECT_EQ(janela->windowTitle(), "Cadastro de Usuário");
    ModeloGrade* m = grade(*janela)->modelo();
    ASSERT_EQ(m->colunas().size(), 3);
    EXPECT_EQ(m->colunas()[0].titulo, "Nome do Usuário");
    EXPECT_EQ(m->colunas()[0].largura, 250);
    EXPECT_EQ(m->colunas()[1].titulo, "Cargo");
    EXPECT_EQ(m->colunas()[1].largura, 200);
    EXPECT_EQ(m->colunas()[2].titulo, "Telefone");
    EXPECT_EQ(m->colunas()[2].largura, 130);
    // Two rows: the ADMINISTRADOR user from the starting data comes first, then MARIA with her job
    // title and phone.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), "ADMINISTRADOR");
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), "MARIA");
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "VENDEDOR");
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), "(11)2222-3333");

    // Job titles only, ordered by description.
    QStringList cargos;
    // Collects every combo item. ALUNO must be absent because it belongs to another table.
    for (int i = 0; i < cbbCargos()->count(); ++i)
        cargos << cbbCargos()->itemText(i);
    EXPECT_EQ(cargos, QStringList({entrada(administrador, "ADMINISTRADOR"),
                                   entrada(vendedor, "VENDEDOR")}));
    // The password edit hides its input, and the style hint confirms '*' is the character drawn in
    // its place.
    EXPECT_EQ(edt("edtSenha")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edt("edtSenha")
                  ->style()
                  ->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edt("edtSenha")),
              '*');
}

// Each step fills one more required field and saves again. Each save must report exactly the next
// missing field: name, job title, login, then password.
TEST_F(CadastroUsuario, ChecksInOrder) {
    clicar(*janela, "btnNovo");
    // A new record starts out active.
    EXPECT_TRUE(cbUsuAtv()->isChecked());
    const struct {
        std::function<void()> preencher;
        QString mensagem;
    } passos[] = {
        {[] {}, "Informe o Campo Nome do Usuário"},
        {[this] { digitar(edt("edtNome"), "JOAO"); }, "Informe o Campo Cargo"},
        {[this] { escolher(cbbCargos(), entrada(vendedor, "VENDEDOR")); }, "Informe o Campo Login"},
        {[this] { digitar(edt("edtLogin"), "JOAO"); }, "Informe o Campo Senha"},
    };
    for (const auto& p : passos) {
        p.preencher();
        // Cleared before each save, so erros holds only that save's message.
        mensagens->limpar();
        clicar(*janela, "btnGravar");
        EXPECT_EQ(mensagens->erros(), QStringList{p.mensagem});
    }
    // After four refused saves nothing was inserted (still the two starting users). The window
    // stays in editing with the data tab (index 1) shown.
    EXPECT_EQ(contar(), 2);
    EXPECT_EQ(estadoBotoes(*janela), kEditando);
    EXPECT_EQ(abaAtual(*janela), 1);
}

TEST_F(CadastroUsuario, InsertStoresTheFieldsAndAHashOfTheUpperCasePassword) {
    clicar(*janela, "btnNovo");
    digitar(edt("edtNome"), "joão da silva");
    escolher(cbbCargos(), entrada(vendedor, "VENDEDOR"));
    digitar(edt("edtLogin"), "joao");
    digitar(edt("edtSenha"), "abc123");
    // Space unchecks the box from its default checked state, so flg_atv is saved as 'N'.
    cbUsuAtv()->setFocus();
    QTest::keyClick(cbUsuAtv(), Qt::Key_Space);
    EXPECT_FALSE(cbUsuAtv()->isChecked());
    clicar(*janela, "btnGravar");
    ASSERT_TRUE(mensagens->erros().isEmpty()) << mensagens->erros().join("|").toStdString();

    // "joao" is stored upper-cased, so it is looked up as "JOAO".
    const qint64 codigo = codigoUsuario("JOAO");
    ASSERT_GT(codigo, 0);
    // The accented letter is upper-cased too, ã becoming Ã.
    EXPECT_EQ(coluna(codigo, "nom_usu").toString(), "JOÃO DA SILVA");
    EXPECT_EQ(coluna(codigo, "cod_tab_car").toLongLong(), vendedor);
    EXPECT_EQ(coluna(codigo, "flg_atv").toString(), "N");
    // Untouched masked fields keep their punctuation and blanks.
    EXPECT_EQ(coluna(codigo, "num_cpf").toString(), "   .   .   -  ");
    EXPECT_EQ(coluna(codigo, "num_tel").toString(), "(  )    -    ");
    const QString senha = coluna(codigo, "senha").toString();
    // The stored value is a hash that matches only the upper-cased password, not the lower-case
    // text as typed.
    EXPECT_TRUE(ehHashSenha(senha));
    EXPECT_TRUE(senhaConfere(senha, "ABC123"));
    EXPECT_FALSE(senhaConfere(senha, "abc123"));
    // Inactive users stay listed.
    EXPECT_GE(linhaDaChave(grade(*janela), codigo), 0);
}

// Digits typed into the CPF and phone masks come back with the mask's dots, parentheses and dashes
// added.
TEST_F(CadastroUsuario, MaskedFieldsAreStoredAsShown) {
    clicar(*janela, "btnNovo");
    digitar(edt("edtNome"), "ANA");
    escolher(cbbCargos(), entrada(administrador, "ADMINISTRADOR"));
    digitar(edt("edtLogin"), "ANA");
    digitar(edt("edtSenha"), "X");
    mask("edtCpf")->setFocus();
    QTest::keyClicks(mask("edtCpf"), "52998224725");
    mask("edtTelefone")->setFocus();
    QTest::keyClicks(mask("edtTelefone"), "1133334444");
    clicar(*janela, "btnGravar");
    const qint64 codigo = codigoUsuario("ANA");
    EXPECT_EQ(coluna(codigo, "num_cpf").toString(), "529.982.247-25");
    EXPECT_EQ(coluna(codigo, "num_tel").toString(), "(11)3333-4444");
    EXPECT_EQ(coluna(codigo, "flg_atv").toString(), "S");
}

// MARIA's stored value is confirmed to be the fixture's hash of "SEGREDO" before her record is
// opened.
TEST_F(CadastroUsuario, OpeningShowsTheStandInAndAnUntouchedSaveKeepsThePassword) {
    const qint64 maria = codigoUsuario("MARIA");
    const QString hash = coluna(maria, "senha").toString();
    ASSERT_EQ(hash, kHashSegredo);
    ASSERT_TRUE(senhaConfere(hash, "SEGREDO"));
    duploCliqueNaLinha(grade(*janela), maria);
    EXPECT_EQ(edt("edtNome")->text(), "MARIA");
    EXPECT_EQ(edt("edtLogin")->text(), "MARIA");
    // The password edit opens empty, with the marker only as placeholder text, so nothing of the
    // hash is shown or editable.
    EXPECT_EQ(edt("edtSenha")->text(), "") << "the stand-in is no text to type into";
    EXPECT_EQ(edt("edtSenha")->placeholderText(), TFrmCadastroUsuario::marcadorSenha());
    EXPECT_EQ(cbbCargos()->currentText(), entrada(vendedor, "VENDEDOR"));
    EXPECT_EQ(mask("edtCpf")->texto(), "123.456.789-09");
    EXPECT_EQ(mask("edtTelefone")->texto(), "(11)2222-3333");
    EXPECT_TRUE(cbUsuAtv()->isChecked());

    // Only name and job title change. The save must write those and leave senha equal to the old
    // hash rather than hashing an empty field.
    digitar(edt("edtNome"), "MARIA SOUZA");
    escolher(cbbCargos(), entrada(administrador, "ADMINISTRADOR"));
    clicar(*janela, "btnGravar");
    ASSERT_TRUE(mensagens->erros().isEmpty());
    EXPECT_EQ(coluna(maria, "nom_usu").toString(), "MARIA SOUZA");
    EXPECT_EQ(coluna(maria, "cod_tab_car").toLongLong(), administrador);
    EXPECT_EQ(coluna(maria, "senha").toString(), hash);
}

TEST_F(CadastroUsuario, TypingOnTheStandInStartsANewPassword) {
    const qint64 maria = codigoUsuario("MARIA");
    duploCliqueNaLinha(grade(*janela), maria);
    auto* senha = edt("edtSenha");
    senha->setFocus();
    // end(false) puts the cursor at the end without selecting, so typing "nova" appends. The edit
    // then holds only "NOVA", and saving stores a fresh hash of it.
    senha->end(false);
    QTest::keyClicks(senha, "nova");
    EXPECT_EQ(senha->text(), "NOVA");
    clicar(*janela, "btnGravar");
    const QString guardada = coluna(maria, "senha").toString();
    EXPECT_NE(guardada, kHashSegredo);
    EXPECT_TRUE(senhaConfere(guardada, "NOVA"));

    // Backspace on the stand-in takes it away: the check then asks for a password.
    duploCliqueNaLinha(grade(*janela), maria);
    // Backspace with only the placeholder showing removes the placeholder itself. That leaves no
    // password to keep, so the save is refused and the hash stored just before stays.
    senha->setFocus();
    QTest::keyClick(senha, Qt::Key_Backspace);
    EXPECT_EQ(senha->text(), "");
    EXPECT_EQ(senha->placeholderText(), "");
    mensagens->limpar();
    clicar(*janela, "btnGravar");
    EXPECT_EQ(mensagens->erros(), QStringList{"Informe o Campo Senha"});
    EXPECT_EQ(coluna(maria, "senha").toString(), guardada);
}

// Every way of putting text into the password field of an opened user.
struct CasoColagem {
    // Used as the name suffix of each instance, so it must be letters and digits only.
    const char* nome;
    std::function<void(QLineEdit*)> colocar; // puts "colada 1" into the field
};

// Runs every CasoColagem with the full CadastroUsuario setup.
class SenhaColada : public CadastroUsuario, public ::testing::WithParamInterface<CasoColagem> {};

TEST_P(SenhaColada, ReplacesTheStandInAndIsWhatGetsHashed) {
    const qint64 maria = codigoUsuario("MARIA");
    duploCliqueNaLinha(grade(*janela), maria);
    auto* senha = edt("edtSenha");
    // Mouse focus, unlike Tab focus, does not select a QLineEdit's text, so each case inserts into
    // a field with no selection.
    senha->setFocus(Qt::MouseFocusReason);
    // Filled for the paste cases; typing and drag-and-drop carry their own text.
    QApplication::clipboard()->setText(QStringLiteral("colada 1"));
    GetParam().colocar(senha);
    // Whatever the route, the edit holds only the upper-cased text, and the placeholder leaves no
    // trace.
    EXPECT_EQ(senha->text(), "COLADA 1");
    clicar(*janela, "btnGravar");
    ASSERT_TRUE(mensagens->erros().isEmpty()) << mensagens->ultima().toStdString();
    const QString guardada = coluna(maria, "senha").toString();
    EXPECT_TRUE(senhaConfere(guardada, "COLADA 1")) << "the password put in is the one stored";
    EXPECT_FALSE(senhaConfere(guardada, "SEGREDO"));
}

// Five routes into the field: typing, Ctrl+V, Shift+Insert, the context menu's Paste and
// drag-and-drop. The last lambda names each instance after nome.
INSTANTIATE_TEST_SUITE_P(
    Maneiras, SenhaColada,
    ::testing::Values(
        CasoColagem{"Digitada", [](QLineEdit* e) { teclar(e, QStringLiteral("colada 1")); }},
        CasoColagem{"CtrlV", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); }},
        CasoColagem{"ShiftInsert",
                    [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier); }},
        CasoColagem{"MenuDeContexto",
                    [](QLineEdit* e) {
                        // The menu is built by the QLineEdit itself and deleted when the
                        // unique_ptr goes out of scope.
                        const std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
                        QAction* colar = nullptr;
                        // The Paste action is found by its label prefix "&Paste", since its text
                        // can carry more after it.
                        for (QAction* a : menu->actions())
                            if (a->text().startsWith(QStringLiteral("&Paste")))
                                colar = a;
                        // An ASSERT inside this void lambda returns only from the lambda. A
                        // missing or disabled Paste then fails the test at the text check.
                        ASSERT_TRUE(colar && colar->isEnabled());
                        colar->trigger();
                    }},
        CasoColagem{"ArrastarESoltar",
                    [](QLineEdit* e) {
                        // Sends the event pair a real drag produces, enter then drop at the
                        // field's centre, offering "colada 1" as a copy.
                        QMimeData dados;
                        dados.setText(QStringLiteral("colada 1"));
                        const QPointF ponto(e->width() / 2.0, e->height() / 2.0);
                        QDragEnterEvent entrada(ponto.toPoint(), Qt::CopyAction, &dados,
                                                Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(e, &entrada);
                        QDropEvent soltar(ponto, Qt::CopyAction, &dados, Qt::LeftButton,
                                          Qt::NoModifier);
                        QApplication::sendEvent(e, &soltar);
                    }}),
    [](const ::testing::TestParamInfo<CasoColagem>& info) { return info.param.nome; });

// A plain-text senha, as older databases hold it, still gets the placeholder. Saving without
// touching the field stores a hash of that text, so "ANTIGA" matches afterwards.
TEST_F(CadastroUsuario, ClearTextPasswordOfAnOlderDatabaseIsHashedOnSave) {
    const qint64 maria = codigoUsuario("MARIA");
    banco.executar(
        QStringLiteral("UPDATE usuario SET senha = 'ANTIGA' WHERE cod_usu = %1").arg(maria));
    duploCliqueNaLinha(grade(*janela), maria);
    EXPECT_EQ(edt("edtSenha")->placeholderText(), TFrmCadastroUsuario::marcadorSenha());
    clicar(*janela, "btnGravar");
    const QString guardada = coluna(maria, "senha").toString();
    EXPECT_TRUE(ehHashSenha(guardada));
    EXPECT_TRUE(senhaConfere(guardada, "ANTIGA"));
}

// Opening a record disables Novo, so Cancel comes first. The new form must then show empty edits,
// blank masks, no job title, the active box checked and focus on the name.
TEST_F(CadastroUsuario, NovoAfterOpeningLeavesNoTraceOfTheOpenedUser) {
    duploCliqueNaLinha(grade(*janela), codigoUsuario("MARIA"));
    EXPECT_FALSE(controle(*janela, "btnNovo")->isEnabled());
    clicar(*janela, "btnCancelar");
    clicar(*janela, "btnNovo");
    EXPECT_EQ(edt("edtNome")->text(), "");
    EXPECT_EQ(edt("edtLogin")->text(), "");
    EXPECT_EQ(edt("edtSenha")->text(), "");
    EXPECT_EQ(mask("edtCpf")->texto(), "   .   .   -  ");
    EXPECT_EQ(mask("edtTelefone")->texto(), "(  )    -    ");
    EXPECT_FALSE(cbbCargos()->temSelecao());
    EXPECT_TRUE(cbUsuAtv()->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), edt("edtNome"));
}

// The ADMIN row is the connected user. After Novo, Excluir shows a single informational message
// and no confirmation question. The user stays and the window keeps editing.
TEST_F(CadastroUsuario, TheConnectedUserCannotBeDeleted) {
    const qint64 admin = codigoUsuario("ADMIN");
    clicarLinha(grade(*janela), admin);
    clicar(*janela, "btnNovo");
    clicar(*janela, "btnExcluir");
    ASSERT_EQ(mensagens->mostradas().size(), 1);
    EXPECT_EQ(mensagens->mostradas()[0].tipo, MensagensRoteirizadas::Tipo::Informacao);
    EXPECT_EQ(mensagens->ultima(), "Não é possível excluir o usuário que está conectado.");
    EXPECT_EQ(coluna(admin, "login").toString(), "ADMIN");
    EXPECT_EQ(estadoBotoes(*janela), kEditando);
}

// MARIA is opened, the list tab shown again and her row selected before Excluir. The question is
// asked once, and after it one user is left, her row is gone and the buttons return to idle.
TEST_F(CadastroUsuario, AnotherUserIsDeletedAfterTheQuestion) {
    const qint64 maria = codigoUsuario("MARIA");
    duploCliqueNaLinha(grade(*janela), maria);
    clicarAba(*janela, 0);
    clicarLinha(grade(*janela), maria);
    clicar(*janela, "btnExcluir");
    EXPECT_EQ(mensagens->textos(), QStringList{"Confirma a Exclusão?"});
    EXPECT_EQ(contar(), 1);
    EXPECT_EQ(linhaDaChave(grade(*janela), maria), -1);
    EXPECT_EQ(estadoBotoes(*janela), kOcioso);
}

// No uniqueness check applies to login, so a second MARIA is saved without error.
TEST_F(CadastroUsuario, SameLoginTwiceIsAccepted) {
    clicar(*janela, "btnNovo");
    digitar(edt("edtNome"), "OUTRA MARIA");
    escolher(cbbCargos(), entrada(vendedor, "VENDEDOR"));
    digitar(edt("edtLogin"), "MARIA");
    digitar(edt("edtSenha"), "OUTRA");
    clicar(*janela, "btnGravar");
    EXPECT_TRUE(mensagens->erros().isEmpty());
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM usuario WHERE login = 'MARIA'").toInt(), 2);
}

// Thousands of job titles would hold the list's first screen back: a window not yet painted has
// its list but not its job titles, and whatever needs them first reads them.
TEST_F(CadastroUsuario, JobTitlesAreReadAfterTheListOrWhenFirstNeeded) {
    // Each case builds a fresh, unshown window. It has its list (2 rows) but an empty combo until
    // the action needs the job titles.
    const struct {
        const char* caso;
        std::function<void(TFrmCadastroUsuario&)> acao;
        qint64 selecionado;
    } casos[] = {
        {"Novo", [](TFrmCadastroUsuario& j) { j.btnNovoClick(); }, 0},
        {"data tab", [](TFrmCadastroUsuario& j) { abas(j)->setCurrentIndex(1); }, 0},
        {"record opened",
         [](TFrmCadastroUsuario& j) {
             // Row 1 is MARIA, so opening her selects VENDEDOR. Novo and the data tab select
             // nothing, so the code is 0.
             ASSERT_TRUE(grade(j)->focarLinha(1));
             j.btnEditarClick();
         },
         vendedor},
    };
    for (const auto& c : casos) {
        // Never shown, so the delayed loading of job titles has not started.
        TFrmCadastroUsuario outra;
        auto* cargos = controle<TComboLookup>(outra, "cbbCargos");
        EXPECT_EQ(grade(outra)->modelo()->rowCount(), 2) << c.caso;
        EXPECT_EQ(cargos->count(), 0) << c.caso;
        c.acao(outra);
        EXPECT_EQ(cargos->count(), 2) << c.caso;
        EXPECT_EQ(cargos->codigo(), c.selecionado) << c.caso;
    }
}

// GERENTE is added through the basic-tables window. The users window, already open, offers it only
// after another tab is shown and the list tab is shown again.
TEST_F(CadastroUsuario, NewJobTitleIsOfferedWhenTheListTabIsShownAgain) {
    TFrmTabelasBasicas tabelas;
    mostrar(tabelas);
    clicar(tabelas, "btnNovo");
    escolher(controle<QComboBox>(tabelas, "cbbTabela"), "CARGOS");
    digitar(controle<QWidget>(tabelas, "edtNome"), "GERENTE");
    clicar(tabelas, "btnGravar");
    tabelas.close();
    const qint64 gerente =
        banco.valor("SELECT cod_tab FROM tabela WHERE dsc_tab = 'GERENTE'").toLongLong();
    ASSERT_GT(gerente, 0);

    // findText gives -1: the new title is not yet in the combo.
    EXPECT_EQ(cbbCargos()->findText(entrada(gerente, "GERENTE")), -1);
    clicarAba(*janela, 1);
    clicarAba(*janela, 0);
    EXPECT_GE(cbbCargos()->findText(entrada(gerente, "GERENTE")), 0);
}

} // namespace
