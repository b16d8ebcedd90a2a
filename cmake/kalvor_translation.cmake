# kalvor_add_translation(TARGET FILE.ts): the Indonesian translation of Qt's
# own texts in FILE.ts, compiled by lrelease into TARGET's resources as
# :/i18n/FILE.qm. Qt ships no Indonesian translation; the programs bring
# their own, on QtCore alone, so the command line needs no Widgets for it.
function(kalvor_add_translation target ts)
    find_program(KALVOR_LRELEASE NAMES lrelease lrelease-qt6
        HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin REQUIRED)
    get_filename_component(name "${ts}" NAME_WE)
    set(qm "${CMAKE_CURRENT_BINARY_DIR}/${name}.qm")
    add_custom_command(OUTPUT "${qm}"
        COMMAND "${KALVOR_LRELEASE}" -silent "${CMAKE_CURRENT_SOURCE_DIR}/${ts}" -qm "${qm}"
        DEPENDS "${ts}"
        COMMENT "Compiling the Indonesian translation ${name}")
    set_source_files_properties("${qm}" PROPERTIES GENERATED TRUE)
    qt_add_resources(${target} ${name}_translation PREFIX /i18n
        BASE "${CMAKE_CURRENT_BINARY_DIR}" FILES "${qm}")
endfunction()
