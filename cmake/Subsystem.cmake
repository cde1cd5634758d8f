# One library per subsystem, made of every source file below its folder: static, or shared where
# FG_SHARED_LIBS asks for it.
function(fg_subsystem_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(FG_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test program per test source file, labelled with the top-level folder it tests. CLASSES names
# a source linked into each of them that registers, before the tests run, the classes their forms name.
function(fg_add_tests label dir)
  cmake_parse_arguments(ARG "" "CLASSES" "LIBS" ${ARGN})
  fg_test_environment()
  set(classes "")
  if(ARG_CLASSES)
    set(classes ${label}_test_classes)
    add_library(${classes} OBJECT ${ARG_CLASSES})
    target_link_libraries(${classes} PRIVATE ${ARG_LIBS} GTest::gtest)
  endif()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  foreach(test_source ${tests})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${test_source})
    string(REGEX REPLACE "\\.cpp$" "" target ${rel})
    string(REPLACE "/" "_" target ${target})
    add_executable(${target} ${test_source})
    fg_link_sanitizer_defaults(${target})
    target_link_libraries(${target} PRIVATE fg_test_environment ${classes} ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # Tests find their fixtures and the project's resources here, whatever the compiler's view of paths.
    target_compile_definitions(${target} PRIVATE FG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      # A sanitized program listing its tests on a busy machine takes far longer than the default 5 s.
      DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS ${label} TIMEOUT 600)
  endforeach()
endfunction()

# What every test program links first: its environment defaults, so that running a test by hand
# behaves as under ctest.
function(fg_test_environment)
  if(NOT TARGET fg_test_environment)
    add_library(fg_test_environment OBJECT ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  endif()
endfunction()

# The sanitizers' options and the leak suppressions for the font and drawing libraries'
# process-lifetime caches (tests/lsan.supp), built into a program so that a sanitized build of it
# runs the same however it is started: every test program and every tool links them.
function(fg_link_sanitizer_defaults target)
  if(NOT TARGET fg_sanitizer_defaults)
    set(supp ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${supp})
    file(READ ${supp} suppressions)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/tests/generated/LeakSuppressions.h
         CONTENT "#pragma once\ninline constexpr const char* kLeakSuppressions = R\"supp(@suppressions@)supp\";\n"
         @ONLY)
    add_library(fg_sanitizer_defaults OBJECT ${PROJECT_SOURCE_DIR}/tests/SanitizerDefaults.cpp)
    target_include_directories(fg_sanitizer_defaults PRIVATE ${PROJECT_BINARY_DIR}/tests/generated)
  endif()
  target_link_libraries(${target} PRIVATE fg_sanitizer_defaults)
endfunction()

# Form files embedded at build time: each FILE.dfm becomes the header FILE.dfm.h in the target's
# build folder, holding the text as `inline constexpr std::u16string_view k<FILE>FormText`; the
# registration function of the form's library registers it (RegisterFormText) and includes the header.
function(fg_form_texts target)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/forms)
  foreach(form ${ARGN})
    get_filename_component(base ${form} NAME_WE)
    set(header ${out_dir}/${base}.dfm.h)
    add_custom_command(OUTPUT ${header}
      COMMAND ${CMAKE_COMMAND} -DFORM=${form} -DHEADER=${header} -DNAME=${base}
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFormText.cmake
      DEPENDS ${form} ${PROJECT_SOURCE_DIR}/cmake/EmbedFormText.cmake
      COMMENT "Embedding form text ${base}.dfm")
    target_sources(${target} PRIVATE ${header})
  endforeach()
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
