tolvaro_add_test(NAME test_impressao_carne
  SOURCES
    test_impressao_carne.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../print/LeituraPdf.h
    ${CMAKE_CURRENT_LIST_DIR}/../print/LeituraPdf.cpp
  LIBS tolvaro_carne tolvaro_testsupport tolvaro_testmain_gui Qt6::Svg)
target_include_directories(test_impressao_carne PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../print)
