# Whether a target's include path finds a header: preprocesses a file that
# asks for it with __has_include, using the compiler and the include folders
# the target is built with. -DTARGET=kalvor_printing -DCOMPILER=
# -DINCLUDES=folder|folder... -DHEADER=printing/printer.h -DVISIBLE=1|0
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags "")
foreach(folder ${folders})
    list(APPEND flags "-I${folder}")
endforeach()
# One file for each case: the cases run side by side.
string(MAKE_C_IDENTIFIER "${TARGET}_${HEADER}" name)
set(probe "${CMAKE_CURRENT_BINARY_DIR}/include_probe_${name}.cpp")
file(WRITE "${probe}"
    "#if __has_include(\"${HEADER}\") != ${VISIBLE}\n"
    "#error ${HEADER}: expected visible=${VISIBLE}\n"
    "#endif\n")
execute_process(COMMAND "${COMPILER}" -E -x c++ ${flags} "${probe}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
file(REMOVE "${probe}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${errors}")
endif()
