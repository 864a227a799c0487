# Databases written by the older program (CHAR columns, Windows code-page text): login, the
# clients register and issuing on them.
tolvaro_add_test(NAME test_banco_legado SOURCES test_banco_legado.cpp
  LIBS tolvaro_app tolvaro_registers tolvaro_carne tolvaro_testsupport_ui tolvaro_testmain_gui)
