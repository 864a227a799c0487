/*
 * Keeps the single company row: its identity, address, logo, collection rates and Pix key.
 * ConferirEmpresa checks a collected record, and DecodificarLogo and LerArquivoLogo make sure logo
 * bytes are JPEG before they are kept. The window runs in single-record mode. FormShow reads the
 * row with LerEmpresa into the screen and m_lida. btnGravarClick collects the screen, checks it,
 * normalises the Pix key and writes with GravarEmpresa, passing the same m_lida. m_foto carries
 * the logo bytes from mostrarLogo to coletar. A key filter lets Escape clear the three rate values
 * and their type lists.
 */
#include "TFrmEmpresa.h"
#include "ui_TFrmEmpresa.h"

#include "AreaDeTrabalho.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Pix.h"
#include "TDmDados.h"

#include <QFile>
#include <QKeyEvent>

// ---- The checks of a save ------------------------------------------------------------------

void ConferirEmpresa(const DadosEmpresa& d) {
    // A missing type counts only for a rate whose ativa() is true; an inactive rate with no type
    // passes.
    const auto semTipo = [](const TaxaCobranca& t) { return t.ativa() && t.tipo.isEmpty(); };
    // Rules are checked in table order and the first one that fails throws. Example: with both
    // name and city empty, only the name message appears.
    const struct {
        bool falta;
        const char* mensagem;
    } regras[] = {
        {d.nomEmp.isEmpty(), "Informe o Campo Nome/Razão Social"},
        {d.nomFan.isEmpty(), "Informe o Campo Apelido/Nome Fantasia"},
        {d.dscEnd.isEmpty(), "Informe o Campo Endereço"},
        {d.dscBai.isEmpty(), "Informe o Campo Bairro"},
        {d.dscCid.isEmpty(), "Informe o Campo Cidade"},
        {d.dscUf.isEmpty(), "Informe o Campo Estado"},
        {semTipo(d.taxas.desconto), "Informe o Tipo de Desconto [% ou R$] "},
        {semTipo(d.taxas.multa), "Informe o Tipo de Multa [% ou R$] "},
        {semTipo(d.taxas.juros), "Informe o Tipo de Juros [% ou R$] "},
    };
    for (const auto& r : regras)
        if (r.falta)
            throw ErroAplicacao(QString::fromUtf8(r.mensagem));
    // The Pix key is checked after every field rule; its result is not used here, and
    // btnGravarClick calls it again to get the normalised key.
    ConferirChavePix(d.dscChvPix);
}

// ---- The logo ------------------------------------------------------------------------------

QImage DecodificarLogo(const QByteArray& bytes) {
    QImage imagem;
    // loadFromData fails on bytes that are not a decodable JPEG, empty bytes included, and that
    // failure becomes the message.
    if (!imagem.loadFromData(bytes, "JPEG"))
        throw ErroAplicacao(QStringLiteral("A imagem não está no formato JPG."));
    return imagem;
}

QByteArray LerArquivoLogo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroAplicacao(QStringLiteral("Não foi possível abrir o arquivo %1.\r%2")
                                .arg(caminho, arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    // Decoding is only a check and its image is dropped; a bad file throws here, so its bytes
    // never reach mostrarLogo. The file's own bytes are returned, not a re-encoded image.
    DecodificarLogo(bytes);
    return bytes;
}

namespace {

// The open-file dialog of "Selecionar Imagem": default extension "jpg", JPG files only.
PedidoArquivo pedidoArquivoLogo() {
    return {{}, {}, QStringLiteral("Arquivos JPG (*.jpg *.JPG)"), QStringLiteral("jpg")};
}

} // namespace

// ---- The window ----------------------------------------------------------------------------

TFrmEmpresa::TFrmEmpresa(QWidget* parent)
    : TFrmCadastroBasico(parent), uiEmpresa(std::make_unique<Ui::TFrmEmpresa>()) {
    setObjectName(QStringLiteral("FrmEmpresa"));
    // One row, always shown: only Gravar and Sair, and the form's first page on the first tab.
    entrarModo(Modo::RegistroUnico);
    adotarPaginas(*uiEmpresa, &Ui::TFrmEmpresa::PaginasEmpresa);
    resize(604, 435);
    setSizeGripEnabled(true);

    // These filters route the value fields and type lists through eventFilter, where Escape clears
    // them.
    for (QObject* campo : {uiEmpresa->edtVlrDsc, uiEmpresa->edtVlrMul, uiEmpresa->edtVlrJur})
        campo->installEventFilter(this);
    for (QObject* lista : {uiEmpresa->cbbTipDsc, uiEmpresa->cbbTipMul, uiEmpresa->cbbTipJur})
        lista->installEventFilter(this);
    connect(uiEmpresa->cxButton1, &QPushButton::clicked, this,
            protegido(this, &TFrmEmpresa::cxButton1Click));
    connect(uiEmpresa->cxButton2, &QPushButton::clicked, this,
            protegido(this, &TFrmEmpresa::cxButton2Click));
    connect(uiEmpresa->cxButton3, &QPushButton::clicked, this,
            protegido(this, &TFrmEmpresa::cxButton3Click));

    FormCreate();
}

TFrmEmpresa::~TFrmEmpresa() = default;

void TFrmEmpresa::FormCreate() {
    setWindowTitle(QStringLiteral("Tolvaro - Cadastro da Empresa"));
}

void TFrmEmpresa::FormShow() {
    TFrmCadastroBasico::FormShow();
    // LerEmpresa fills m_lida as well as returning the data; GravarEmpresa later receives the same
    // m_lida.
    mostrar(LerEmpresa(DmDados->QryDados, &m_lida));
}

void TFrmEmpresa::btnGravarClick() {
    TFrmCadastroBasico::btnGravarClick();
    DadosEmpresa dados = coletar();
    // A failed check throws before anything is written, leaving the screen as typed.
    ConferirEmpresa(dados);
    // The key is kept as the Pix directory writes it (bare digits, lower case, +55...), the form
    // the slips' codes carry, and the field shows it so.
    const std::optional<ChavePix> chave = ConferirChavePix(dados.dscChvPix);
    // An empty optional from ConferirChavePix stores and shows an empty key.
    dados.dscChvPix = chave ? chave->chave : QString();
    uiEmpresa->edtChavePix->setText(dados.dscChvPix);
    // Only ErroRegistroAlterado is handled here; any other error from GravarEmpresa propagates.
    try {
        GravarEmpresa(DmDados->QryDados, dados, &m_lida);
    } catch (const ErroRegistroAlterado& erro) {
        const QString pergunta =
            erro.mensagem() + QStringLiteral("\rDeseja carregar os dados da empresa como estão "
                                             "agora? (o que foi digitado aqui será descartado)");
        // Yes reloads both the screen and m_lida; no leaves the typed data and m_lida as they
        // were, and nothing is saved.
        if (Mensagens().pergunta(this, pergunta))
            mostrar(LerEmpresa(DmDados->QryDados, &m_lida));
        return;
    }
    // What is on screen is now what the row holds.
    LerEmpresa(DmDados->QryDados, &m_lida);
    Mensagens().informacao(this, QStringLiteral("Empresa atualizada com sucesso!"));
}

void TFrmEmpresa::mostrar(const DadosEmpresa& d) {
    Ui::TFrmEmpresa& u = *uiEmpresa;
    // Only "F" selects index 0; any other value, empty included, selects 1, and coletar maps it
    // back as "J" on the next save.
    u.rgTipoMatricula->setItemIndex(d.flgTipMat == QLatin1String("F") ? 0 : 1);
    u.edtCpfCnpj->setText(d.numDoc);
    u.edtInscEst->setText(d.numIe);
    u.edtNome->setText(d.nomEmp);
    u.edtApelido->setText(d.nomFan);
    u.edtCep->definirTexto(d.numCep);
    u.edtBairro->setText(d.dscBai);
    u.edtEndereco->setText(d.dscEnd);
    u.edtCidade->setText(d.dscCid);
    u.edtEstado->definirTexto(d.dscUf);
    u.edtEmail->setText(d.email);
    u.edtTelefone->definirTexto(d.numTel);
    u.edtSite->setText(d.site);
    u.edtCelular->definirTexto(d.numCel);
    // mostrarLogo also sets m_foto, which coletar copies into the record.
    mostrarLogo(d.foto);
    u.edtVlrDsc->definirValor(d.taxas.desconto.valor);
    u.cbbTipDsc->definirTexto(d.taxas.desconto.tipo);
    u.edtVlrMul->definirValor(d.taxas.multa.valor);
    u.cbbTipMul->definirTexto(d.taxas.multa.tipo);
    u.edtVlrJur->definirValor(d.taxas.juros.valor);
    u.cbbTipJur->definirTexto(d.taxas.juros.tipo);
    u.edtLocalPagto->setText(d.dscLocPagto);
    u.edtChavePix->setText(d.dscChvPix);
}

DadosEmpresa TFrmEmpresa::coletar() const {
    const Ui::TFrmEmpresa& u = *uiEmpresa;
    DadosEmpresa d;
    d.flgTipMat = u.rgTipoMatricula->itemIndex() == 0 ? QStringLiteral("F") : QStringLiteral("J");
    d.numDoc = u.edtCpfCnpj->text();
    d.numIe = u.edtInscEst->text();
    d.nomEmp = u.edtNome->text();
    d.nomFan = u.edtApelido->text();
    d.numCep = u.edtCep->texto();
    d.dscBai = u.edtBairro->text();
    d.dscEnd = u.edtEndereco->text();
    d.dscCid = u.edtCidade->text();
    d.dscUf = u.edtEstado->texto();
    d.email = u.edtEmail->text();
    d.numTel = u.edtTelefone->texto();
    d.site = u.edtSite->text();
    d.numCel = u.edtCelular->texto();
    d.foto = m_foto;
    d.taxas.desconto = {u.edtVlrDsc->valor(), u.cbbTipDsc->texto()};
    d.taxas.multa = {u.edtVlrMul->valor(), u.cbbTipMul->texto()};
    d.taxas.juros = {u.edtVlrJur->valor(), u.cbbTipJur->texto()};
    d.dscLocPagto = u.edtLocalPagto->text();
    d.dscChvPix = u.edtChavePix->text();
    return d;
}

// A stored logo that cannot be decoded is kept as it is (a save writes it back unchanged):
// the operator sees the empty-image text and can still replace or remove it.
void TFrmEmpresa::mostrarLogo(const QByteArray& bytes) {
    // m_foto is set before decoding, so undecodable bytes are still kept and saved back unchanged.
    m_foto = bytes;
    QLabel* imagem = uiEmpresa->ImgFoto;
    QImage figura;
    if (!bytes.isEmpty())
        figura.loadFromData(bytes, "JPEG");
    if (figura.isNull()) {
        imagem->setPixmap({});
        imagem->setText(textoSemImagem());
    } else {
        imagem->setPixmap(QPixmap::fromImage(figura));
    }
}

void TFrmEmpresa::cxButton1Click() {
    Ui::TFrmEmpresa& u = *uiEmpresa;
    // The lookup reports through DmDados fields; a non-empty FEndereco means the CEP was found.
    DmDados->BuscarEndereco(u.edtCep->texto());
    if (!DmDados->FEndereco.isEmpty()) {
        u.edtEndereco->setText(DmDados->FEndereco);
        u.edtBairro->setText(DmDados->FBairro);
        u.edtCidade->setText(DmDados->FCidade);
        u.edtEstado->definirTexto(DmDados->FUF);
        // The fetched fields are cleared after copying them, so a later lookup starts empty.
        DmDados->LimpaEndereco();
    } else {
        // When nothing was found, the address fields are emptied and focus moves to the address
        // for typing by hand.
        u.edtEndereco->clear();
        u.edtBairro->clear();
        u.edtCidade->clear();
        u.edtEstado->limparSelecao();
        u.edtEndereco->setFocus();
    }
}

void TFrmEmpresa::cxButton2Click() {
    const QString arquivo = AreaDeTrabalho().escolherArquivoParaAbrir(pedidoArquivoLogo(), this);
    // An empty path means the dialog was cancelled, and the current logo stays.
    if (arquivo.isEmpty())
        return;
    // LerArquivoLogo throws on an unreadable or non-JPEG file, so the current logo and m_foto stay
    // as they were.
    mostrarLogo(LerArquivoLogo(arquivo));
}

void TFrmEmpresa::cxButton3Click() {
    // Empty bytes show the empty-image text, and the next save writes no logo.
    mostrarLogo({});
}

bool TFrmEmpresa::edtVlrDscKeyDown(QObject* campo, const QKeyEvent& tecla) {
    // False lets every other key reach the field; true swallows Escape after clearing.
    if (tecla.key() != Qt::Key_Escape)
        return false;
    // The cast holds because eventFilter sends only the three value fields here.
    static_cast<TEditMoeda*>(campo)->limpar();
    return true;
}

bool TFrmEmpresa::cbbTipDscKeyDown(QObject* lista, const QKeyEvent& tecla) {
    if (tecla.key() != Qt::Key_Escape)
        return false;
    static_cast<TComboFixo*>(lista)->limparSelecao();
    return true;
}

// Only key presses from the six filtered widgets are routed; everything else goes to the base
// filter.
bool TFrmEmpresa::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        const Ui::TFrmEmpresa& u = *uiEmpresa;
        if (alvo == u.edtVlrDsc || alvo == u.edtVlrMul || alvo == u.edtVlrJur)
            return edtVlrDscKeyDown(alvo, tecla);
        if (alvo == u.cbbTipDsc || alvo == u.cbbTipMul || alvo == u.cbbTipJur)
            return cbbTipDscKeyDown(alvo, tecla);
    }
    return TFrmCadastroBasico::eventFilter(alvo, evento);
}
