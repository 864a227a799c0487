/*
 * Runs the first-run setup dialog. The constructor fills the type and state lists, attaches the
 * shared validator and password style, and wires the buttons. cbbTipoEmpresaChange keeps the
 * document label and mask in step with the chosen type. A click on the create button compares the
 * two passwords, gathers the fields through dados and checks them with validarDadosNovoBanco. Only
 * then does it create the database behind a busy indicator and close as accepted.
 */
#include "TFrmConfiguracaoInicial.h"
#include "TrabalhoComIndicador.h"
#include "ui_TFrmConfiguracaoInicial.h"

#include "CriacaoBanco.h"
#include "Erro.h"
#include "EstiloSenha.h"
#include "Mensagens.h"
#include "ValidadorMaiusculas.h"

#include <QDir>

namespace {

// The 27 Brazilian state abbreviations, in the order the UF list shows them.
const char* const kEstados[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

} // namespace

TFrmConfiguracaoInicial::TFrmConfiguracaoInicial(const QString& arquivoBanco, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmConfiguracaoInicial>()),
      m_arquivoBanco(arquivoBanco) {
    ui->setupUi(this);
    ui->lblExplicacao->setText(
        QStringLiteral("O banco de dados %1 ainda não existe. Informe os dados da empresa e do "
                       "primeiro usuário do sistema para criá-lo.")
            .arg(QDir::toNativeSeparators(arquivoBanco)));

    // The item data, not the text, carries the type: dados stores it, and cbbTipoEmpresaChange
    // compares it with "F".
    ui->cbbTipoEmpresa->addItem(QStringLiteral("PJ - Pessoa Jurídica (CNPJ)"), QStringLiteral("J"));
    ui->cbbTipoEmpresa->addItem(QStringLiteral("PF - Pessoa Física (CPF)"), QStringLiteral("F"));
    for (const char* uf : kEstados)
        ui->cbbUF->addItem(QLatin1String(uf));
    ui->cbbUF->setCurrentText(QStringLiteral("SP"));

    // One validator instance serves all eight edits; parented to the dialog, it lives as long as
    // they do.
    auto* maiusculas = new ValidadorMaiusculas(this);
    for (QLineEdit* edit :
         {ui->edtNomeEmpresa, ui->edtNomeFantasia, ui->edtLocalPagamento, ui->edtCidade,
          ui->edtNomeUsuario, ui->edtLoginUsuario, ui->edtSenhaUsuario, ui->edtConfirmaSenha})
        edit->setValidator(maiusculas);
    auto* estilo = new EstiloSenha;
    // Giving the style the dialog as parent destroys it with the dialog; both password edits share
    // this one instance.
    estilo->setParent(this);
    ui->edtSenhaUsuario->setStyle(estilo);
    ui->edtConfirmaSenha->setStyle(estilo);
    // Called once by hand before the signal is connected, so the label and mask already match the
    // first item (PJ, giving CNPJ and 00.000.000/0000-00).
    cbbTipoEmpresaChange();

    connect(ui->cbbTipoEmpresa, &QComboBox::currentIndexChanged, this,
            &TFrmConfiguracaoInicial::cbbTipoEmpresaChange);
    connect(ui->btnCriar, &QPushButton::clicked, this,
            protegido(this, &TFrmConfiguracaoInicial::btnCriarClick));
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmConfiguracaoInicial::~TFrmConfiguracaoInicial() = default;

void TFrmConfiguracaoInicial::cbbTipoEmpresaChange() {
    const bool pessoaFisica = ui->cbbTipoEmpresa->currentData().toString() == QLatin1String("F");
    ui->lblDocumento->setText(pessoaFisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    ui->edtDocumento->setInputMask(pessoaFisica ? QStringLiteral("000.000.000-00;_")
                                                : QStringLiteral("00.000.000/0000-00;_"));
}

DadosNovoBanco TFrmConfiguracaoInicial::dados() const {
    DadosNovoBanco d;
    d.arquivo = m_arquivoBanco;
    d.nomeEmpresa = ui->edtNomeEmpresa->text().trimmed();
    d.nomeFantasia = ui->edtNomeFantasia->text().trimmed();
    d.tipoEmpresa = ui->cbbTipoEmpresa->currentData().toString();
    // The document is taken untrimmed, as the masked edit gives it; login and password also keep
    // any blanks, while the name, place and city fields are trimmed.
    d.documentoEmpresa = ui->edtDocumento->text();
    d.localPagamento = ui->edtLocalPagamento->text().trimmed();
    d.cidade = ui->edtCidade->text().trimmed();
    d.uf = ui->cbbUF->currentText();
    d.nomeAdministrador = ui->edtNomeUsuario->text().trimmed();
    d.loginAdministrador = ui->edtLoginUsuario->text();
    d.senhaAdministrador = ui->edtSenhaUsuario->text();
    return d;
}

void TFrmConfiguracaoInicial::btnCriarClick() {
    // Compared exactly and before anything else, so "ABC" and "ABC " count as different passwords.
    if (ui->edtSenhaUsuario->text() != ui->edtConfirmaSenha->text())
        throw ErroAplicacao(QStringLiteral("As senhas digitadas não conferem."));
    const DadosNovoBanco novo = dados();
    // The problems the operator can mend are told at once; the creation itself takes seconds.
    if (const QString problema = validarDadosNovoBanco(novo); !problema.isEmpty())
        throw ErroAplicacao(problema);
    executarComIndicador(this, QStringLiteral("Criando o banco de dados..."),
                         [&novo] { CriarBancoDados(novo); });
    // Reached only when CriarBancoDados returned without throwing; any error thrown above skips
    // it, and the dialog is not accepted.
    accept();
}
