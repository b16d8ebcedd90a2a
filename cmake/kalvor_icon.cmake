# The program's icon, app/linux/kalvor.svg, rendered to PNG at the sizes the
# desktop asks for: for the package's icon theme and for the window's own
# icon alike, so both show the same pixels. Qt reads PNG without a plugin.
set(KALVOR_ICON_SVG "${PROJECT_SOURCE_DIR}/app/linux/kalvor.svg")
set(KALVOR_ICON_SIZES 16 24 32 48 64 128 256)

# kalvor_render_icon(OUT FOLDER NAME): custom commands that render the icon
# to FOLDER/SIZE/NAME.png at every size; OUT is the list of those files.
# Needs rsvg-convert (librsvg2-bin); OUT is empty without it.
function(kalvor_render_icon out folder name)
    find_program(KALVOR_RSVG_CONVERT rsvg-convert)
    set(pngs)
    if(KALVOR_RSVG_CONVERT)
        foreach(size ${KALVOR_ICON_SIZES})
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
