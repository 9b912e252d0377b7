add_library(orvan_qt_deps INTERFACE)
target_link_libraries(orvan_qt_deps INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport
  PkgConfig::SODIUM PkgConfig::XLSXWRITER PkgConfig::SQLITE3)
if(TARGET Qt6::TextToSpeech)
  target_link_libraries(orvan_qt_deps INTERFACE Qt6::TextToSpeech)
  target_compile_definitions(orvan_qt_deps INTERFACE ORVAN_HAVE_TTS=1)
endif()
target_compile_definitions(orvan_qt_deps INTERFACE ORVAN_VERSION="${PROJECT_VERSION}")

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

# orvan_subsystem(name folder): a subsystem folder as two static libraries,
# split by file name.  Files whose name starts with "frm" and files whose base
# name ends in "Widget" (with the Designer files) form `name`, the forms
# library; every other file forms `name_rules`, the rules library, which needs
# no widget.  orvan_check_rules() fails the build when a rules file includes a
# widget header.
function(orvan_subsystem name folder)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h
       ${CMAKE_SOURCE_DIR}/${folder}/*.ui)
  set(rules)
  set(forms)
  foreach(f ${all})
    get_filename_component(fn ${f} NAME)
    get_filename_component(base ${f} NAME_WLE)
    if(fn MATCHES "^frm" OR base MATCHES "Widget$" OR fn MATCHES "\\.ui$")
      list(APPEND forms ${f})
    else()
      list(APPEND rules ${f})
    endif()
  endforeach()
  foreach(kind rules forms)
    if(NOT ${kind})
      set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_${kind}.cpp)
      file(WRITE ${stub} "namespace { [[maybe_unused]] int ${name}_${kind}_empty = 0; }\n")
      set(${kind} ${stub})
    endif()
  endforeach()
  add_library(${name}_rules STATIC ${rules})
  target_include_directories(${name}_rules PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name}_rules PUBLIC orvan_qt_deps)
  add_library(${name} STATIC ${forms})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC orvan_qt_deps ${name}_rules)
  set_property(GLOBAL APPEND PROPERTY ORVAN_RULES_SOURCES ${rules})
  set_property(GLOBAL APPEND PROPERTY ORVAN_RULES_LIBRARIES ${name}_rules)
endfunction()

# The include check of every rules library, run before any of them builds.
function(orvan_check_rules)
  get_property(srcs GLOBAL PROPERTY ORVAN_RULES_SOURCES)
  get_property(libs GLOBAL PROPERTY ORVAN_RULES_LIBRARIES)
  list(FILTER srcs EXCLUDE REGEX "/stubs/")
  get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  get_target_property(sql_dirs Qt6::Sql INTERFACE_INCLUDE_DIRECTORIES)
  list(APPEND qt_dirs ${sql_dirs})
  list(REMOVE_DUPLICATES qt_dirs)
  set(list_file ${CMAKE_BINARY_DIR}/orvan_rules_sources.txt)
  string(REPLACE ";" "\n" text "${srcs}")
  file(WRITE ${list_file} "${text}\n")
  set(qt_file ${CMAKE_BINARY_DIR}/orvan_rules_qt_dirs.txt)
  string(REPLACE ";" "\n" text "${qt_dirs}")
  file(WRITE ${qt_file} "${text}\n")
  set(stamp ${CMAKE_BINARY_DIR}/orvan_rules_check.stamp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -DQT_DIRS_FILE=${qt_file}
            -DLIST_FILE=${list_file} -P ${CMAKE_SOURCE_DIR}/cmake/CheckRulesIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${srcs} ${headers} ${CMAKE_SOURCE_DIR}/cmake/CheckRulesIncludes.cmake
    COMMENT "Checking that the rules libraries include no widget header"
    VERBATIM)
  add_custom_target(orvan_rules_check DEPENDS ${stamp})
  foreach(lib ${libs})
    add_dependencies(${lib} orvan_rules_check)
  endforeach()
  set(ORVAN_QT_DIRS_FILE ${qt_file} PARENT_SCOPE)
endfunction()

# The layer check (cmake/CheckLayers.cmake) of the subsystem folders, lowest
# first: at configure time, and again before any subsystem library builds
# whenever a source changed.
function(orvan_check_layers)
  set(SOURCE_DIR ${CMAKE_SOURCE_DIR}/src)
  set(LAYERS "${ARGN}")
  include(${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
  string(REPLACE ";" "|" layers "${ARGN}")
  set(srcs)
  foreach(folder ${ARGN})
    file(GLOB f CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND srcs ${f})
  endforeach()
  set(stamp ${CMAKE_BINARY_DIR}/orvan_layers_check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -DLAYERS=${layers}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${srcs} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that no subsystem folder includes one above it"
    VERBATIM)
  add_custom_target(orvan_layers_check DEPENDS ${stamp})
  foreach(folder ${ARGN})
    string(REPLACE "/" "_" lib "orvan_${folder}")
    add_dependencies(${lib}_rules orvan_layers_check)
    add_dependencies(${lib} orvan_layers_check)
  endforeach()
  set(ORVAN_LAYERS_ARG "${layers}" PARENT_SCOPE)
endfunction()

# orvan_test_compile(target): test code is compiled without optimisation, which
# halves the time to compile it; the code under test keeps its optimisation (it
# lives in the libraries).
function(orvan_test_compile target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# orvan_test_printers(target): every file of the target sees how GoogleTest
# prints Qt's strings (tests/support/QtPrinters.h).  A binary holds one printer
# of a type, taken from whichever file the linker keeps: had a file left the
# header out, a failure of any file could print a string as its bytes.
function(orvan_test_printers target)
  target_compile_options(${target} PRIVATE "SHELL:-include \"${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h\"")
endfunction()

# orvan_test(name folder... [LIBS lib...]): one GoogleTest binary of the test
# files in the folders, run under CTest, linked with LIBS (default: the whole
# program).  Discovery runs the binary at build time on the offscreen platform.
# A test of both backends is named as GoogleTest names it, its backend last
# ("Db/Suite.Test/Sqlite"), so `ctest -R '/Sqlite$'` picks one backend.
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
  orvan_test_compile(${name})
  orvan_test_printers(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
)
endfunction()
