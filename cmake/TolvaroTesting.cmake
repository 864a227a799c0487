find_package(GTest REQUIRED)
include(GoogleTest)

# Details of the private Firebird server of the test run (scripts/servidor-firebird-teste).
set(TOLVARO_SERVIDOR_TESTE_INFO ${CMAKE_BINARY_DIR}/servidor-firebird-teste.info)

# tolvaro_add_test(NAME name [SERVIDOR] SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; each TEST becomes its own CTest case. SERVIDOR: its cases use the
# private Firebird server (BancoTeste(AcessoBanco::Servidor), servidorTeste()), which CTest
# then starts before them and stops after them.
function(tolvaro_add_test)
  cmake_parse_arguments(T "SERVIDOR" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  set(propriedades)
  if(T_SERVIDOR)
    set(propriedades FIXTURES_REQUIRED ServidorFirebird)
  endif()
  gtest_discover_tests(${T_NAME}
    # A test that waits on a dialog nobody answers fails instead of holding up the run.
    # One value per property: a list here would be split into several arguments by the
    # discovery script and the properties after it (the timeout, the fixture) would be lost.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 ${propriedades}
    DISCOVERY_TIMEOUT 60)
endfunction()
