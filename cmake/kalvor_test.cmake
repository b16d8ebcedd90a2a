# kalvor_add_test(NAME name SOURCES source...
#                 [LIBRARIES library...] [LABELS label...]
#                 [QT] [OWN_MAIN] [TEST_PREFIX prefix]
#                 [ENVIRONMENT VAR=value...] [TIMEOUT seconds])
#
# Builds one test program and registers it with ctest.
# - A GoogleTest program becomes one ctest per case, listed when ctest runs
#   (a cross build's program can only be asked for its cases under its
#   emulator). It links gtest_main unless it has its own main (OWN_MAIN).
# - A Qt Test program (QT) is one ctest, on Qt's offscreen platform.
# LABELS name the slow groups that ctest -L / -LE pick: cups (a private CUPS
# scheduler), e2e (the built program end to end), wine (Windows code under
# Wine).
include_guard(GLOBAL)
include(GoogleTest)

function(kalvor_add_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "QT;OWN_MAIN" "NAME;TEST_PREFIX;TIMEOUT"
        "SOURCES;LIBRARIES;LABELS;ENVIRONMENT")
    if(NOT arg_NAME OR NOT arg_SOURCES)
        message(FATAL_ERROR "kalvor_add_test needs NAME and SOURCES")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "kalvor_add_test(${arg_NAME}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()

    add_executable(${arg_NAME} ${arg_SOURCES})
    target_link_libraries(${arg_NAME} PRIVATE ${arg_LIBRARIES})

    if(arg_QT)
        list(PREPEND arg_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
    # Each property is set with its value as one argument: a list value (two
    # labels, two variables) would otherwise fall apart into words.
    set(properties "")
    foreach(property LABELS ENVIRONMENT TIMEOUT)
        if(DEFINED arg_${property})
            string(APPEND properties
                "  set_tests_properties(\${tests} PROPERTIES ${property} [==[${arg_${property}}]==])\n")
        endif()
    endforeach()

    if(arg_QT)
        set_target_properties(${arg_NAME} PROPERTIES AUTOMOC ON)
        target_link_libraries(${arg_NAME} PRIVATE Qt6::Test)
        add_test(NAME ${arg_NAME} COMMAND ${arg_NAME})
        set(tests ${arg_NAME})
        cmake_language(EVAL CODE "${properties}")
        return()
    endif()

    if(arg_OWN_MAIN)
        target_link_libraries(${arg_NAME} PRIVATE GTest::gtest)
    else()
        target_link_libraries(${arg_NAME} PRIVATE GTest::gtest_main)
    endif()
    # NO_PRETTY_VALUES: the cases carry readable names of their own, without a
    # dump of each parameter. Listing them under Wine can take longer than
    # the default five seconds on a busy machine.
    gtest_discover_tests(${arg_NAME} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60 TEST_PREFIX "${arg_TEST_PREFIX}" TEST_LIST ${arg_NAME}_TESTS)
    # The cases are known only once ctest has listed them: their properties
    # are set by a script that ctest reads after that list.
    if(properties)
        set(script "${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}_properties.cmake")
        file(WRITE "${script}"
            "if(${arg_NAME}_TESTS)\n  set(tests \${${arg_NAME}_TESTS})\n${properties}endif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
    endif()
endfunction()
