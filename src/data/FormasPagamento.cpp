/*
 * Holds the payment forms as one list, built on the first call and shared by every caller.
 */
#include "FormasPagamento.h"

// A static local, so the reference stays valid for the program's life. The text is stored in
// tituloreceber.forma, so renaming an entry leaves stored rows with the old text.
const QStringList& FormasPagamento() {
    static const QStringList formas{QStringLiteral("DINHEIRO"),
                                    QStringLiteral("CHEQUE"),
                                    QStringLiteral("CARTÃO DE DÉBITO"),
                                    QStringLiteral("CARTÃO DE CRÉDITO"),
                                    QStringLiteral("DEPÓSITO"),
                                    QStringLiteral("TRANSFERÊNCIA ONLINE"),
                                    QStringLiteral("VOUCHER"),
                                    QStringLiteral("BOLETO BANCÁRIO"),
                                    QStringLiteral("CARNÊ"),
                                    QStringLiteral("PAYPAL"),
                                    QStringLiteral("PAGSEGURO"),
                                    QStringLiteral("PICPAY")};
    return formas;
}
