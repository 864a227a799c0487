# Register window template with the lookup tables and users registers built on it
# (included from this folder's CMakeLists.txt).
tolvaro_add_test(NAME test_cadastro_modelo
  SOURCES test_tabelas_basicas.cpp test_cadastro_usuario.cpp
  LIBS tolvaro_registers tolvaro_testsupport_ui tolvaro_testmain_gui)
