# The printed carnê and the cover sheet, read back from their PDFs.
tolvaro_add_test(NAME test_impressao_carne
  SOURCES test_impressao_carne.cpp test_capa.cpp
  LIBS tolvaro_carne tolvaro_print tolvaro_testsupport_ui tolvaro_testsupport_pdf tolvaro_testmain_gui
    Qt6::Svg)
