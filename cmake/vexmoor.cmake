# Shared build helpers: warning flags, module libraries and per-area test executables.

add_library(vexmoor_warnings INTERFACE)
target_compile_options(vexmoor_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VEXMOOR_WARNINGS_AS_ERRORS)
  target_compile_options(vexmoor_warnings INTERFACE -Werror)
endif()

set(VEXMOOR_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(VEXMOOR_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)

# vexmoor_module(NAME DIR [DEPS ...]): a static library from every .cpp below DIR.
function(vexmoor_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${VEXMOOR_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE vexmoor_warnings)
endfunction()

# vexmoor_test(NAME DIR [DEPS ...]): one GoogleTest executable from every .cpp in DIR,
# registered with CTest as one test.
function(vexmoor_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main vexmoor_warnings)
  target_compile_definitions(${name} PRIVATE VEXMOOR_ASSETS_DIR="${VEXMOOR_ASSETS_DIR}"
                                             VEXMOOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# vexmoor_test_opens_system_libraries(NAME): the test opens a real window, GL driver or desktop bus,
# whose libraries keep a few allocations until exit (dlclosed drivers leave them unattributable).
# Leak reports from those are not ours; the sanitizers still check every memory access.
function(vexmoor_test_opens_system_libraries name)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
endfunction()
