# BISECTION_ICON_SIZES: the application icon's sizes, read from resources/icons/sizes, or for
# Windows, whose icon is bisection.ico, from resources/icons/windows-sizes.
if(WIN32)
    set(bisection_icon_sizes_file ${PROJECT_SOURCE_DIR}/resources/icons/windows-sizes)
else()
    set(bisection_icon_sizes_file ${PROJECT_SOURCE_DIR}/resources/icons/sizes)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bisection_icon_sizes_file})
file(STRINGS ${bisection_icon_sizes_file} bisection_icon_sizes REGEX "^[0-9 ]+$")
separate_arguments(BISECTION_ICON_SIZES UNIX_COMMAND "${bisection_icon_sizes}")
if(NOT BISECTION_ICON_SIZES)
    message(FATAL_ERROR "no icon sizes in ${bisection_icon_sizes_file}")
endif()

# bisection_decode_icons(OUT FOLDER): in the calling folder's build, the commands that decode each
# size's PNG into FOLDER/MAINICON/<N> (resources/icons/decode_icon.cpp: straight ARGB32 pixels),
# with the decoder BISECTION_DECODE_ICON names or else the decode_icon target; OUT lists the files.
# Each folder decodes its own, as a file made by another folder's command may not be there yet.
function(bisection_decode_icons out folder)
    if(BISECTION_DECODE_ICON)
        set(decoder ${BISECTION_DECODE_ICON})
    else()
        set(decoder decode_icon)
    endif()
    set(files)
    foreach(size IN LISTS BISECTION_ICON_SIZES)
        set(png ${PROJECT_SOURCE_DIR}/resources/icons/mainicon-${size}.png)
        set(decoded ${folder}/MAINICON/${size})
        add_custom_command(OUTPUT ${decoded}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/MAINICON
            COMMAND ${decoder} ${size} ${png} ${decoded}
            DEPENDS ${decoder} ${png}
            COMMENT "Decoding icon size ${size}"
            VERBATIM)
        list(APPEND files ${decoded})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
