# The carnê manager window.
tolvaro_add_test(NAME test_gerencia_janela SOURCES test_gerencia_janela.cpp
  LIBS tolvaro_manage tolvaro_registers tolvaro_util tolvaro_testsupport_ui tolvaro_testmain_gui)
