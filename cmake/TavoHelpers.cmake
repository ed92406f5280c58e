# Warnings for every target of the project.
function(tavo_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wformat=2)
  if(TAVO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A library of the project: tavo_library(name SOURCES ... DEPS ...)
function(tavo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tavo_warnings(${name})
endfunction()

# Tests never see the machine's own runtime, home, data, state and
# configuration folders. Each test program makes private ones before its main
# (tests/support/hermetic_environment.cpp, added by tavo_test and
# tavo_test_program); the tests that run a script get the folders below.
set(TAVO_TEST_ENVIRONMENT_DIR ${CMAKE_BINARY_DIR}/test-environment)
foreach(folder runtime home home/.local/share home/.local/state home/.config home/.cache system-data
               system-config)
  file(MAKE_DIRECTORY ${TAVO_TEST_ENVIRONMENT_DIR}/${folder})
endforeach()
file(CHMOD ${TAVO_TEST_ENVIRONMENT_DIR}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The environment of the tests that run a script: tavo_script_test_environment(test ...)
function(tavo_script_test_environment)
  set(dir ${TAVO_TEST_ENVIRONMENT_DIR})
  foreach(test ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "XDG_RUNTIME_DIR=set:${dir}/runtime" "HOME=set:${dir}/home"
      "XDG_DATA_HOME=set:${dir}/home/.local/share" "XDG_STATE_HOME=set:${dir}/home/.local/state"
      "XDG_CONFIG_HOME=set:${dir}/home/.config" "XDG_CACHE_HOME=set:${dir}/home/.cache"
      "XDG_DATA_DIRS=set:${dir}/system-data" "XDG_CONFIG_DIRS=set:${dir}/system-config"
      "TAVO_DATA_DIR=unset:" "TAVO_SIMULATED_WIRE=unset:" "TAVO_AUDIO=set:none" "TAVO_INTERFACE=set:none")
  endforeach()
endfunction()

# A test program of its own making (not through tavo_test): its private folders.
function(tavo_test_program name)
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/hermetic_environment.cpp)
endfunction()

# One GoogleTest binary from the given sources: tavo_test(name SOURCES ... DEPS ...)
function(tavo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  tavo_test_program(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  tavo_warnings(${name})
  include(GoogleTest)
  # Tests are listed when ctest runs, in its environment, not after each link.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 120 ENVIRONMENT "TAVO_AUDIO=none;QT_QPA_PLATFORM=offscreen")
endfunction()

# One Google Benchmark binary: tavo_bench(name SOURCES ... DEPS ...)
function(tavo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  tavo_warnings(${name})
endfunction()

# One libFuzzer target: tavo_fuzz(name SOURCES ... DEPS ...). Its seed corpus
# is fuzz/corpus/<name>/.
function(tavo_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  tavo_warnings(${name})
endfunction()
