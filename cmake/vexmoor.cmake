# Shared build helpers: warning flags, module libraries and per-area test executables.

add_library(vexmoor_warnings INTERFACE)
target_compile_options(vexmoor_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VEXMOOR_WARNINGS_AS_ERRORS)
  target_compile_options(vexmoor_warnings INTERFACE -Werror)
endif()

set(VEXMOOR_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(VEXMOOR_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)

# vexmoor_module(NAME DIR [DEPS ...]): a static library from every .cpp below DIR, whose headers
# each compile on their own.
function(vexmoor_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${VEXMOOR_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE vexmoor_warnings)
  vexmoor_check_headers(${name} ${dir})
endfunction()

# vexmoor_check_headers(TARGET [FLAT] DIR...): every header below the folders (only in them with
# FLAT) must compile on its own, so that a file may include any header without first including
# what that header forgot. One generated source per header includes only that header; they are
# built with the normal build (an object library TARGET_headers) under TARGET's include folders,
# definitions, options and libraries, so a header sees no more than TARGET's own sources do.
function(vexmoor_check_headers target)
  cmake_parse_arguments(ARG "FLAT" "" "" ${ARGN})
  set(headers)
  foreach(dir ${ARG_UNPARSED_ARGUMENTS})
    if(ARG_FLAT)
      file(GLOB found CONFIGURE_DEPENDS ${dir}/*.h)
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h)
    endif()
    list(APPEND headers ${found})
  endforeach()
  if(NOT headers)
    return()
  endif()
  set(sources)
  foreach(header ${headers})
    file(RELATIVE_PATH relative ${VEXMOOR_SOURCE_ROOT} ${header})
    set(source ${PROJECT_BINARY_DIR}/header_check/${relative}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${relative}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  add_library(${target}_headers OBJECT ${sources})
  target_include_directories(${target}_headers
                             PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target}_headers
                             PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${target}_headers PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  target_link_libraries(${target}_headers PRIVATE $<TARGET_PROPERTY:${target},LINK_LIBRARIES>)
  set_property(GLOBAL APPEND PROPERTY VEXMOOR_CHECKED_HEADERS ${headers})
endfunction()

# vexmoor_require_checked_headers(): fails the configure step when a header under src/ belongs to
# no vexmoor_check_headers call, so a new folder cannot slip out of the check.
function(vexmoor_require_checked_headers)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${VEXMOOR_SOURCE_ROOT}/*.h)
  get_property(checked GLOBAL PROPERTY VEXMOOR_CHECKED_HEADERS)
  if(checked)
    list(REMOVE_ITEM all ${checked})
  endif()
  if(all)
    list(JOIN all "\n  " unchecked)
    message(FATAL_ERROR "headers no library compiles on their own (vexmoor_check_headers):\n"
                        "  ${unchecked}")
  endif()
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

# vexmoor_test_opens_windows(NAME): the test opens windows on the shared display. Such tests run one
# at a time: a window that opens takes the keyboard focus from another test's window, and the
# focus and touch tests would see a focus they never gave away.
function(vexmoor_test_opens_windows name)
  vexmoor_test_opens_system_libraries(${name})
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
endfunction()
