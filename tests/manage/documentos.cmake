# The receipt, the carnê reprint and the contract sheet: pages and PDFs read back, and the
# manager's buttons through the preview.
tolvaro_add_test(NAME test_documentos_carne SOURCES test_documentos_carne.cpp
  LIBS tolvaro_manage tolvaro_carne tolvaro_print tolvaro_util tolvaro_testsupport_ui
    tolvaro_testsupport_pdf tolvaro_testmain_gui)
