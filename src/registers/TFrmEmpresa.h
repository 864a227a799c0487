#pragma once

#include "Empresa.h"
#include "TFrmCadastroBasico.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace Ui {
class TFrmEmpresa;
}
class QKeyEvent;

// The checks of a save, in order (the Pix key last, checked as its kind requires); raises
// ErroAplicacao with the first one's message.
void ConferirEmpresa(const DadosEmpresa& dados);

// The logo is kept as the JPEG file's own bytes; raises ErroAplicacao when `bytes` are not a
// JPEG image.
QImage DecodificarLogo(const QByteArray& bytes);
// Reads a picture file for the logo; raises ErroAplicacao when it cannot be read or is not a
// JPEG image.
QByteArray LerArquivoLogo(const QString& caminho);

// Company settings: the identification, address, logo and charging rules of the single row
// of empresa. It borrows the register window's layout and tool bar but not its list: the
// tabs are "Dados Básicos", "Logomarca" and "Dados da Cobrança", and the tool bar offers only
// Gravar (always enabled) and Sair: the template's single-record mode.
//
// The registration type, company name, document number and payment place are shown
// read-only and written back as loaded.
class TFrmEmpresa : public TFrmCadastroBasico {
    Q_OBJECT
public:
    explicit TFrmEmpresa(QWidget* parent = nullptr);
    ~TFrmEmpresa() override;

    static QString textoSemImagem() { return QStringLiteral("Apenas Imagem no Formato JPG"); }

    void FormShow() override;
    void btnGravarClick() override;

    // The logo bytes the next save writes (empty: none).
    const QByteArray& logo() const { return m_foto; }

private:
    void FormCreate();
    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    // Escape clears a value field or a type list; true when the key was used.
    bool edtVlrDscKeyDown(QObject* campo, const QKeyEvent& tecla);
    bool cbbTipDscKeyDown(QObject* lista, const QKeyEvent& tecla);

    void mostrar(const DadosEmpresa& dados);
    DadosEmpresa coletar() const;
    void mostrarLogo(const QByteArray& bytes);

    bool eventFilter(QObject* alvo, QEvent* evento) override;

    std::unique_ptr<Ui::TFrmEmpresa> uiEmpresa;
    QByteArray m_foto;
    // The company row as this window read it.
    LinhaLida m_lida;
};
