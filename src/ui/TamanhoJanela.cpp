#include "TamanhoJanela.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWidget>

QString semAtalho(QString texto) {
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

namespace {

// The width the widget needs to show its text whole; 0 when it has nothing to say.
int larguraNecessaria(const QWidget& w) {
    if (const auto* rotulo = qobject_cast<const QLabel*>(&w))
        return rotulo->wordWrap() || rotulo->text().isEmpty() ? 0 : rotulo->sizeHint().width();
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
        return w.sizeHint().width();
    if (const auto* botao = qobject_cast<const QAbstractButton*>(&w)) {
        if (botao->text().isEmpty())
            return 0;
        int icone = 0;
        const auto* ferramenta = qobject_cast<const QToolButton*>(botao);
        if (!botao->icon().isNull() &&
            (!ferramenta || ferramenta->toolButtonStyle() == Qt::ToolButtonTextBesideIcon))
            icone = botao->iconSize().width() + 4;
        return botao->fontMetrics().horizontalAdvance(semAtalho(botao->text())) + icone + 12;
    }
    return w.minimumSizeHint().width();
}

// A size set in the form (the size the window was drawn with) that is too small for the
// widget's text, or for what its layout holds, becomes as large as they need. True when a
// size changed.
bool alargarParaOsTextos(QWidget& janela) {
    bool mudou = false;
    // The innermost first: a panel's need includes what its widgets came to need.
    const QList<QWidget*> widgets = janela.findChildren<QWidget*>();
    for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
        QWidget* w = *it;
        if (w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (QLayout* layout = w->layout())
            layout->activate();
        const QSize precisa(larguraNecessaria(*w), w->layout() ? w->minimumSizeHint().height() : 0);
        // A maximum below the need rises to it; so does a minimum the form set.
        const QSize maximo = w->maximumSize().expandedTo(precisa);
        QSize minimo = w->minimumSize();
        if (minimo.width() > 0)
            minimo.setWidth(std::max(minimo.width(), precisa.width()));
        if (minimo.height() > 0)
            minimo.setHeight(std::max(minimo.height(), precisa.height()));
        if (maximo != w->maximumSize() || minimo != w->minimumSize()) {
            w->setMaximumSize(maximo);
            w->setMinimumSize(minimo);
            mudou = true;
        }
    }
    return mudou;
}

} // namespace

void crescerComOConteudo(QWidget& janela) {
    QLayout* layout = janela.layout();
    if (!layout)
        return;
    const bool fixa = janela.minimumSize() == janela.maximumSize();
    // A panel that grew may make the one holding it grow: until nothing changes.
    for (int volta = 0; volta < 5 && alargarParaOsTextos(janela); ++volta) {
    }
    layout->activate();
    const QSize minimo = janela.minimumSize().expandedTo(layout->totalMinimumSize());
    janela.setMinimumSize(minimo);
    if (fixa)
        janela.setMaximumSize(minimo);
    janela.resize(janela.size().expandedTo(minimo));
}

int larguraParaTexto(const QLineEdit& campo, const QString& amostra) {
    // As QLineEdit lays out its text: two pixels of margin at each side, its text margins, and
    // the room of each action button (an icon of the small size, 6 px around it, a quarter of
    // the icon between buttons).
    const QMargins margens = campo.textMargins();
    int largura = campo.fontMetrics().horizontalAdvance(amostra) + 2 * 2 + margens.left() +
                  margens.right() + 1;
    const int icone = campo.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &campo);
    for (const QAction* acao : campo.actions())
        if (acao->isVisible())
            largura += icone + 6 + icone / 4;
    QStyleOptionFrame opcao;
    opcao.initFrom(&campo);
    opcao.lineWidth = campo.hasFrame()
                          ? campo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, &campo)
                          : 0;
    opcao.state |= QStyle::State_Sunken;
    return campo.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &opcao,
                           QSize(largura, campo.fontMetrics().height()), &campo)
        .width();
}

int larguraParaTexto(const QComboBox& lista, const QString& amostra) {
    QStyleOptionComboBox opcao;
    opcao.initFrom(&lista);
    opcao.editable = lista.isEditable();
    opcao.frame = lista.hasFrame();
    // The edit area as the style places it in a list of some width: what is left is the arrow
    // and the frame.
    const QSize teste(400, lista.fontMetrics().height() + 8);
    opcao.rect = QRect(QPoint(), teste);
    const QRect campo = lista.style()->subControlRect(QStyle::CC_ComboBox, &opcao,
                                                      QStyle::SC_ComboBoxEditField, &lista);
    return teste.width() - campo.width() + lista.fontMetrics().horizontalAdvance(amostra) + 4;
}

int larguraParaTitulo(const QHeaderView& cabecalho, int secao) {
    const QString titulo = cabecalho.model()
                               ? cabecalho.model()->headerData(secao, Qt::Horizontal).toString()
                               : QString();
    const int margem = cabecalho.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecalho);
    return cabecalho.fontMetrics().horizontalAdvance(titulo) + 2 * margem + 2;
}

int larguraParaCelula(const QAbstractItemView& grade, const QString& texto) {
    if (texto.isEmpty())
        return 0;
    // An item's text keeps this margin on each side (the style's focus frame plus one pixel).
    const int margem =
        grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1;
    return grade.fontMetrics().horizontalAdvance(texto) + 2 * margem + 2;
}
