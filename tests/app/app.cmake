# The application shell: main window, login, schema upgrade at login, backup copy and
# first-run setup, on real widgets and real database files. Its main() uses the program's
# own application object and start-up settings.
tolvaro_add_test(NAME test_app
  SOURCES main_app.cpp BancoAntigo.cpp BancoAntigo.h
          test_atualizacao_esquema.cpp test_login.cpp
          test_principal.cpp test_copia_seguranca.cpp test_primeira_execucao.cpp
          test_calculadora.cpp test_encerramento_sinal.cpp test_dialogo_arquivo.cpp
  LIBS tolvaro_app tolvaro_testsupport_ui Qt6::Test
    # The main window's tests open the company window and look at every window's name.
    tolvaro_registers tolvaro_carne tolvaro_manage tolvaro_print)
