# Every window with the desktop's font on the usual screen sizes: texts whole, fields wide enough
# for what they show, nothing on top of anything else. The same suite runs once per screen size
# (the offscreen platform's screen is set by a configuration file).
add_executable(test_layout_janelas main_app.cpp test_layout_janelas.cpp)
target_link_libraries(test_layout_janelas PRIVATE tolvaro_app tolvaro_testsupport_ui Qt6::Test
  tolvaro_registers tolvaro_carne tolvaro_manage tolvaro_reports tolvaro_print GTest::gtest GTest::gmock)
foreach(tela 1366x768 1920x1080)
  string(REPLACE "x" ";" medidas ${tela})
  list(GET medidas 0 largura)
  list(GET medidas 1 altura)
  set(configuracao ${CMAKE_CURRENT_BINARY_DIR}/tela-${tela}.json)
  file(WRITE ${configuracao} "{\"screens\": [{\"name\": \"tela\", \"x\": 0, \"y\": 0, \"width\": ${largura}, \"height\": ${altura}, \"logicalDpi\": 96}]}\n")
  gtest_discover_tests(test_layout_janelas TEST_SUFFIX .${tela}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${configuracao}" TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endforeach()
