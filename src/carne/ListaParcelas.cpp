/*
 * Keeps the generated instalments as a three-column table model and shows them in a grid whose
 * amount and due-date cells can be edited in place. The view reads text through data(). A double
 * click, F2 or a key press opens the delegate's editor. The editor is loaded from the raw EditRole
 * value, and on commit it writes back through setData, which refuses invalid values. A half-typed
 * editor writes nothing, and its problem is reported later through the event queue. concluirEdicao
 * lets a caller push an open editor's value into the list before reading parcelas().
 */
#include "ListaParcelas.h"

#include "TamanhoJanela.h"

#include "FormatoNumero.h"
#include "Mensagens.h"
#include "TEditData.h"
#include "TEditNumerico.h"

#include <QHeaderView>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The cell editor's name in messages: "Vencimento da Parcela 2/3".
QString nomeCelula(const QModelIndex& indice) {
    // Takes the caption from the model's header and the label from the same row's label column, so
    // the name follows whatever the model reports for that cell.
    const QString coluna =
        indice.model()->headerData(indice.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    const QString parcela =
        indice.sibling(indice.row(), TListaParcelas::ColNumPar).data(Qt::DisplayRole).toString();
    return coluna + QStringLiteral(" da Parcela ") + parcela;
}

} // namespace

TListaParcelas::TListaParcelas(QObject* parent) : QAbstractTableModel(parent) {}

void TListaParcelas::definir(const QList<ParcelaGerada>& parcelas) {
    // The reset brackets make attached views drop their rows, selection and open editor and
    // re-read everything; without them a view would keep the old row count.
    beginResetModel();
    m_parcelas = parcelas;
    endResetModel();
}

void TListaParcelas::limpar() {
    // Goes through definir so the same reset signals fire; the grid then paints its empty-list
    // caption.
    definir({});
}

int TListaParcelas::rowCount(const QModelIndex& pai) const {
    // The table is flat: only the invalid root has rows, so a valid parent gets zero.
    return pai.isValid() ? 0 : int(m_parcelas.size());
}

int TListaParcelas::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : QuantidadeColunas;
}

QVariant TListaParcelas::data(const QModelIndex& indice, int papel) const {
    // Rows past the end of the list yield an empty QVariant instead of indexing out of range.
    if (!indice.isValid() || indice.row() >= m_parcelas.size())
        return {};
    const ParcelaGerada& p = m_parcelas[indice.row()];
    // Alignment is answered before the role filter below: the label is left-aligned, and the
    // amount and date are right-aligned.
    if (papel == Qt::TextAlignmentRole)
        return indice.column() == ColNumPar ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    // DisplayRole gives formatted text; EditRole gives the raw double or QDate, which
    // setEditorData loads, so editors never parse formatted text.
    const bool exibir = papel == Qt::DisplayRole;
    switch (indice.column()) {
    case ColNumPar:
        return p.num_par;
    case ColVlrPar:
        return exibir ? QVariant(formatarNumero(FormatoMoeda, p.vlr_par)) : QVariant(p.vlr_par);
    case ColDatVct:
        // Shown as day/month/four-digit year.
        return exibir ? QVariant(p.dat_vct.toString(kFormatoData)) : QVariant(p.dat_vct);
    default:
        return {};
    }
}

QVariant TListaParcelas::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case ColNumPar:
        return QStringLiteral("Parcela");
    case ColVlrPar:
        return QStringLiteral("Valor");
    case ColDatVct:
        return QStringLiteral("Vencimento");
    default:
        return {};
    }
}

Qt::ItemFlags TListaParcelas::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the amount and due date become editable; setData also refuses the label column, so it
    // stays read-only either way.
    if (indice.column() == ColVlrPar || indice.column() == ColDatVct)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TListaParcelas::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    // Only EditRole writes for an existing row are taken; anything else returns false with the
    // list untouched.
    if (!indice.isValid() || papel != Qt::EditRole || indice.row() >= m_parcelas.size())
        return false;
    ParcelaGerada& p = m_parcelas[indice.row()];
    if (indice.column() == ColVlrPar) {
        bool ok = false;
        const double v = valor.toDouble(&ok);
        // The ok flag rejects values that are not numbers, and isfinite also rejects infinity and
        // NaN, which the conversion would let through.
        if (!ok || !std::isfinite(v))
            return false;
        p.vlr_par = v;
    } else if (indice.column() == ColDatVct) {
        const QDate d =
            valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
        if (!d.isValid())
            return false;
        p.dat_vct = d;
    } else {
        return false;
    }
    // Only the edited cell is reported, for both roles, so views repaint just that cell.
    emit dataChanged(indice, indice, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QWidget* DelegadoParcelas::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                        const QModelIndex& indice) const {
    // The amount and due-date columns get the project's editors, named for lookup and
    // accessibility; any other column falls back to the default editor.
    if (indice.column() == TListaParcelas::ColVlrPar) {
        auto* editor = new TEditMoeda(pai);
        editor->setFormatoExibicao(FormatoMoeda);
        editor->setObjectName(QStringLiteral("edtGradeValor"));
        editor->setAccessibleName(nomeCelula(indice));
        return editor;
    }
    if (indice.column() == TListaParcelas::ColDatVct) {
        auto* editor = new TEditData(pai);
        editor->setObjectName(QStringLiteral("edtGradeVencimento"));
        editor->setAccessibleName(nomeCelula(indice));
        return editor;
    }
    return QStyledItemDelegate::createEditor(pai, opcao, indice);
}

void DelegadoParcelas::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    const QVariant valor = indice.data(Qt::EditRole);
    if (auto* moeda = qobject_cast<TEditMoeda*>(editor))
        moeda->definirValor(valor.toDouble());
    else if (auto* data = qobject_cast<TEditData*>(editor))
        data->definirData(valor.toDate());
    else
        QStyledItemDelegate::setEditorData(editor, indice);
}

void DelegadoParcelas::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                    const QModelIndex& indice) const {
    // An editor that is not a CampoCadastro counts as having no problem.
    const auto* campo = dynamic_cast<const CampoCadastro*>(editor);
    if (const QString problema = campo ? campo->problemaEntrada() : QString();
        !problema.isEmpty()) {
        // The cell was left half typed: the instalment keeps what it had, and the operator is
        // told once the editor is gone.
        const QString mantido = QStringLiteral("\rA parcela continua com ") +
                                indice.data(Qt::DisplayRole).toString() + QLatin1Char('.');
        // The delegate is the context object and the window is held by QPointer, so the queued
        // message is dropped if either is destroyed before it runs.
        QMetaObject::invokeMethod(
            const_cast<DelegadoParcelas*>(this),
            [janela = QPointer<QWidget>(editor->window()), texto = problema + mantido] {
                if (janela)
                    Mensagens().erro(janela, texto);
            },
            Qt::QueuedConnection);
        return;
    }
    if (auto* moeda = qobject_cast<TEditMoeda*>(editor)) {
        // An emptied amount is not taken for 0: the instalment keeps its amount.
        if (!moeda->vazio())
            modelo->setData(indice, moeda->valor());
    } else if (auto* data = qobject_cast<TEditData*>(editor)) {
        // The date is passed as it stands; setData refuses an invalid one, and the old due date
        // stays.
        modelo->setData(indice, data->data());
    } else {
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }
}

GradeParcelas::GradeParcelas(QWidget* parent) : QTableView(parent) {
    // The delegate is parented to the grid, so it lives as long as the view.
    setItemDelegate(new DelegadoParcelas(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing into a focused amount or date cell open its editor directly.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
}

void GradeParcelas::setModel(QAbstractItemModel* modelo) {
    QTableView::setModel(modelo);
    // The widths drawn are the least: the captions always show whole.
    const std::pair<int, int> larguras[] = {{TListaParcelas::ColNumPar, 50},
                                            {TListaParcelas::ColVlrPar, 88},
                                            {TListaParcelas::ColDatVct, 91}};
    // Each column gets the larger of its drawn width and the width its caption needs; if the
    // Vencimento caption needed 100, the date column would get 100 instead of 91.
    for (const auto& [coluna, largura] : larguras)
        setColumnWidth(coluna, std::max(largura, larguraParaTitulo(*horizontalHeader(), coluna)));
}

void GradeParcelas::concluirEdicao() {
    // Does nothing unless an editor is open.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // commitData runs the delegate's setModelData, including its refusal of half-typed input,
        // before closeEditor removes the editor; NoHint opens no further editor.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GradeParcelas::paintEvent(QPaintEvent* e) {
    // The grid is painted first; the caption is drawn over it only when there is no model or no
    // rows.
    QTableView::paintEvent(e);
    if (model() && model()->rowCount() > 0)
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    // Horizontally centred, 8 pixels below the viewport's top, in the palette's placeholder
    // colour.
    p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Sem dados para Exibir"));
}
