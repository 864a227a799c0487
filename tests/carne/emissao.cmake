# Carnê types, the type search and issuing a carnê.
tolvaro_add_test(NAME test_emissao_regras SOURCES test_emissao_regras.cpp
  LIBS tolvaro_carne tolvaro_testsupport tolvaro_testmain_gui)
tolvaro_add_test(NAME test_tipo_carne SOURCES test_tipo_carne.cpp
  LIBS tolvaro_carne tolvaro_testsupport_ui tolvaro_testmain_gui)
tolvaro_add_test(NAME test_emissao_janela SOURCES test_emissao_janela.cpp
  LIBS tolvaro_carne tolvaro_testsupport_ui tolvaro_testmain_gui)
