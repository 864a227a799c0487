# Client search dialog and company settings window (included from this folder's CMakeLists.txt).
tolvaro_add_test(NAME test_pesquisa_pessoas SOURCES test_pesquisa_pessoas.cpp
  LIBS tolvaro_registers tolvaro_testsupport_ui tolvaro_testmain_gui)
tolvaro_add_test(NAME test_empresa SOURCES test_empresa.cpp
  LIBS tolvaro_registers tolvaro_testsupport_ui tolvaro_testmain_gui)
