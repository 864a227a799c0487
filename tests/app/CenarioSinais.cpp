// Linked with the program's own main() into tolvaro_cenario_sinais: the program exactly as it
// starts and ends, plus an operator that brings it into the state named by TOLVARO_CENARIO and
// then prints "pronto" on standard output, so that a test can signal it there.
//
//   login       the login dialog is up
//   mensagem    a wrong password was tried: the error box is up over the login
//   principal   logged in, the main window is idle
//   edicao      the clients register is open with a new, unsaved name typed in
//   gravacao    a carnê of 9 999 instalments is being saved
#include "ApoioJanelas.h"
#include "Mensagens.h"
#include "TFrmCadastroPessoas.h"
#include "TFrmCadastroTitulosReceber.h"
#include "TFrmLogin.h"
#include "TFrmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

void avisarPronto() {
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
}

// The real message boxes, except that the question before saving a carnê is answered Yes at
// once, right after saying "pronto": the save that follows is what gets the signal.
class MensagensDaGravacao : public ServicoMensagens {
public:
    explicit MensagensDaGravacao(std::unique_ptr<ServicoMensagens> real)
        : m_real(std::move(real)) {}
    bool pergunta(QWidget* pai, const QString& texto) override {
        if (texto.startsWith(QStringLiteral("Confirma a geração"))) {
            avisarPronto();
            return true;
        }
        return m_real->pergunta(pai, texto);
    }
    void informacao(QWidget* pai, const QString& texto) override { m_real->informacao(pai, texto); }
    void erro(QWidget* pai, const QString& texto) override { m_real->erro(pai, texto); }

private:
    std::unique_ptr<ServicoMensagens> m_real;
};

template <class T> T* janelaAtiva() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

TFrmPrincipal* principal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TFrmPrincipal*>(w))
            return p;
    return nullptr;
}

class Operador : public QObject {
public:
    explicit Operador(QByteArray cenario) : m_cenario(std::move(cenario)) {
        connect(&m_relogio, &QTimer::timeout, this, &Operador::passo);
        m_relogio.start(20);
    }

private:
    // Each step looks at what is on screen and does the next thing; queued, so a modal run
    // that an action starts does not hold up the watch.
    void passo() {
        if (m_fim)
            return;
        if (auto* login = janelaAtiva<TFrmLogin>()) {
            if (m_cenario == "login")
                return terminar();
            if (m_tentouLogin)
                return;
            m_tentouLogin = true;
            controle<QLineEdit>(*login, "edtLogin")->setText(QStringLiteral("ADMIN"));
            controle<QLineEdit>(*login, "edtSenha")
                ->setText(m_cenario == "mensagem" ? QStringLiteral("ERRADA")
                                                  : QStringLiteral("SENHA"));
            QMetaObject::invokeMethod(controle<QPushButton>(*login, "btnEntrar"),
                                      &QPushButton::click, Qt::QueuedConnection);
            return;
        }
        if (m_cenario == "mensagem" && janelaAtiva<QMessageBox>())
            return terminar();
        TFrmPrincipal* p = principal();
        if (!p || !p->isVisible() || p->usuarioConectado().isEmpty())
            return;
        if (!QApplication::activeModalWidget()) {
            if (m_cenario == "principal")
                return terminar();
            if (m_abriu)
                return;
            m_abriu = true;
            const char* acao = m_cenario == "gravacao" ? "EmitirCarns1" : "CadastrodeClientes1";
            QMetaObject::invokeMethod(p->findChild<QAction*>(QLatin1String(acao)),
                                      &QAction::trigger, Qt::QueuedConnection);
            return;
        }
        if (auto* pessoas = janelaAtiva<TFrmCadastroPessoas>(); pessoas && m_cenario == "edicao") {
            clicar(*pessoas, "btnNovo");
            digitar(controle(*pessoas, "edtNome"), QStringLiteral("CLIENTE NÃO GRAVADO"));
            return terminar();
        }
        if (auto* emissao = janelaAtiva<TFrmCadastroTitulosReceber>()) {
            m_fim = true;
            definirServicoMensagens(
                std::make_unique<MensagensDaGravacao>(definirServicoMensagens(nullptr)));
            clicar(*emissao, "btnNovo");
            const std::pair<const char*, const char*> campos[] = {
                {"edtCodigoPessoa", "1"}, {"edtCodigoTipCarne", "1"},   {"edtValor", "99990"},
                {"edtQtdePar", "9999"},   {"edtDatPriVct", "10012030"},
            };
            for (const auto& [nome, texto] : campos) {
                digitar(controle(*emissao, nome), QString::fromLatin1(texto));
                sairComTab(controle(*emissao, nome));
            }
            clicar(*emissao, "btnGravar");
        }
    }

    void terminar() {
        m_fim = true;
        avisarPronto();
    }

    QByteArray m_cenario;
    QTimer m_relogio;
    bool m_tentouLogin = false;
    bool m_abriu = false;
    bool m_fim = false;
};

void instalarOperador() {
    // main() first makes a QCoreApplication for the command-line modes; the operator belongs
    // to the graphical one.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    const QByteArray cenario = qgetenv("TOLVARO_CENARIO");
    if (!app || cenario.isEmpty())
        return;
    new Operador(cenario);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instalarOperador)
