# The program's icon, app/linux/kalvor.svg, rendered to PNG at the sizes the
# desktop asks for: for the package's icon theme and for the window's own
# icon alike, so both show the same pixels. Qt reads PNG without a plugin.
set(KALVOR_ICON_SVG "${PROJECT_SOURCE_DIR}/app/linux/kalvor.svg")
set(KALVOR_ICON_SIZES 16 24 32 48 64 128 256)
# The window's own icon stops at 128 px, as toolkits set a window's icon: a
# window manager draws it no larger, and every size is decoded at start and
# sent to the display as the window's icon property (the 256 px picture
# alone is 256 KiB of it). Launchers take the theme's icons above.
set(KALVOR_WINDOW_ICON_SIZES 16 24 32 48 64 128)

# kalvor_render_icon(OUT FOLDER NAME [SIZES...]): custom commands that
# render the icon to FOLDER/SIZE/NAME.png at every size (KALVOR_ICON_SIZES
# unless SIZES are given); OUT is the list of those files.
# Needs rsvg-convert (librsvg2-bin); OUT is empty without it.
function(kalvor_render_icon out folder name)
    set(sizes ${ARGN})
    if(NOT sizes)
        set(sizes ${KALVOR_ICON_SIZES})
    endif()
    find_program(KALVOR_RSVG_CONVERT rsvg-convert)
    set(pngs)
    if(KALVOR_RSVG_CONVERT)
        foreach(size ${sizes})
            set(png "${folder}/${size}/${name}.png")
            add_custom_command(OUTPUT "${png}"
                COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}/${size}"
                COMMAND "${KALVOR_RSVG_CONVERT}" -w ${size} -h ${size} "${KALVOR_ICON_SVG}"
                        -o "${png}"
                DEPENDS "${KALVOR_ICON_SVG}"
                COMMENT "Rendering the ${size} px icon")
            list(APPEND pngs "${png}")
        endforeach()
    endif()
    set(${out} ${pngs} PARENT_SCOPE)
endfunction()
