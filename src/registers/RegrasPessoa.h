#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Rules of the clients register that need no window: the checks of Gravar, the document
// check, the document masks and the checks of adding a phone or a web contact.

// Edit masks of the document field and the texts they show while untouched.
inline const QString MascaraCPF = QStringLiteral("###.###.###-##");
inline const QString MascaraCNPJ = QStringLiteral("##.###.###/####-##");
inline const QString DocumentoVazioCPF = QStringLiteral("   .   .   -  ");
inline const QString DocumentoVazioCNPJ = QStringLiteral("  .   .   /    -  ");

// Entries of the registration-type list; the first one is a person ("F"), any other a company.
inline const QString TipoPessoaFisica = QStringLiteral("PESSOA FÍSICA");
inline const QString TipoPessoaJuridica = QStringLiteral("PESSOA JURÍDICA");

// The document mask for the selected registration type: CPF for a person, CNPJ for a
// company and while nothing is selected.
QString MascaraDocumento(const QString& tipoMatricula);
// flg_tip_mat for the selected registration type, and the entry to select for a stored flag.
QString FlagTipoMatricula(const QString& tipoMatricula);
QString TipoMatriculaDaFlag(const QString& flag);

// The 27 state codes in the order both "Estado" lists show them.
QStringList EstadosBrasileiros();

// What Gravar looks at, as the data tab holds it.
struct CamposPessoa {
    bool temTipoPessoa = false;
    bool temTipoMatricula = false;
    QString nome;
    QString apelido;
    QString atividade; // text of the activity list; "" with no selection
    QString endereco;
    QString bairro;
    QString cidade;
    bool temEstado = false;
    bool temDataNascimento = false;
    QString documento; // as displayed by its mask, blanks included
};

// The message of the first failed check of Gravar, in the register's order, or "" when the
// client may be saved. Emptiness is "no text at all": a field of blanks passes.
QString PrimeiraFalhaPessoa(const CamposPessoa& campos);
// Raises ErroAplicacao with that message.
void ValidarPessoa(const CamposPessoa& campos);

// The document check alone: "" when accepted, otherwise "O CPF informado é inválido" or
// "O CNPJ informado é inválido". An untouched field (either mask's empty text) is accepted.
// Otherwise the punctuation is removed, the blanks stay: 11 characters are judged as a CPF,
// 14 as a CNPJ, any other length is not judged. A blank among the digits of a partly typed
// number makes the number invalid.
QString FalhaDocumento(const QString& documento);

// The client code as the code label shows it: "Código: " and five digits.
QString TextoCodigoPessoa(qint64 codigo);

// Types of web contact, in list order.
QStringList TiposComunicacaoWeb();
// Types of phone, in list order (asked for, not stored).
QStringList TiposTelefone();

// Adding rows to the open client's lists. codigoCliente is the key of the client opened from
// the list (0 when none is open): a row is never attached to any other client.
struct NovaComunicacao {
    qint64 codigoCliente = 0;
    bool temTipo = false;
    QString descricao;
};
struct NovoTelefone {
    qint64 codigoCliente = 0;
    bool temTipo = false;
    bool temDigito = false;
    QString contato;
};

// Message shown when Adicionar is pressed while no client is open.
QString MensagemSemClienteAberto();

// "" when the row may be added, otherwise the message of the first failed check.
QString FalhaComunicacao(const NovaComunicacao& nova);
QString FalhaTelefone(const NovoTelefone& novo);
