# Clients register: the rules without a window, and the window with its phone and web tabs.
tolvaro_add_test(NAME test_regras_pessoa SOURCES test_regras_pessoa.cpp
  LIBS tolvaro_registers tolvaro_testmain)
