# Clients register: the rules without a window, and the window with its phone and web tabs.
tolvaro_add_test(NAME test_regras_pessoa SOURCES test_regras_pessoa.cpp
  LIBS tolvaro_registers tolvaro_testmain)
tolvaro_add_test(NAME test_cadastro_pessoas SOURCES test_cadastro_pessoas.cpp
  LIBS tolvaro_registers tolvaro_testsupport_ui tolvaro_testmain_gui)
