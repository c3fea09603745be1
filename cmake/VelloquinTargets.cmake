# Shared target helpers: every folder is one static library whose sources are the
# folder's .cpp files; the folder's *_test.cpp files form one GoogleTest program.

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(VELLOQUIN_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()

# The test framework and the JSON library are the heaviest headers of a test file; each
# test program parses them once, precompiled.
function(velloquin_test_headers target)
  target_precompile_headers(${target} PRIVATE <gmock/gmock.h> <gtest/gtest.h> <nlohmann/json.hpp>)
endfunction()

# folder_library(<target> [RECURSE] [DEPS <public>…] [PRIVATE_DEPS <private>…]
#                   [TEST_DEPS <test-only>…] [TEST_ENV <NAME=VALUE>…] [EXCLUDE <file>…])
# Sources: *.cpp of this folder (and its subfolders with RECURSE), without *_test.cpp,
# main.cpp and the EXCLUDE file names (those belong to an executable of the folder).
# Tests: the *_test.cpp files, linked with gmock_main.
function(folder_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;TEST_ENV;EXCLUDE" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_RECURSE)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  else()
    file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  set(sources "")
  set(tests "")
  foreach(f IN LISTS all)
    get_filename_component(base ${f} NAME)
    if(base MATCHES "_test\\.cpp$")
      if(NOT base IN_LIST ARG_EXCLUDE)
        list(APPEND tests ${f})
      endif()
    elseif(NOT base STREQUAL "main.cpp" AND NOT base IN_LIST ARG_EXCLUDE)
      list(APPEND sources ${f})
    endif()
  endforeach()

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} project_warnings)

  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS}
      GTest::gmock_main Threads::Threads project_warnings)
    velloquin_test_headers(${name}_tests)
    set(props "")
    if(ARG_TEST_ENV)
      set(props PROPERTIES ENVIRONMENT "${ARG_TEST_ENV}")
    endif()
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${dir} ${props})
  endif()
endfunction()

# velloquin_benchmark(<target> SOURCES <file>… DEPS <lib>…): a Google Benchmark
# program; built only when asked for by name (and the library is installed), never
# part of the test run.
function(velloquin_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark project_warnings)
endfunction()

# cxx_string_literal(<out> <value>): <value> as a C++ string literal.
function(cxx_string_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()
