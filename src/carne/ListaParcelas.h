#pragma once

#include "GeracaoParcelas.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

// The instalment list of a carnê being issued (QryTitulos): kept in memory in the order the
// instalments were generated, shown by the instalment grid and read by the save. The grid
// shows the label, the amount and the due date; the operator may overwrite the amount and the
// due date of single instalments, never the label. The issue date and the number k stay with
// each record without a column of their own.
class TListaParcelas : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColNumPar = 0, ColVlrPar = 1, ColDatVct = 2, QuantidadeColunas = 3 };

    explicit TListaParcelas(QObject* parent = nullptr);

    // Replaces every record.
    void definir(const QList<ParcelaGerada>& parcelas);
    void limpar();
    const QList<ParcelaGerada>& parcelas() const { return m_parcelas; }
    int recordCount() const { return int(m_parcelas.size()); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // An amount must be a finite number and a due date a valid date; anything else is refused
    // and the record keeps its value (an instalment without a due date could never be
    // collected).
    bool setData(const QModelIndex& indice, const QVariant& valor,
                 int papel = Qt::EditRole) override;

private:
    QList<ParcelaGerada> m_parcelas;
};

// Editors of the instalment grid: an amount edit for the value and a date edit for the due date.
class DelegadoParcelas : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;
};

// The instalment grid: the three columns of the list at their widths, the label column
// read-only, "Sem dados para Exibir" over an empty list. An amount or a due date is edited in
// place (typing or F2 opens the cell's editor).
class GradeParcelas : public QTableView {
    Q_OBJECT
public:
    explicit GradeParcelas(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* modelo) override;
    // Takes the value of a cell still being edited into the list, so that a save started
    // while the editor is open stores what the operator sees.
    void concluirEdicao();

protected:
    void paintEvent(QPaintEvent* e) override;
};
