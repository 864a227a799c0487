// Every window as the operator sees it on a Linux desktop: the desktop's own font (not the
// 8-point font the window sizes were drawn for) on the screen the suite is started with
// (layout.cmake runs it at 1366 × 768 and at 1920 × 1080). Each tab of each window is shown with
// a typical record open, and nothing may be cut or hidden: no caption wider than its label,
// button or check box, no grid header wider than its column, no field too narrow for what it
// shows, no widget on top of a sibling or sticking out of its parent, no window larger than the
// screen, and no window changing width when a record opens.
#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "ConferenciaCampos.h"
#include "MensagensRoteirizadas.h"
#include "TFrmBaixaTitulo.h"
#include "TFrmCadastroPessoas.h"
#include "TFrmCadastroTipoCarne.h"
#include "TFrmCadastroTitulosReceber.h"
#include "TFrmCadastroUsuario.h"
#include "TFrmConfiguracaoInicial.h"
#include "TFrmEmpresa.h"
#include "TFrmGerenciaCarne.h"
#include "TFrmLogin.h"
#include "TFrmPesquisaPessoas.h"
#include "TFrmPesquisaTipoCarne.h"
#include "TFrmPreview.h"
#include "TFrmPrincipal.h"
#include "TFrmRelatorioContasReceber.h"
#include "TFrmTabelasBasicas.h"
#include "TamanhoJanela.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Builds a name for failure messages: the widget's object name, or its class name when it has
// none, prefixed by the nearest named ancestor unless that ancestor is the window. For example, an
// unnamed QLabel inside a group named "grpEndereco" becomes "grpEndereco/QLabel", and a named
// widget placed right in the window keeps just its own name.
QString nome(const QWidget* w) {
    const QString proprio = w->objectName().isEmpty()
                                ? QString::fromLatin1(w->metaObject()->className())
                                : w->objectName();
    const QWidget* pai = w->parentWidget();
    while (pai && pai->objectName().isEmpty())
        pai = pai->parentWidget();
    return pai && !pai->isWindow() ? pai->objectName() + QLatin1Char('/') + proprio : proprio;
}

// Widgets laid out by the windows themselves (not the inner parts of Qt's composite widgets).
bool nosso(const QWidget* w) {
    // Windows, unnamed widgets and Qt's internal "qt_" children are left out, so the checks below
    // apply only to what the windows lay out themselves.
    return !w->isWindow() && !w->objectName().isEmpty() &&
           !w->objectName().startsWith(QLatin1String("qt_"));
}

// Checks one window in one state; m_onde says where (window, screen, tab), prefixes every failure,
// and is the only state kept. Failures go through ADD_FAILURE, so every problem in the window is
// reported, not just the first.
class Conferencia {
public:
    explicit Conferencia(QString onde) : m_onde(std::move(onde)) {}

    // Checks the size against the screen's available geometry (the screen less panels), then
    // overlaps, then each visible widget by its first matching type in the chain.
    void janela(QWidget& janela) {
        const QRect tela = janela.screen()->availableGeometry();
        if (janela.frameGeometry().width() > tela.width() ||
            janela.frameGeometry().height() > tela.height())
            falha(janela, QStringLiteral("janela %1x%2 maior que a tela %3x%4")
                              .arg(janela.frameGeometry().width())
                              .arg(janela.frameGeometry().height())
                              .arg(tela.width())
                              .arg(tela.height()));
        sobreposicoes(janela);
        for (QWidget* w : janela.findChildren<QWidget*>()) {
            // Hidden widgets and those belonging to another window, such as dialogs parented here,
            // are skipped.
            if (!w->isVisible() || w->window() != &janela)
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                rotulo(l);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                botao(b);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                combo(c);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                edicao(e);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                grupo(g);
            else if (auto* h = qobject_cast<QHeaderView*>(w))
                cabecalho(h);
            else if (auto* v = qobject_cast<QTableView*>(w))
                celulas(v);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                abas(t);
        }
    }

private:
    void falha(const QWidget& w, const QString& problema) {
        ADD_FAILURE() << m_onde.toStdString() << ": " << nome(&w).toStdString() << ": "
                      << problema.toStdString();
    }
    // Fails only when more is needed than is available; equal widths pass.
    void largura(const QWidget& w, const QString& texto, int precisa, int tem) {
        if (precisa > tem)
            falha(
                w,
                QStringLiteral("\"%1\" precisa de %2 px, tem %3").arg(texto).arg(precisa).arg(tem));
    }

    void rotulo(QLabel* l) {
        // Empty labels and labels that stretch their contents are not measured.
        if (l->text().isEmpty() || l->hasScaledContents())
            return;
        if (l->wordWrap()) { // its lines, as wrapped at its width, all show
            // heightForWidth gives the height the wrapped text needs at the label's current width.
            if (l->heightForWidth(l->width()) > l->height())
                falha(*l, QStringLiteral("\"%1\" em %2 px de largura precisa de %3 px de altura, "
                                         "tem %4")
                              .arg(l->text())
                              .arg(l->width())
                              .arg(l->heightForWidth(l->width()))
                              .arg(l->height()));
            return;
        }
        // sizeHint includes the label's margins and indent, not just the bare text.
        const QSize precisa = l->sizeHint();
        largura(*l, l->text(), precisa.width(), l->width());
        if (precisa.height() > l->height())
            falha(*l, QStringLiteral("\"%1\" precisa de %2 px de altura, tem %3")
                          .arg(l->text())
                          .arg(precisa.height())
                          .arg(l->height()));
    }

    void botao(QAbstractButton* b) {
        // Buttons without text and buttons left out by nosso, such as Qt's inner buttons, are
        // skipped.
        if (b->text().isEmpty() || !nosso(b))
            return;
        const QFontMetrics fm(b->font());
        const QString texto = semAtalho(b->text());
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            // For check boxes and radio buttons, sizeHint already counts the indicator and its
            // spacing.
            largura(*b, texto, b->sizeHint().width(), b->width());
            return;
        }
        int icone = 0;
        if (!b->icon().isNull()) {
            const auto* t = qobject_cast<QToolButton*>(b);
            // An icon beside the text takes its width plus 4 px; a tool button with text under its
            // icon must instead be tall enough for the icon, a text line and 4 px.
            if (!t || t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                icone = b->iconSize().width() + 4;
            else if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon &&
                     b->iconSize().height() + fm.height() + 4 > b->height())
                falha(*b, QStringLiteral("\"%1\" e a figura não cabem na altura %2")
                              .arg(texto)
                              .arg(b->height()));
        }
        // Text, icon and 8 px of padding; for example 60 px of text beside a 16 px icon needs 60 +
        // 20 + 8 = 88 px.
        largura(*b, texto, fm.horizontalAdvance(texto) + icone + 8, b->width());
        if (fm.height() + 4 > b->height())
            falha(*b, QStringLiteral("\"%1\" não cabe na altura %2").arg(texto).arg(b->height()));
    }

    void combo(QComboBox* c) {
        if (!nosso(c) || c->currentText().isEmpty())
            return;
        // The style option is filled from the combo so subControlRect returns the text area alone,
        // without the arrow and frame.
        QStyleOptionComboBox opcao;
        opcao.initFrom(c);
        opcao.editable = c->isEditable();
        opcao.frame = c->hasFrame();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opcao,
                                                       QStyle::SC_ComboBoxEditField, c);
        // The current text plus 4 px of slack must fit that text area.
        largura(*c, c->currentText(), c->fontMetrics().horizontalAdvance(c->currentText()) + 4,
                campo.width());
    }

    void edicao(QLineEdit* e) {
        if (!nosso(e) || e->echoMode() != QLineEdit::Normal)
            return;
        // An empty field is measured by its placeholder, so an unfilled field must still show its
        // hint whole.
        const QString texto = e->displayText().isEmpty() ? e->placeholderText() : e->displayText();
        if (texto.isEmpty())
            return;
        const int moldura =
            e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        // The room for text is the width less the frame on both sides, 2 px of padding on each
        // side and the text margins; a 100 px field with a 2 px frame and no margins has 100 − 4 −
        // 4 = 92 px.
        int livre =
            e->width() - 2 * moldura - 2 * 2 - e->textMargins().left() - e->textMargins().right();
        // The buttons inside the field (the date's calendar) take their room from the text.
        const int icone = e->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, e);
        for (const QToolButton* botao : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (botao->isVisible())
                livre -= botao->width() + icone / 4;
        largura(*e, texto, e->fontMetrics().horizontalAdvance(texto), livre);
    }

    void grupo(QGroupBox* g) {
        if (g->title().isEmpty())
            return;
        const QString titulo = semAtalho(g->title());
        // The title plus 16 px for the frame around it must fit the group's width.
        largura(*g, titulo, QFontMetrics(g->font()).horizontalAdvance(titulo) + 16, g->width());
    }

    void cabecalho(QHeaderView* h) {
        if (h->orientation() != Qt::Horizontal || !h->model())
            return;
        // The header margin is counted on both sides of each caption.
        const int margem = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const QFontMetrics fm(h->font());
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i))
                continue;
            const QString texto = h->model()->headerData(i, Qt::Horizontal).toString();
            // Hidden sections are skipped; each visible caption must fit its own section's width.
            largura(*h, texto, fm.horizontalAdvance(texto) + 2 * margem, h->sectionSize(i));
        }
    }

    // Values of a fixed form (amounts, dates, statuses, instalment labels) show whole in the
    // rows on screen; free texts such as names may be elided, as in any list.
    void celulas(QTableView* v) {
        // Anchored, so a whole cell must match: amounts with or without "R$" such as "R$ 1.028,80"
        // or "12.345,60", dates like "10/01/2027", instalments like "01/12" (an optional "D" and
        // minus allowed), and the four status words. A name such as "JOSÉ DA SILVA" does not match
        // and is allowed to be elided.
        static const QRegularExpression formaFixa(QStringLiteral(
            "^(-?R\\$ ?-?[\\d.]+,\\d\\d|[\\d.]+,\\d\\d|\\d\\d/\\d\\d/\\d{4}|D?-?\\d+/\\d+|"
            "EM ABERTO|QUITADO|CANCELADO|PAGO)$"));
        const QAbstractItemModel* modelo = v->model();
        if (!modelo)
            return;
        // The focus frame margin plus 1 px is counted on each side of the text.
        const int margem = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        // Only the first 30 rows are measured.
        const int linhas = std::min(modelo->rowCount(), 30);
        for (int linha = 0; linha < linhas; ++linha) {
            for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
                // Cells spanning several columns are skipped, since one column's width is not
                // their width.
                if (v->isColumnHidden(coluna) || v->columnSpan(linha, coluna) > 1)
                    continue;
                const QString texto = modelo->index(linha, coluna).data().toString();
                if (!formaFixa.match(texto).hasMatch())
                    continue;
                largura(*v, texto, v->fontMetrics().horizontalAdvance(texto) + 2 * margem,
                        v->columnWidth(coluna));
            }
        }
    }

    void abas(QTabBar* t) {
        if (t->count() == 0)
            return;
        // right() is the last pixel inside the rect, so the last tab must end before the bar's
        // width or part of it is cut off.
        const int fim = t->tabRect(t->count() - 1).right();
        if (fim >= t->width())
            falha(*t,
                  QStringLiteral("as abas vão até %1 px, a barra tem %2").arg(fim).arg(t->width()));
        const QFontMetrics fm(t->font());
        for (int i = 0; i < t->count(); ++i)
            largura(*t, t->tabText(i), fm.horizontalAdvance(semAtalho(t->tabText(i))),
                    t->tabRect(i).width());
    }

    // Siblings laid out by the window never cover each other and stay inside their parent.
    void sobreposicoes(QWidget& janela) {
        // The window itself and all its descendants are each checked as a parent of their own
        // children.
        QList<QWidget*> pais{&janela};
        pais += janela.findChildren<QWidget*>();
        for (QWidget* pai : std::as_const(pais)) {
            if (!pai->isVisible() || pai->window() != &janela)
                continue;
            QList<QWidget*> filhos;
            for (QObject* o : pai->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                if (w && w->isVisible() && nosso(w))
                    filhos << w;
            }
            // Children inside a scroll area's viewport may extend past it, since they scroll into
            // view, so only overlaps are checked there.
            const bool rolavel = pai->objectName() == QLatin1String("qt_scrollarea_viewport");
            for (int i = 0; i < filhos.size(); ++i) {
                if (!rolavel && !pai->rect().contains(filhos[i]->geometry()))
                    falha(*filhos[i], QStringLiteral("sai de %1 (%2 em %3x%4)")
                                          .arg(nome(pai))
                                          .arg(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(filhos[i]->x())
                                                   .arg(filhos[i]->y())
                                                   .arg(filhos[i]->width())
                                                   .arg(filhos[i]->height()))
                                          .arg(pai->width())
                                          .arg(pai->height()));
                // Each pair is compared once; QRect::intersects is false for rectangles that only
                // touch at an edge, so adjacent widgets pass.
                for (int j = i + 1; j < filhos.size(); ++j)
                    if (filhos[i]->geometry().intersects(filhos[j]->geometry()))
                        falha(*filhos[i], QStringLiteral("sobre %1").arg(nome(filhos[j])));
            }
        }
    }

    QString m_onde;
};

// Checks the window on each of its enabled tabs, then goes back to the first tab of each.
void conferirAbas(QWidget& janela, const QString& onde) {
    // The window is checked as it currently is, then once more for each enabled tab of each tab
    // widget, with the tab's text added to the place name; disabled tabs are skipped.
    Conferencia(onde).janela(janela);
    for (QTabWidget* abas : janela.findChildren<QTabWidget*>()) {
        for (int i = 0; i < abas->count(); ++i) {
            if (!abas->isTabEnabled(i))
                continue;
            trazerParaFrente(abas->widget(i));
            processar();
            Conferencia(onde + QStringLiteral(", aba ") + abas->tabText(i)).janela(janela);
        }
    }
}

class LayoutJanelas : public ::testing::Test {
protected:
    // The font in use is kept so TearDownTestSuite can restore it after every test of the suite
    // has run.
    static void SetUpTestSuite() {
        s_fonteAnterior = new QFont(QApplication::font());
        // The usual desktop font of a Linux desktop (DejaVu Sans is what "Sans Serif" is here).
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 10));
    }
    static void TearDownTestSuite() {
        QApplication::setFont(*s_fonteAnterior);
        delete s_fonteAnterior;
    }

    // Rows with long, accented values give each window a typical record to display: a cargo, a
    // block reason, and a client with addresses, a phone and an e-mail.
    void SetUp() override {
        banco.executar("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('CARGOS', 'VENDEDOR')");
        banco.executar(
            "INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('MOTIVO DE BLOQUEIO', 'INADIMPLENTE')");
        banco.executar(
            "UPDATE usuario SET nom_usu = 'ADMINISTRADOR DO SISTEMA', num_cpf = "
            "'111.444.777-35', num_tel = '(19)3232-4545', cod_tab_car = (SELECT MIN(cod_tab) "
            "FROM tabela WHERE nom_tab = 'CARGOS')");
        banco.executar(
            "INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, num_doc, num_rg_ie, cod_tab_atv, "
            "dat_nas_fun, cep, dsc_end, dsc_bai, dsc_cid, dsc_uf, cep_cob, dsc_end_cob, "
            "dsc_bai_cob, dsc_cid_cob, dsc_uf_cob, dat_cad, vlr_lim_cdt, num_cta, num_age, "
            "cod_ban, nom_tit_cta, flg_atv, cod_tab_mot_blq, cod_tab_tip_pes, dsc_obs) VALUES "
            "('J', 'COMERCIAL SANTA LUZIA LTDA', 'MERCADO SANTA LUZIA', '12.345.678/0001-95', "
            "'123.456.789.110', (SELECT MIN(cod_tab) FROM tabela WHERE nom_tab = "
            "'ATIVIDADE/PROFISSÃO'), '1998-05-17', '13.010-100', 'RUA BARÃO DE JAGUARA, 1234', "
            "'CENTRO HISTÓRICO', 'CAMPINAS', 'SP', '13.010-100', 'RUA DAS FLORES, 120', "
            "'CENTRO HISTÓRICO', 'CAMPINAS', 'SP', '2020-01-02', 12345.67, '123456-7', "
            "'1234-5', 1, 'COMERCIAL SANTA LUZIA LTDA', 'S', (SELECT MIN(cod_tab) FROM tabela "
            "WHERE nom_tab = 'MOTIVO DE BLOQUEIO'), (SELECT MIN(cod_tab) FROM tabela WHERE "
            "nom_tab = 'TIPO DE PESSOA'), 'CLIENTE DESDE 2020')");
        // The highest key is the client just inserted.
        cliente = banco.valor("SELECT MAX(cod_pes) FROM pessoa").toInt();
        banco.executar(QStringLiteral("INSERT INTO telefone (num_tel, nom_ctt, cod_pes) VALUES "
                                      "('(19)99876-5432', 'JOSÉ DA SILVA', %1)")
                           .arg(cliente));
        banco.executar(QStringLiteral("INSERT INTO comunicacao (dsc_com, dsc_tip_com, cod_pes) "
                                      "VALUES ('compras@santaluzia.com.br', 'E-MAIL', %1)")
                           .arg(cliente));
        banco.executar("UPDATE empresa SET flg_tip_mat = 'J', num_doc = '12.345.678/0001-95', "
                       "num_ie = '123.456.789.110', num_cep = '13.010-100', email = "
                       "'contato@lojaexemplo.com.br', site = 'www.lojaexemplo.com.br', num_tel = "
                       "'(19)3232-4545', num_cel = '(19)99876-5432', vlr_dsc = 0.5, tip_dsc = "
                       "'R$', vlr_mul = 2, tip_mul = '%', vlr_jur = 0.33, tip_jur = '%'");
        banco.executar("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par, obs, "
                       "dat_pri_vct) VALUES ('MENSALIDADE ESCOLAR', 12345.6, 12, 'PAGÁVEL EM "
                       "QUALQUER BANCO ATÉ O VENCIMENTO', '2027-01-10')");
        tipo = banco.valor("SELECT MAX(cod_tip_car) FROM tipo_carne").toInt();
        banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, "
                                      "dsc_tip_car, vlr_tip_car, qtd_par, dat_prm_vct, vlr_par, "
                                      "status) VALUES (1234, %1, %2, 'MENSALIDADE ESCOLAR', "
                                      "12345.6, 12, '2027-01-10', 1028.8, 'EM ABERTO')")
                           .arg(cliente)
                           .arg(tipo));
        // Twelve instalments of one carnê; %1 is i − 2 and is used for both the due-month offset
        // and num_doc, %2 is i padded to two digits. For i = 1 that is due one month ago, "01/12",
        // num_doc −1; for i = 12, ten months ahead, "12/12", num_doc 10.
        for (int i = 1; i <= 12; ++i)
            banco.executar(QStringLiteral("INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, "
                                          "dat_vct, num_par, status, num_doc) VALUES (1234, "
                                          "1028.8, CURRENT_DATE, DATEADD(%1 MONTH TO "
                                          "CURRENT_DATE), '%2/12', 'EM ABERTO', %1)")
                               .arg(i - 2)
                               .arg(i, 2, 10, QLatin1Char('0')));
        // The lowest title key, used by BaixaDeTitulo.
        titulo = banco.valor("SELECT MIN(cod_tit) FROM tituloreceber").toInt();
    }

    // A register window: its tabs as it opens, then again with the record of `chave` open;
    // opening it does not change the window's width.
    void conferirCadastro(QDialog& janela, const QString& onde, qint64 chave) {
        // Checked first as opened; then, from the first tab, a double click on the row of `chave`
        // must open the record on the second tab without the window changing width.
        mostrar(janela);
        conferirAbas(janela, onde);
        clicarAba(janela, 0);
        const int larguraAntes = janela.width();
        duploCliqueNaLinha(grade(janela), chave);
        // ASSERT_EQ stops this helper, so the width and tab checks are not run against the wrong
        // tab.
        ASSERT_EQ(abaAtual(janela), 1) << onde.toStdString();
        EXPECT_EQ(janela.width(), larguraAntes) << onde.toStdString();
        conferirAbas(janela, onde + QStringLiteral(" com o registro aberto"));
    }

    // Shows the window and checks it as it opens.
    void mostrarEConferir(QWidget& janela, const QString& onde) {
        mostrar(janela);
        Conferencia(onde + tela()).janela(janela);
    }

    QString tela() const {
        // The primary screen's size added to each place name, e.g. " (1366x768)", so a failure
        // says which run it came from.
        const QSize s = QGuiApplication::primaryScreen()->size();
        return QStringLiteral(" (%1x%2)").arg(s.width()).arg(s.height());
    }

    BancoTeste banco;
    RoteiroMensagens mensagens;
    int cliente = 0;
    int tipo = 0;
    int titulo = 0;
    static QFont* s_fonteAnterior;
};

// The static member has its definition outside the class.
QFont* LayoutJanelas::s_fonteAnterior = nullptr;

TEST_F(LayoutJanelas, ATelaEAdoDesktop) {
    // The suite is run once per screen size; the default offscreen screen would test nothing.
    const QSize s = QGuiApplication::primaryScreen()->size();
    // Only the two sizes the suite is run at are accepted.
    EXPECT_TRUE(s == QSize(1366, 768) || s == QSize(1920, 1080)) << s.width() << "x" << s.height();
    // SetUpTestSuite must have put the 10-point desktop font in place.
    EXPECT_GE(QApplication::font().pointSize(), 10);
}

TEST_F(LayoutJanelas, CadastroDeClientes) {
    TFrmCadastroPessoas janela;
    conferirCadastro(janela, QStringLiteral("Clientes") + tela(), cliente);
}

TEST_F(LayoutJanelas, CadastroDeUsuarios) {
    TFrmCadastroUsuario janela;
    // toLongLong matches the qint64 key parameter.
    conferirCadastro(janela, QStringLiteral("Usuários") + tela(),
                     banco.valor("SELECT MIN(cod_usu) FROM usuario").toLongLong());
}

TEST_F(LayoutJanelas, TabelasBasicas) {
    TFrmTabelasBasicas janela;
    conferirCadastro(janela, QStringLiteral("Tabelas") + tela(),
                     banco.valor("SELECT MIN(cod_tab) FROM tabela").toLongLong());
}

TEST_F(LayoutJanelas, TiposDeCarne) {
    TFrmCadastroTipoCarne janela;
    conferirCadastro(janela, QStringLiteral("Tipos de Carnê") + tela(), tipo);
}

TEST_F(LayoutJanelas, EmissaoDeCarne) {
    TFrmCadastroTitulosReceber janela;
    mostrar(janela);
    conferirAbas(janela, QStringLiteral("Emissão") + tela());
    clicarAba(janela, 0);
    const int larguraAntes = janela.width();
    clicar(janela, "btnNovo");
    // Each code is typed and the field is left with Tab, as the operator would do, before the
    // width is compared with the one before.
    digitar(controle(janela, "edtCodigoPessoa"), QString::number(cliente));
    sairComTab(controle(janela, "edtCodigoPessoa"));
    digitar(controle(janela, "edtCodigoTipCarne"), QString::number(tipo));
    sairComTab(controle(janela, "edtCodigoTipCarne"));
    EXPECT_EQ(janela.width(), larguraAntes);
    conferirAbas(janela, QStringLiteral("Emissão com o carnê preenchido") + tela());
    // A carnê already issued, opened from the list.
    clicarAba(janela, 0);
    // 1234 is the carnê inserted in SetUp.
    duploCliqueNaLinha(grade(janela), 1234);
    conferirAbas(janela, QStringLiteral("Emissão com um carnê aberto") + tela());
}

TEST_F(LayoutJanelas, MinhaEmpresa) {
    TFrmEmpresa janela;
    mostrar(janela);
    conferirAbas(janela, QStringLiteral("Empresa") + tela());
}

TEST_F(LayoutJanelas, GerenciarCarnes) {
    TFrmGerenciaCarne janela;
    mostrarEConferir(janela, QStringLiteral("Gerenciar Carnês"));
    const int larguraAntes = janela.width();
    digitar(controle(janela, "edtCodigoPessoa"), QString::number(cliente));
    sairComTab(controle(janela, "edtCodigoPessoa"));
    // The row of carnê 1234 is selected in grdDados.
    clicarLinha(grade(janela, "grdDados"), 1234);
    processar();
    EXPECT_EQ(janela.width(), larguraAntes);
    Conferencia(QStringLiteral("Gerenciar Carnês com um carnê") + tela()).janela(janela);
}

TEST_F(LayoutJanelas, BaixaDeTitulo) {
    TFrmBaixaTitulo janela;
    janela.FEvento = QStringLiteral("MENSALIDADE ESCOLAR");
    janela.FCodTit = titulo; // due a month ago: fine and interest proposed
    mostrarEConferir(janela, QStringLiteral("Baixa"));
}

TEST_F(LayoutJanelas, RelatorioDeContasAReceber) {
    TFrmRelatorioContasReceber janela;
    mostrarEConferir(janela, QStringLiteral("Contas a Receber"));
    const int larguraAntes = janela.width();
    // Report options whose texts could widen the window are chosen before the width is compared.
    escolher(controle<QComboBox>(janela, "cbbTipRel"), QStringLiteral("Recebidos"));
    escolher(controle<QComboBox>(janela, "cbbForma"), QStringLiteral("TRANSFERÊNCIA ONLINE"));
    digitar(controle(janela, "edtCodigoPessoa"), QString::number(cliente));
    sairComTab(controle(janela, "edtCodigoPessoa"));
    EXPECT_EQ(janela.width(), larguraAntes);
    Conferencia(QStringLiteral("Contas a Receber com um cliente") + tela()).janela(janela);
}

TEST_F(LayoutJanelas, Pesquisas) {
    TFrmPesquisaPessoas pessoas;
    mostrarEConferir(pessoas, QStringLiteral("Pesquisa de clientes"));
    // Each window is closed before the next one is shown.
    pessoas.close();
    TFrmPesquisaTipoCarne tipos;
    mostrarEConferir(tipos, QStringLiteral("Pesquisa de tipos"));
}

TEST_F(LayoutJanelas, EntradaEConfiguracaoInicial) {
    TFrmLogin login;
    mostrarEConferir(login, QStringLiteral("Login"));
    login.close();
    // The initial configuration is given a new file path in the test database's folder.
    TFrmConfiguracaoInicial configuracao(banco.pasta() + QStringLiteral("/Nova.fdb"));
    mostrarEConferir(configuracao, QStringLiteral("Configuração inicial"));
}

TEST_F(LayoutJanelas, PrincipalEVisualizacao) {
    TFrmPrincipal principal;
    principal.definirEncerramento([] {});
    {
        // The handler fills in the login and clicks Entrar when a TFrmLogin opens modally during
        // show(); executou() confirms it ran, so the main window is checked after logging in.
        AoAbrirModal<TFrmLogin> entrar([](TFrmLogin* dialogo) {
            controle<QLineEdit>(*dialogo, "edtLogin")->setText(QStringLiteral("ADMIN"));
            controle<QLineEdit>(*dialogo, "edtSenha")->setText(QStringLiteral("SENHA"));
            QTest::mouseClick(controle<QPushButton>(*dialogo, "btnEntrar"), Qt::LeftButton);
        });
        principal.show();
        ASSERT_TRUE(entrar.executou());
    }
    processar();
    Conferencia(QStringLiteral("Principal") + tela()).janela(principal);
    principal.close();

    // The preview is checked with an empty RenderedReport.
    tolvaro::print::TFrmPreview preview{tolvaro::print::RenderedReport{}};
    mostrarEConferir(preview, QStringLiteral("Visualização"));
}

} // namespace
