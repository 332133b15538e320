# Warnings, sanitizers and the small helpers every folder uses to declare
# its tests, benchmarks and fuzz targets.

add_compile_options(-Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 at -O3 reports string concatenations in the standard library as
  # overlapping copies, wrongly.
  add_compile_options(-Wno-restrict)
endif()
if(KORVO_WERROR)
  add_compile_options(-Werror)
endif()

if(KORVO_SANITIZE OR KORVO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KORVO_FUZZ)
  # Every library carries the fuzzer's coverage, so that it sees the code
  # under test; only the drivers link its main (korvo_fuzz below).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# korvo_test(NAME SOURCES files... LIBS libs... [SERIAL])
# One GoogleTest executable; every case is registered with ctest by name.
# SERIAL marks tests that use the fixed server port, so ctest never runs
# two of them at once.
function(korvo_test name)
  cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(props ENVIRONMENT "KORVO_BIN=${CMAKE_BINARY_DIR}/bin")
  if(T_SERIAL)
    list(APPEND props RESOURCE_LOCK korvo_port TIMEOUT 600)
  else()
    list(APPEND props TIMEOUT 300)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# korvo_bench(NAME SOURCES files... LIBS libs...): built by default, never run by ctest.
function(korvo_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# korvo_fuzz(NAME SOURCES files... LIBS libs...): a libFuzzer driver.
function(korvo_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
endfunction()

# korvo_layer_folders(): adds this folder's subfolders in the order of
# KORVO_LAYERS (without the client's when KORVO_CLIENT is off). A subfolder
# named after no layer stops the configuration, so none is left out quietly.
function(korvo_layer_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt AND NOT child IN_LIST KORVO_LAYERS)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${child} is not in KORVO_LAYERS")
    endif()
  endforeach()
  foreach(layer IN LISTS KORVO_LAYERS)
    if(layer IN_LIST KORVO_CLIENT_LAYERS AND NOT KORVO_CLIENT)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/CMakeLists.txt)
      add_subdirectory(${layer})
    endif()
  endforeach()
endfunction()
