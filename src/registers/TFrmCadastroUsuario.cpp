/*
 * Keeps the register of users who may log in, on the list-register base. It supplies the SQL keyed
 * by cod_usu, builds the form into the first tab and binds each field to its column. The password
 * column is bound through three callbacks instead of directly, so the stored value never shows in
 * the field. Opening a user keeps the stored value aside and shows a fixed marker as placeholder
 * text; a save then keeps that value or hashes what was typed. A key filter lets Backspace or
 * Delete drop the marker, and deleting refuses the logged-in user.
 */
#include "TFrmCadastroUsuario.h"
#include "ui_TFrmCadastroUsuario.h"

#include "EstiloSenha.h"
#include "JanelaPrincipal.h"
#include "Mensagens.h"
#include "Senha.h"
#include "TComboLookup.h"
#include "TDmDados.h"
#include "TGradeDados.h"

#include <QKeyEvent>

namespace {

// The list joins usuario and tabela on cod_tab_car so the grid can show dsc_tab as the job title;
// a user whose cod_tab_car has no tabela row is left out of the list.
DefinicaoCadastro definicaoUsuarios() {
    DefinicaoCadastro d;
    d.chave = QStringLiteral("cod_usu");
    d.sqlLista = QStringLiteral("SELECT * FROM usuario, tabela  WHERE usuario.cod_tab_car = "
                                "tabela.cod_tab ORDER BY nom_usu");
    d.sqlAbrir = QStringLiteral("SELECT * FROM usuario WHERE cod_usu =:cod_usu");
    d.sqlInserir = QStringLiteral(
        "INSERT INTO usuario (nom_usu, login, senha, num_cpf, num_tel, flg_atv, cod_tab_car)  "
        "VALUES (:nom_usu, :login, :senha, :num_cpf, :num_tel, :flg_atv, :cod_tab_car)");
    d.sqlAlterar = QStringLiteral(
        "UPDATE usuario SET nom_usu =:nom_usu, login =:login, senha =:senha, num_cpf =:num_cpf, "
        "num_tel =:num_tel, flg_atv =:flg_atv, cod_tab_car =:cod_tab_car WHERE cod_usu =:cod_usu");
    d.sqlExcluir = QStringLiteral("DELETE FROM usuario WHERE cod_usu =:cod_usu");
    return d;
}

// Only these two keys count; typed characters pass on to the field as usual.
bool apagaTexto(const QKeyEvent& tecla) {
    return tecla.key() == Qt::Key_Backspace || tecla.key() == Qt::Key_Delete;
}

} // namespace

TFrmCadastroUsuario::TFrmCadastroUsuario(QWidget* parent)
    : TFrmCadastroLista(definicaoUsuarios(), parent),
      ui(std::make_unique<Ui::TFrmCadastroUsuario>()), QryCargos(DmDados->IBDataBase) {
    setObjectName(QStringLiteral("FrmCadastroUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Usuário"));
    resize(604, 416);

    auto* conteudo = new QWidget;
    ui->setupUi(conteudo);
    definirConteudo(TabSheet1, conteudo);
    // QWidget::setStyle does not take ownership, so parenting the style to the field ties its
    // lifetime to the field's.
    auto* estilo = new EstiloSenha;
    estilo->setParent(ui->edtSenha);
    ui->edtSenha->setStyle(estilo);
    ui->edtSenha->installEventFilter(this);

    grdDados->definirColunas(
        {{QStringLiteral("nom_usu"), QStringLiteral("Nome do Usuário"), 250, {}},
         {QStringLiteral("dsc_tab"), QStringLiteral("Cargo"), 200, {}},
         {QStringLiteral("num_tel"), QStringLiteral("Telefone"), 130, {}}},
        QStringLiteral("cod_usu"));

    vincular(ui->edtNome, QStringLiteral("nom_usu"));
    vincularLookup(ui->cbbCargos, QStringLiteral("cod_tab_car"),
                   lookupTabela(QStringLiteral("CARGOS")), &QryCargos);
    vincular(ui->edtLogin, QStringLiteral("login"));
    // Opening passes the stored value to carregarSenha, the save takes senhaParaGravar's value and
    // clearing calls limparSenha.
    vincular(
        QStringLiteral("senha"), [this] { return senhaParaGravar(); },
        [this](const QVariant& v) { carregarSenha(v); }, [this] { limparSenha(); }, ui->edtSenha);
    vincular(ui->edtCpf, QStringLiteral("num_cpf"));
    vincular(ui->edtTelefone, QStringLiteral("num_tel"));
    vincular(ui->cbUsuAtv, QStringLiteral("flg_atv"));

    FormCreate();
}

TFrmCadastroUsuario::~TFrmCadastroUsuario() = default;

QString TFrmCadastroUsuario::marcadorSenha() {
    return QStringLiteral("********");
}

void TFrmCadastroUsuario::mostrarMarcador(bool sim) {
    m_mostraMarcador = sim;
    ui->edtSenha->setPlaceholderText(sim ? marcadorSenha() : QString());
}

// The field itself stays empty. A non-empty stored value turns the marker on; an empty or null one
// leaves it off, so validar then asks for a password.
void TFrmCadastroUsuario::carregarSenha(const QVariant& armazenada) {
    m_senhaArmazenada = armazenada.toString();
    ui->edtSenha->clear();
    mostrarMarcador(!m_senhaArmazenada.isEmpty());
}

void TFrmCadastroUsuario::limparSenha() {
    m_senhaArmazenada.clear();
    ui->edtSenha->clear();
    mostrarMarcador(false);
}

// Example: an opened user with a stored value and an untouched field gives true; after the
// operator types "abc" it gives false, and senhaParaGravar hashes "abc".
bool TFrmCadastroUsuario::mantemSenha() const {
    return m_mostraMarcador && ui->edtSenha->text().isEmpty();
}

QVariant TFrmCadastroUsuario::senhaParaGravar() const {
    if (!mantemSenha())
        return gerarHashSenha(ui->edtSenha->text());
    // Untouched: the stored password stays. One an older database still keeps in the clear
    // is known here, so it is stored hashed from now on.
    return ehHashSenha(m_senhaArmazenada) ? m_senhaArmazenada : gerarHashSenha(m_senhaArmazenada);
}

// Returning true swallows the key, so the field never sees it; every other event goes to the base
// filter.
bool TFrmCadastroUsuario::eventFilter(QObject* alvo, QEvent* evento) {
    // Backspace or Delete on the stand-in takes it away: the field is then really empty and
    // the save asks for a password.
    if (alvo == ui->edtSenha && mantemSenha() && evento->type() == QEvent::KeyPress &&
        apagaTexto(*static_cast<QKeyEvent*>(evento))) {
        mostrarMarcador(false);
        return true;
    }
    return TFrmCadastroLista::eventFilter(alvo, evento);
}

void TFrmCadastroUsuario::validar() {
    exigirCampo(*ui->edtNome, QStringLiteral("Nome do Usuário"));
    exigirCampo(*ui->cbbCargos, QStringLiteral("Cargo"));
    exigirCampo(*ui->edtLogin, QStringLiteral("Login"));
    // The password passes when the marker is kept or the field has text; a new user has no marker,
    // so one must be typed.
    exigir(mantemSenha() || !ui->edtSenha->campoVazio(), mensagemInformeCampo(QStringLiteral("Senha")));
}

void TFrmCadastroUsuario::btnExcluirClick() {
    // A key of zero or less means no row is focused, and nothing happens.
    if (grdDados->chaveFocada() <= 0)
        return;
    // The focused row's login is compared with the logged-in user; when they are equal, a message
    // is shown and the base delete never runs.
    if (grdDados->valorFocado(QStringLiteral("login")).toString() == usuarioConectado()) {
        Mensagens().informacao(
            this, QStringLiteral("Não é possível excluir o usuário que está conectado."));
        return;
    }
    TFrmCadastroLista::btnExcluirClick();
}
