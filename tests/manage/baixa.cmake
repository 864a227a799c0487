# Write-off figures, the recording of payments and the other status changes, and the write-off
# dialog.
tolvaro_add_test(NAME test_calculo_baixa SOURCES test_calculo_baixa.cpp
  LIBS tolvaro_manage tolvaro_testmain)
tolvaro_add_test(NAME test_movimento_carne SOURCES test_movimento_carne.cpp
  LIBS tolvaro_manage tolvaro_testsupport tolvaro_testmain_gui)
tolvaro_add_test(NAME test_baixa_janela SOURCES test_baixa_janela.cpp
  LIBS tolvaro_manage tolvaro_testsupport_ui tolvaro_testmain_gui)
# Two desks on one database through the private Firebird server of the test run.
tolvaro_add_test(NAME test_baixa_servidor SERVIDOR SOURCES test_baixa_servidor.cpp
  LIBS tolvaro_manage tolvaro_testsupport tolvaro_testmain_gui)
