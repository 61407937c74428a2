# Flags every target of ours compiles with (third-party code only gets the
# floating-point rules, so its warnings do not stop our build).
add_compile_options(-ffp-contract=off)
if(WIN32)
  # C99 formatted input and output on both targets: "%lf", "nan" and rounding agree.
  add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
endif()

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Werror)

option(FUZZ "Build the libFuzzer targets (clang) instead of the tests" OFF)
if(FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

option(SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# One folder for every module file, tool and test executable, so tests find
# the module files beside themselves on either target.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(WIN32)
  set(MODULE_SUFFIX ".p")
else()
  set(MODULE_SUFFIX ".so")
endif()

# What all module code compiles with: the project's include root and
# warnings, and no exceptions.
function(use_module_options target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE project_warnings)
  target_compile_options(${target} PRIVATE -fno-exceptions)
endfunction()

# A plug-in module file: NAME.p on win32, NAME.so natively, exporting only
# `_mod_descrip`.
function(add_plugin_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX "${MODULE_SUFFIX}"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  use_module_options(${name})
  if(NOT WIN32 AND NOT SANITIZE AND NOT FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# A static library of module code: nothing exported from a module that links it.
function(add_module_library name)
  add_library(${name} STATIC ${ARGN})
  use_module_options(${name})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden)
endfunction()

# A GoogleTest executable. Natively each test case is its own CTest test;
# under Wine the whole executable is one test, since each Wine start costs.
# The executable of a GoogleTest program with its libraries, built after the
# module files it loads.
function(add_test_program name sources libs modules)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE project_warnings GTest::gtest_main ${libs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(modules)
    add_dependencies(${name} ${modules})
  endif()
endfunction()

# VECTORS: vector levels (SPECKORA_VECTORS values) the tests run at again,
# beside the processor's widest, their names ending in _LEVEL.
function(add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;MODULES;VECTORS" ${ARGN})
  add_test_program(${name} "${T_SOURCES}" "${T_LIBS}" "${T_MODULES}")
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
  endif()
  foreach(level IN LISTS T_VECTORS)
    if(CMAKE_CROSSCOMPILING)
      add_test(NAME ${name}_${level} COMMAND ${name})
      set_tests_properties(${name}_${level} PROPERTIES ENVIRONMENT "SPECKORA_VECTORS=${level}")
    else()
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 TEST_SUFFIX _${level}
                           PROPERTIES ENVIRONMENT "SPECKORA_VECTORS=${level}")
    endif()
  endforeach()
endfunction()

# A test executable that opens windows: win32 only, run under Wine on a
# virtual screen of each size in SCREENS (WIDTHxHEIGHT[xDEPTH], tools/wine-run's
# WINE_RUN_SCREEN; 1024x768 unless given), one CTest test a screen, named
# NAME, or NAME_SCREEN when there are several. The program sees its screen in
# WINE_RUN_SCREEN.
function(add_window_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;MODULES;SCREENS" ${ARGN})
  add_test_program(${name} "${T_SOURCES}" "${T_LIBS}" "${T_MODULES}")
  if(NOT T_SCREENS)
    set(T_SCREENS 1024x768)
  endif()
  list(LENGTH T_SCREENS count)
  foreach(screen IN LISTS T_SCREENS)
    set(test ${name})
    if(count GREATER 1)
      set(test ${name}_${screen})
    endif()
    add_test(NAME ${test} COMMAND ${name})
    # Programs on screens of their own still share the prefix's one Wine
    # server, and side by side they have opened on each other's screen: they
    # take turns.
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "WINE_RUN_SCREEN=${screen}" RESOURCE_LOCK wine_screen)
  endforeach()
endfunction()
