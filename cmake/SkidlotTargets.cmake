# Compiler flags shared by every target of the project.
add_library(skidlot_flags INTERFACE)
target_compile_options(skidlot_flags INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(SKIDLOT_WERROR)
  target_compile_options(skidlot_flags INTERFACE -Werror)
endif()
if(SKIDLOT_SANITIZE)
  target_compile_options(skidlot_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(skidlot_flags INTERFACE -fsanitize=address,undefined)
  target_sources(skidlot_flags INTERFACE
    "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_SOURCE_DIR}/cmake/SanitizerDefaults.cpp>")
endif()
target_include_directories(skidlot_flags INTERFACE "${CMAKE_SOURCE_DIR}")

# skidlot_library(NAME DEPS dep...): one library per layer folder, built from every .cpp below it.
function(skidlot_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC skidlot_flags ${ARG_DEPS})
endfunction()

# skidlot_test(NAME SOURCES... DEPS ...): one GoogleTest executable registered with CTest.
function(skidlot_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  # A listed source that is missing stops the configure step: a test must never vanish unseen.
  set(sources "")
  foreach(src ${ARG_SOURCES})
    if(IS_ABSOLUTE "${src}")
      set(path "${src}")
    else()
      set(path "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    if(EXISTS "${path}")
      list(APPEND sources "${path}")
    else()
      message(FATAL_ERROR "${name}: missing test source ${src}")
    endif()
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "${name}: no test sources")
  endif()
  # TestEnvironment.cpp gives every test the headless drivers and the leak suppressions, however
  # the test is started (ctest, by hand, a debugger).
  add_executable(${name} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp")
  target_link_libraries(${name} PRIVATE skidlot_flags GTest::gtest GTest::gtest_main ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    SKIDLOT_TEST_ASSETS_DIR="${SKIDLOT_ASSETS_OUT}"
    SKIDLOT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
