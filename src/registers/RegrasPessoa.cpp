/*
 * Rules of the client register that need no window. PrimeiraFalhaPessoa checks the data tab's
 * fields in a fixed order and returns the first failure's message, and ValidarPessoa turns that
 * message into an ErroAplicacao. FalhaDocumento judges the document by its length once the
 * punctuation is removed. The phone and web-contact checks work the same way, returning "" when
 * the row may be added. The mask and flag helpers map the selected registration type both ways.
 */
#include "RegrasPessoa.h"

#include "Erro.h"
#include "uFuncoes.h"

#include <algorithm>

// Only the exact person entry picks the CPF mask; an empty or unknown selection gets the CNPJ
// mask.
QString MascaraDocumento(const QString& tipoMatricula) {
    return tipoMatricula == TipoPessoaFisica ? MascaraCPF : MascaraCNPJ;
}

QString FlagTipoMatricula(const QString& tipoMatricula) {
    return tipoMatricula == TipoPessoaFisica ? QStringLiteral("F") : QStringLiteral("J");
}

// Anything but an exact "F", including an empty or lowercase flag, selects the company entry.
QString TipoMatriculaDaFlag(const QString& flag) {
    return flag == QLatin1String("F") ? TipoPessoaFisica : TipoPessoaJuridica;
}

QStringList EstadosBrasileiros() {
    return {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"),
            QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
            QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"), QStringLiteral("MS"),
            QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PR"),
            QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
            QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"),
            QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")};
}

namespace {

// True for an empty text, since all_of finds nothing to reject; only the ASCII digits 0 to 9
// count.
bool soDigitos(const QString& texto) {
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

const QString CpfInvalido = QStringLiteral("O CPF informado é inválido");
const QString CnpjInvalido = QStringLiteral("O CNPJ informado é inválido");

} // namespace

// The two untouched mask texts are accepted before anything is stripped, so a field the operator
// never typed in passes.
QString FalhaDocumento(const QString& documento) {
    if (documento == DocumentoVazioCPF || documento == DocumentoVazioCNPJ)
        return {};
    // Per the header, punctuation goes and blanks stay: an untouched CPF mask would leave 11
    // blanks, which is why that case is caught above.
    const QString numero = RemoverCaracteres(documento);
    if (numero.size() == 11) {
        // ValidarCPF reads its digits strictly; a blank left by a partly typed number is an
        // invalid CPF for the operator, not a conversion error.
        return soDigitos(numero) && ValidarCPF(numero) ? QString() : CpfInvalido;
    }
    if (numero.size() == 14)
        return ValidarCNPJ(numero) ? QString() : CnpjInvalido;
    // Lengths other than 11 or 14 are not judged and pass, so a number with digits deleted is
    // accepted here.
    return {};
}

// The order sets which message the operator sees: the document is checked last, so its error shows
// only once every required field is filled.
QString PrimeiraFalhaPessoa(const CamposPessoa& c) {
    const auto informe = [](const char* campo) {
        return QStringLiteral("Informe o Campo ") + QString::fromUtf8(campo);
    };
    if (!c.temTipoPessoa)
        return informe("Tipo de Pessoa");
    if (!c.temTipoMatricula)
        return informe("Tipo de Matricula");
    if (c.nome.isEmpty())
        return informe("Nome/Razão Social");
    if (c.apelido.isEmpty())
        return informe("Apelido/Nome Fantasia");
    if (c.atividade.isEmpty())
        return informe("Profissão/Atividade");
    if (c.endereco.isEmpty())
        return informe("Endereço");
    if (c.bairro.isEmpty())
        return informe("Bairro");
    if (c.cidade.isEmpty())
        return informe("Cidade");
    if (!c.temEstado)
        return informe("Estado");
    if (!c.temDataNascimento)
        return informe("Data Nasc/Fundação");
    return FalhaDocumento(c.documento);
}

// An empty result means the client may be saved, and nothing is thrown.
void ValidarPessoa(const CamposPessoa& campos) {
    const QString falha = PrimeiraFalhaPessoa(campos);
    if (!falha.isEmpty())
        throw ErroAplicacao(falha);
}

// Pads the code on the left with zeros to five places, so 42 becomes "Código: 00042".
QString TextoCodigoPessoa(qint64 codigo) {
    return QStringLiteral("Código: ") + StrPadLeft(QString::number(codigo), 5, QStringLiteral("0"));
}

QStringList TiposComunicacaoWeb() {
    return {
        QStringLiteral("E-MAIL"),        QStringLiteral("SITE"),         QStringLiteral("MSN"),
        QStringLiteral("SKYPE"),         QStringLiteral("WINDOWS LIVE"), QStringLiteral("ORKUT"),
        QStringLiteral("CANAL YOUTUBE"), QStringLiteral("TWITTER"),      QStringLiteral("FACEBOOK"),
        QStringLiteral("LINKEDIN"),      QStringLiteral("FLICKR"),       QStringLiteral("NING"),
        QStringLiteral("SONICO")};
}

QStringList TiposTelefone() {
    return {QStringLiteral("RESIDENCIAL"), QStringLiteral("COMERCIAL"), QStringLiteral("CELULAR"),
            QStringLiteral("FAX"), QStringLiteral("BIP")};
}

QString MensagemSemClienteAberto() {
    return QStringLiteral("Nenhum cliente aberto.\rAbra o cliente com um duplo clique na lista "
                          "da aba Pesquisa antes de adicionar.");
}

// A key below 1, meaning no client is open, is checked first, so that message wins over missing
// type or description.
QString FalhaComunicacao(const NovaComunicacao& nova) {
    if (nova.codigoCliente < 1)
        return MensagemSemClienteAberto();
    if (!nova.temTipo)
        return QStringLiteral("Informe o Tipo de Comunicação WEB");
    if (nova.descricao.isEmpty())
        return QStringLiteral("Informe o Campo Descrição");
    return {};
}

// The same order as FalhaComunicacao: the open client first, then type, digits and contact name.
QString FalhaTelefone(const NovoTelefone& novo) {
    if (novo.codigoCliente < 1)
        return MensagemSemClienteAberto();
    if (!novo.temTipo)
        return QStringLiteral("Informe o Tipo de Telefone");
    if (!novo.temDigito)
        return QStringLiteral("Informe o Telefone");
    if (novo.contato.isEmpty())
        return QStringLiteral("Informe o Nome do Contato");
    return {};
}
