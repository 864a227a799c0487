#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A framed group of mutually exclusive options laid out in columns; itemIndex() is the
// chosen option (-1 for none). Read-only groups show their option but ignore the operator.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList itens READ itens WRITE setItens)
    Q_PROPERTY(int colunas READ colunas WRITE setColunas)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(bool somenteLeitura READ somenteLeitura WRITE setSomenteLeitura)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList itens() const { return m_itens; }
    void setItens(const QStringList& itens);
    int colunas() const { return m_colunas; }
    void setColunas(int colunas);
    int itemIndex() const;
    void setItemIndex(int indice);
    bool somenteLeitura() const { return m_somenteLeitura; }
    void setSomenteLeitura(bool sim);

    // The option button of index i (tests click it).
    QAbstractButton* botao(int i) const;

signals:
    void itemIndexChanged(int indice);

private:
    void montar();

    QStringList m_itens;
    int m_colunas = 1;
    bool m_somenteLeitura = false;
    QButtonGroup* m_grupo;
};
