# Whether a program needs a shared library when it starts: the libraries the
# dynamic loader would load for it, its own and theirs, found by CMake's ELF
# reader. -DPROGRAM=path -DLIBRARY=libQt6Widgets -DNEEDED=1|0
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${PROGRAM}"
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved)
set(found "")
foreach(dependency ${resolved} ${unresolved})
    get_filename_component(name "${dependency}" NAME)
    if(name MATCHES "^${LIBRARY}\\.so")
        list(APPEND found "${dependency}")
    endif()
endforeach()
if(NEEDED AND NOT found)
    message(FATAL_ERROR "${PROGRAM} does not load ${LIBRARY}; it loads: ${resolved}")
elseif(NOT NEEDED AND found)
    message(FATAL_ERROR "${PROGRAM} loads ${found}")
endif()
