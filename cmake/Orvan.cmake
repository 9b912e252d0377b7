add_library(orvan_qt_deps INTERFACE)
target_link_libraries(orvan_qt_deps INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport
  PkgConfig::SODIUM PkgConfig::XLSXWRITER PkgConfig::SQLITE3)
if(TARGET Qt6::TextToSpeech)
  target_link_libraries(orvan_qt_deps INTERFACE Qt6::TextToSpeech)
  target_compile_definitions(orvan_qt_deps INTERFACE ORVAN_HAVE_TTS=1)
endif()
target_compile_definitions(orvan_qt_deps INTERFACE
  ORVAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORVAN_VERSION="${PROJECT_VERSION}")

# orvan_library(name folder): a static library of the .cpp/.h files directly in
# the folder (sub-folders are libraries of their own).
function(orvan_library name folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h
       ${CMAKE_SOURCE_DIR}/${folder}/*.ui)
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
    file(WRITE ${stub} "namespace { [[maybe_unused]] int ${name}_empty = 0; }\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC orvan_qt_deps)
endfunction()

# orvan_test(name folder... [LIBS lib...]): one GoogleTest binary of the test
# files in the folders, run under CTest, linked with LIBS (default: the whole
# program).  Discovery runs the binary at build time on the offscreen platform.
function(orvan_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  if(NOT T_LIBS)
    set(T_LIBS orvan_all)
  endif()
  set(srcs)
  foreach(folder ${T_UNPARSED_ARGUMENTS})
    file(GLOB f CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND srcs ${f})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE orvan_test_support ${T_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
)
endfunction()
