// main() of the shell's tests: the program's own application object and start-up settings
// (title, pt_BR translations and locale), offscreen unless told otherwise.
#include "AplicacaoTolvaro.h"
#include "Inicializacao.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoTolvaro aplicacao(argc, argv);
    prepararAplicacao(aplicacao);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
