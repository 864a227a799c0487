# Client spreadsheet export (included from this folder's CMakeLists.txt).
tolvaro_add_test(NAME test_exportacao SOURCES test_exportacao.cpp LIBS tolvaro_registers tolvaro_testsupport_ui tolvaro_testmain_gui)
