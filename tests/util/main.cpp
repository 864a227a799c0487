#include <gtest/gtest.h>

// No QCoreApplication: these helpers must work without one (the settings path then falls back to
// the current folder).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
