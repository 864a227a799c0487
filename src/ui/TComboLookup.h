#pragma once

#include "CampoCadastro.h"
#include "TComboFixo.h"

#include <QList>
#include <QString>

class TQuery;
class ModeloItensLookup;

// Where a lookup list takes its entries from and how one entry is found again by code.
struct DefinicaoLookup {
    QString sqlLista;        // rows in list order
    QString colunaCodigo;    // e.g. "cod_tab"
    QString colunaDescricao; // e.g. "dsc_tab"
    QString sqlPorCodigo;    // one row by ":<colunaCodigo>"
    QString sqlAssinatura;   // changes whenever a row of the list is added, changed or removed
    int digitos = 4;         // zero padding of the code in the entry text
};

// Values of one lookup type of TABELA ("CARGOS", "TIPO DE PESSOA", ...), ordered by
// description; 4-digit codes.
DefinicaoLookup lookupTabela(const QString& nomTab);
// Banks ordered by description; 3-digit codes.
DefinicaoLookup lookupBancos();

// Drop-down list of lookup values. Each entry reads StrPadLeft(code, 4 or 3, "0") + " - " +
// description and carries its code, so the code is read back from the entry itself (codes
// wider than the padding, 10000 and more, read back right). No selection means no code.
// Filling keeps the selected code when it is still in the list.
class TComboLookup : public TComboSelecao, public CampoCadastro {
    Q_OBJECT
    Q_PROPERTY(int digitos READ digitos WRITE setDigitos)
public:
    explicit TComboLookup(QWidget* parent = nullptr);

    int digitos() const { return m_definicao.digitos; }
    void setDigitos(int digitos) { m_definicao.digitos = digitos; }
    void definirLookup(const DefinicaoLookup& definicao) { m_definicao = definicao; }
    const DefinicaoLookup& lookup() const { return m_definicao; }

    // Entry text for a code and a description.
    QString textoEntrada(qint64 codigo, const QString& descricao) const;

    // Replaces the entries (code, description) in the given order.
    void preencher(const QList<QPair<qint64, QString>>& itens);
    // Clears the list and fills it from the definition's list query, run on `q`.
    void preencherDoBanco(TQuery& q);
    // Fills it as preencherDoBanco() the first time, and again only when the rows changed since
    // (their count and the newest record version, read through the index of the list).
    void preencherSeMudou(TQuery& q);
    // The rule for showing a stored code: read its row with the definition's by-code query
    // on `q`; when a row comes back select the entry whose text is built from it (no
    // selection if there is none); a null code or one with no row leaves no selection.
    void selecionarDoBanco(TQuery& q, const QVariant& codigo);

    // Code of the selected entry; 0 with no selection.
    qint64 codigo() const;
    bool selecionarCodigo(qint64 codigo);
    bool selecionarTexto(const QString& texto);

    // The code as a statement parameter: NULL with no selection.
    QVariant valorCampo() const override;
    // Selects by code, without reading the database.
    void carregarCampo(const QVariant& valor) override;
    void limparCampo() override { setCurrentIndex(-1); }
    bool campoVazio() const override { return !temSelecao(); }

protected:
    // A code and a description of 20 wide letters: the list's width does not follow its
    // entries (thousands of them, read once the window shows), so it stays as the window opens.
    QString amostraLargura() const override;

private:
    ModeloItensLookup* m_modelo;
    DefinicaoLookup m_definicao;
    QString m_assinatura; // of the rows it was last filled from; empty: never filled
};
