/*
 * Checks executarProtegido and Mensagens().pergunta against RoteiroMensagens, which keeps the
 * texts they produce. executarProtegido runs a handler and returns true when nothing is thrown; if
 * an ErroAplicacao or std::exception escapes, it records that error's text and returns false.
 * pergunta takes queued answers in order, then the default answer.
 */
#include "Erro.h"
#include "MensagensRoteirizadas.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(Mensagens, ProtectedHandlersShowTheirErrorAndStop) {
    RoteiroMensagens roteiro;
    QWidget janela;
    bool continuou = false;
    EXPECT_FALSE(executarProtegido(&janela, [&] {
        throw ErroAplicacao(QStringLiteral("Informe o Campo Nome"));
        continuou = true;
    }));
    // The assignment after the throw must never run, so false here shows the handler stopped at
    // the error.
    EXPECT_FALSE(continuou);
    EXPECT_EQ(roteiro->erros(), QStringList{QStringLiteral("Informe o Campo Nome")});

    EXPECT_FALSE(executarProtegido(&janela, [] { throw std::runtime_error("falhou"); }));
    EXPECT_EQ(roteiro->ultima(), QStringLiteral("falhou"));
    EXPECT_TRUE(executarProtegido(&janela, [] {}));
}

TEST(Mensagens, ScriptedAnswersComeInOrder) {
    RoteiroMensagens roteiro;
    roteiro->responder(false);
    roteiro->responder(true);
    EXPECT_FALSE(Mensagens().pergunta(nullptr, QStringLiteral("a?")));
    EXPECT_TRUE(Mensagens().pergunta(nullptr, QStringLiteral("b?")));
    roteiro->respostaPadrao(false);
    EXPECT_FALSE(Mensagens().pergunta(nullptr, QStringLiteral("c?")));
    EXPECT_EQ(roteiro->textos(),
              (QStringList{QStringLiteral("a?"), QStringLiteral("b?"), QStringLiteral("c?")}));
}
