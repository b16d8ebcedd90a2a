# kalvor_own_headers(target [HEADERS header...] [EXCEPT header...])
#
# Gives a library an include root of its own that holds its own headers and
# nothing else, under the names its users write ("printing/printer.h"): each
# is a one-line header in the build tree that includes the real one. A target
# then sees the headers of the libraries it links and of no other, so a lower
# library cannot include a higher one (printing/ none of printing/preview/,
# definition/ none of ui/). Without HEADERS, the headers of the calling folder,
# not of its subfolders; EXCEPT leaves some of them to another library of the
# same folder.
include_guard(GLOBAL)

function(kalvor_own_headers target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;EXCEPT")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "kalvor_own_headers(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    set(headers ${arg_HEADERS})
    if(NOT headers)
        file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
            "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    endif()
    if(arg_EXCEPT)
        list(REMOVE_ITEM headers ${arg_EXCEPT})
    endif()

    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(root "${CMAKE_BINARY_DIR}/include/${target}")
    set(wanted "")
    foreach(header ${headers})
        set(forward "${root}/${folder}/${header}")
        # CONFIGURE writes only what changed: the targets are not rebuilt at
        # every configure.
        file(CONFIGURE OUTPUT "${forward}"
            CONTENT "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n")
        list(APPEND wanted "${forward}")
    endforeach()
    # A header that moved to another library, or went, is no longer found here.
    file(GLOB_RECURSE stale "${root}/*")
    if(wanted)
        list(REMOVE_ITEM stale ${wanted})
    endif()
    if(stale)
        file(REMOVE ${stale})
    endif()

    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
