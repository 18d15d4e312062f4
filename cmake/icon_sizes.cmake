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
