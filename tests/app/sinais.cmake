# Ending by a signal, on real processes: the program itself, and the program's main() with an
# operator that brings it into a given state first (CenarioSinais.cpp).
add_executable(tolvaro_cenario_sinais ${PROJECT_SOURCE_DIR}/src/main.cpp CenarioSinais.cpp)
target_link_libraries(tolvaro_cenario_sinais PRIVATE tolvaro_app tolvaro_registers tolvaro_carne
  tolvaro_testsupport_ui)
tolvaro_add_test(NAME test_sinais_processo SOURCES test_sinais_processo.cpp
  LIBS tolvaro_testsupport tolvaro_testmain)
add_dependencies(test_sinais_processo tolvaro tolvaro_cenario_sinais)
target_compile_definitions(test_sinais_processo PRIVATE
  TOLVARO_PROGRAMA="$<TARGET_FILE:tolvaro>"
  TOLVARO_CENARIO_SINAIS="$<TARGET_FILE:tolvaro_cenario_sinais>")
