#include "TFrmEmpresa.h"
#include "ui_TFrmEmpresa.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Pix.h"
#include "TDmDados.h"
#include "TQuery.h"
#include "Transacao.h"

#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTabWidget>

#include <optional>

// ---- The company row -----------------------------------------------------------------------

QString TFrmEmpresa::sqlGravar() {
    return QStringLiteral(
        "UPDATE empresa set flg_tip_Mat =:flg_tip_Mat, num_doc =:num_doc, num_ie =:num_ie, "
        "nom_emp =:nom_emp, nom_fan =:nom_fan, num_cep =:num_cep, dsc_bai =:dsc_bai, "
        "dsc_end =:dsc_end, dsc_cid =:dsc_cid, dsc_uf =:dsc_uf, email =:email, "
        "num_tel =:num_tel, site =:site, num_cel =:num_cel, foto =:foto, vlr_dsc =:vlr_dsc, "
        "tip_dsc = :tip_dsc, vlr_mul =:vlr_mul, dsc_loc_pagto =:dsc_loc_pagto, "
        "tip_mul =:tip_mul, vlr_jur =:vlr_jur, tip_jur =:tip_jur, dsc_chv_pix =:dsc_chv_pix");
}

DadosEmpresa LerEmpresa(TQuery& q, LinhaLida* lida) {
    DadosEmpresa d;
    q.setSQL(TFrmEmpresa::sqlCarregar());
    q.open();
    if (lida)
        *lida = lerLinha(q);
    if (!q.isEmpty()) {
        d.flgTipMat = q.asString(QStringLiteral("flg_tip_Mat"));
        d.numDoc = q.asString(QStringLiteral("num_doc"));
        d.numIe = q.asString(QStringLiteral("num_ie"));
        d.nomEmp = q.asString(QStringLiteral("nom_emp"));
        d.nomFan = q.asString(QStringLiteral("nom_fan"));
        d.numCep = q.asString(QStringLiteral("num_cep"));
        d.dscBai = q.asString(QStringLiteral("dsc_bai"));
        d.dscEnd = q.asString(QStringLiteral("dsc_end"));
        d.dscCid = q.asString(QStringLiteral("dsc_cid"));
        d.dscUf = q.asString(QStringLiteral("dsc_uf"));
        d.email = q.asString(QStringLiteral("email"));
        d.numTel = q.asString(QStringLiteral("num_tel"));
        d.site = q.asString(QStringLiteral("site"));
        d.numCel = q.asString(QStringLiteral("num_cel"));
        d.foto = q.asBytes(QStringLiteral("foto"));
        d.vlrDsc = q.asDouble(QStringLiteral("vlr_dsc"));
        d.tipDsc = q.asString(QStringLiteral("tip_dsc"));
        d.vlrMul = q.asDouble(QStringLiteral("vlr_mul"));
        d.tipMul = q.asString(QStringLiteral("tip_mul"));
        d.vlrJur = q.asDouble(QStringLiteral("vlr_jur"));
        d.tipJur = q.asString(QStringLiteral("tip_jur"));
        d.dscLocPagto = q.asString(QStringLiteral("dsc_loc_pagto"));
        d.dscChvPix = q.asString(QStringLiteral("dsc_chv_pix"));
    }
    q.close();
    return d;
}

void ConferirEmpresa(const DadosEmpresa& d) {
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
        {d.vlrDsc > 0 && d.tipDsc.isEmpty(), "Informe o Tipo de Desconto [% ou R$] "},
        {d.vlrMul > 0 && d.tipMul.isEmpty(), "Informe o Tipo de Multa [% ou R$] "},
        {d.vlrJur > 0 && d.tipJur.isEmpty(), "Informe o Tipo de Juros [% ou R$] "},
    };
    for (const auto& r : regras)
        if (r.falta)
            throw ErroAplicacao(QString::fromUtf8(r.mensagem));
    ConferirChavePix(d.dscChvPix);
}

void GravarEmpresa(TQuery& q, const DadosEmpresa& d, const LinhaLida* lida) {
    std::optional<Transacao> transacao;
    if (lida) {
        transacao.emplace(q.conexao());
        conferirLinhaInalterada(q, TFrmEmpresa::sqlCarregar(), {}, *lida);
    }
    q.setSQL(TFrmEmpresa::sqlGravar());
    q.setText(QStringLiteral("flg_tip_Mat"), d.flgTipMat);
    q.setText(QStringLiteral("num_doc"), d.numDoc);
    q.setText(QStringLiteral("num_ie"), d.numIe);
    q.setText(QStringLiteral("nom_emp"), d.nomEmp);
    q.setText(QStringLiteral("nom_fan"), d.nomFan);
    q.setText(QStringLiteral("num_cep"), d.numCep);
    q.setText(QStringLiteral("dsc_bai"), d.dscBai);
    q.setText(QStringLiteral("dsc_end"), d.dscEnd);
    q.setText(QStringLiteral("dsc_cid"), d.dscCid);
    q.setText(QStringLiteral("dsc_uf"), d.dscUf);
    q.setText(QStringLiteral("email"), d.email);
    q.setText(QStringLiteral("num_tel"), d.numTel);
    q.setText(QStringLiteral("site"), d.site);
    q.setText(QStringLiteral("num_cel"), d.numCel);
    if (d.foto.isEmpty())
        q.setNull(QStringLiteral("foto"));
    else
        q.setBlob(QStringLiteral("foto"), d.foto);
    q.setDouble(QStringLiteral("vlr_dsc"), d.vlrDsc);
    q.setText(QStringLiteral("tip_dsc"), d.tipDsc);
    q.setDouble(QStringLiteral("vlr_mul"), d.vlrMul);
    q.setText(QStringLiteral("dsc_loc_pagto"), d.dscLocPagto);
    q.setText(QStringLiteral("tip_mul"), d.tipMul);
    q.setDouble(QStringLiteral("vlr_jur"), d.vlrJur);
    q.setText(QStringLiteral("tip_jur"), d.tipJur);
    if (d.dscChvPix.isEmpty())
        q.setNull(QStringLiteral("dsc_chv_pix"));
    else
        q.setText(QStringLiteral("dsc_chv_pix"), d.dscChvPix);
    q.execSQL();
    q.close();
    if (transacao)
        transacao->confirmar();
}

// ---- The logo ------------------------------------------------------------------------------

QImage DecodificarLogo(const QByteArray& bytes) {
    QImage imagem;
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
    DecodificarLogo(bytes);
    return bytes;
}

namespace {

QString escolherArquivoNaTela(QWidget* pai) {
    QFileDialog dialogo(pai);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(QStringLiteral("jpg"));
    dialogo.setNameFilter(QStringLiteral("Arquivos JPG (*.jpg *.JPG)"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

EscolhaArquivoLogo& escolhaArquivoLogo() {
    static EscolhaArquivoLogo escolha = escolherArquivoNaTela;
    return escolha;
}

} // namespace

EscolhaArquivoLogo definirEscolhaArquivoLogo(EscolhaArquivoLogo escolha) {
    EscolhaArquivoLogo anterior = escolhaArquivoLogo();
    escolhaArquivoLogo() = escolha ? std::move(escolha) : EscolhaArquivoLogo(escolherArquivoNaTela);
    return anterior;
}

// ---- The window ----------------------------------------------------------------------------

TFrmEmpresa::TFrmEmpresa(QWidget* parent)
    : TFrmCadastroBasico(parent), uiEmpresa(std::make_unique<Ui::TFrmEmpresa>()) {
    // The form's pages move into the template's page area: the first one fills the
    // template's first tab, the others follow it, and the template's data tab goes away.
    auto* conteudo = new QWidget(this);
    uiEmpresa->setupUi(conteudo);
    QTabWidget* paginas = uiEmpresa->PaginasEmpresa;
    QWidget* dadosBasicos = paginas->widget(0);
    paginas->removeTab(0);
    definirConteudo(AbaDadosBasicos, dadosBasicos);
    dadosBasicos->show(); // a page taken out of a tab widget stays hidden
    PageControl1->setTabText(kAbaPesquisa, QStringLiteral("Dados Básicos"));
    PageControl1->removeTab(kAbaCadastro);
    TabSheet1->hide();
    incorporarAbas(paginas);
    delete conteudo;
    resize(604, 435);
    setSizeGripEnabled(true);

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
    mostrar(LerEmpresa(DmDados->QryDados, &m_lida));
}

void TFrmEmpresa::btnGravarClick() {
    DadosEmpresa dados = coletar();
    ConferirEmpresa(dados);
    // The key is kept as the Pix directory writes it (bare digits, lower case, +55...), the form
    // the slips' codes carry, and the field shows it so.
    const std::optional<ChavePix> chave = ConferirChavePix(dados.dscChvPix);
    dados.dscChvPix = chave ? chave->chave : QString();
    uiEmpresa->edtChavePix->setText(dados.dscChvPix);
    try {
        GravarEmpresa(DmDados->QryDados, dados, &m_lida);
    } catch (const ErroRegistroAlterado& erro) {
        const QString pergunta =
            erro.mensagem() + QStringLiteral("\rDeseja carregar os dados da empresa como estão "
                                             "agora? (o que foi digitado aqui será descartado)");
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
    mostrarLogo(d.foto);
    u.edtVlrDsc->definirValor(d.vlrDsc);
    u.cbbTipDsc->definirTexto(d.tipDsc);
    u.edtVlrMul->definirValor(d.vlrMul);
    u.cbbTipMul->definirTexto(d.tipMul);
    u.edtVlrJur->definirValor(d.vlrJur);
    u.cbbTipJur->definirTexto(d.tipJur);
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
    d.vlrDsc = u.edtVlrDsc->valor();
    d.tipDsc = u.cbbTipDsc->texto();
    d.vlrMul = u.edtVlrMul->valor();
    d.tipMul = u.cbbTipMul->texto();
    d.vlrJur = u.edtVlrJur->valor();
    d.tipJur = u.cbbTipJur->texto();
    d.dscLocPagto = u.edtLocalPagto->text();
    d.dscChvPix = u.edtChavePix->text();
    return d;
}

// A stored logo that cannot be decoded is kept as it is (a save writes it back unchanged):
// the operator sees the empty-image text and can still replace or remove it.
void TFrmEmpresa::mostrarLogo(const QByteArray& bytes) {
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
    DmDados->BuscarEndereco(u.edtCep->texto());
    if (!DmDados->FEndereco.isEmpty()) {
        u.edtEndereco->setText(DmDados->FEndereco);
        u.edtBairro->setText(DmDados->FBairro);
        u.edtCidade->setText(DmDados->FCidade);
        u.edtEstado->definirTexto(DmDados->FUF);
        DmDados->LimpaEndereco();
    } else {
        u.edtEndereco->clear();
        u.edtBairro->clear();
        u.edtCidade->clear();
        u.edtEstado->limparSelecao();
        u.edtEndereco->setFocus();
    }
}

void TFrmEmpresa::cxButton2Click() {
    const QString arquivo = escolhaArquivoLogo()(this);
    if (arquivo.isEmpty())
        return;
    mostrarLogo(LerArquivoLogo(arquivo));
}

void TFrmEmpresa::cxButton3Click() {
    mostrarLogo({});
}

bool TFrmEmpresa::edtVlrDscKeyDown(QObject* campo, const QKeyEvent& tecla) {
    if (tecla.key() != Qt::Key_Escape)
        return false;
    static_cast<TEditMoeda*>(campo)->limpar();
    return true;
}

bool TFrmEmpresa::cbbTipDscKeyDown(QObject* lista, const QKeyEvent& tecla) {
    if (tecla.key() != Qt::Key_Escape)
        return false;
    static_cast<TComboFixo*>(lista)->limparSelecao();
    return true;
}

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
