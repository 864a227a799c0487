#pragma once

#include "CampoCadastro.h"

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// Date edit that may be empty. The date is typed as dd/mm/yyyy (the slashes are already in
// place) or picked from the calendar behind the button at the right (also F4 or Alt+Down).
// Empty means no date (NULL in the database).
//
// What the field shows is what it holds: a date half typed ("15/02/    ") or one that does not
// exist ("31/02/2026") stays as typed and is no date. Leaving such a field says so and keeps the
// focus in it, and a save refuses it (problemaEntrada(), see conferirCampos), so it never turns
// into another date, no date or the date it held before. A date picked in the calendar counts
// as typed by the operator: it emits textEdited(), as typing does.
class TEditData : public QLineEdit, public CampoCadastro {
    Q_OBJECT
public:
    explicit TEditData(QWidget* parent = nullptr);

    // The date shown; invalid when the field is empty, half typed or shows no real date.
    QDate data() const;
    // An invalid date empties the field.
    void definirData(const QDate& data);
    void limpar() { definirData(QDate()); }
    // Nothing typed: no date.
    bool vazio() const;
    // Something typed that is not a date: half typed, or a day that does not exist.
    bool incompleta() const;
    // "dd/MM/yyyy", or "" when there is no date.
    QString texto() const;

    QVariant valorCampo() const override;
    void carregarCampo(const QVariant& valor) override;
    void limparCampo() override { limpar(); }
    bool campoVazio() const override { return vazio(); }
    QString problemaEntrada() const override;

    // Wide enough for a whole date beside the calendar button, whatever the desktop's font.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    void abrirCalendario();
    QCalendarWidget* calendario() const { return m_calendario; }

signals:
    void dataAlterada();

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void escolherNoCalendario(const QDate& data);

    QCalendarWidget* m_calendario = nullptr;
};
