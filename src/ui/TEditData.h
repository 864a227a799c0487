#pragma once

#include "CampoCadastro.h"

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// Date edit that may be empty. The date is typed as dd/mm/yyyy (the slashes are already in
// place) or picked from the calendar behind the button at the right (also F4 or Alt+Down).
// Empty means no date (NULL in the database).
//
// A date that does not exist is refused while it is typed: a day above 31, a month above 12
// or a complete date such as 31/02/2021 does not go in. A date left half typed goes back to
// the last valid value when the focus leaves; incompleta() tells a window about one that is
// still half typed while the focus is in it.
class TEditData : public QLineEdit, public CampoCadastro {
    Q_OBJECT
public:
    explicit TEditData(QWidget* parent = nullptr);

    // The date shown; invalid when the field is empty or half typed.
    QDate data() const;
    // An invalid date empties the field.
    void definirData(const QDate& data);
    void limpar() { definirData(QDate()); }
    bool vazio() const { return !data().isValid(); }
    // Some digit typed but not yet a whole date.
    bool incompleta() const;
    // "dd/MM/yyyy", or "" when there is no date.
    QString texto() const;

    QVariant valorCampo() const override;
    void carregarCampo(const QVariant& valor) override;
    void limparCampo() override { limpar(); }
    bool campoVazio() const override { return vazio(); }

    void abrirCalendario();
    QCalendarWidget* calendario() const { return m_calendario; }

signals:
    void dataAlterada();

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QDate m_ultimaValida;
    QCalendarWidget* m_calendario = nullptr;
};
