# The Windows executable: a GUI program (no console) carrying its icon, application manifest and
# version information as native resources.
if(WIN32)
    # MinGW's start-up calls main() for a GUI program too; Qt's own WinMain would want a
    # main(argc, argv) of its name.
    set_target_properties(bisection PROPERTIES WIN32_EXECUTABLE ON qt_no_entrypoint ON)
    # The PE header names the oldest Windows the executable runs on: Windows 10, whose 1703
    # release brought the DPI functions Qt imports.
    target_link_options(bisection PRIVATE -Wl,--major-os-version,10,--minor-os-version,0
                        -Wl,--major-subsystem-version,10,--minor-subsystem-version,0)
    # Every program that links the toolkit carries the icon, which the toolkit reads back.
    set(BISECTION_ICON_FILE ${PROJECT_SOURCE_DIR}/resources/icons/bisection.ico)
    set(icon_rc ${PROJECT_BINARY_DIR}/resources/windows/icon.rc)
    # The resource compiler names no file it reads to the build, and the script is compiled into
    # every program: a changed icon gives it another digest, so each is compiled again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BISECTION_ICON_FILE})
    file(SHA256 ${BISECTION_ICON_FILE} BISECTION_ICON_DIGEST)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/icon.rc.in ${icon_rc} @ONLY)
    target_sources(bisection_toolkit INTERFACE ${icon_rc})
    set(bisection_rc ${PROJECT_SOURCE_DIR}/resources/windows/bisection.rc)
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE BISECTION_COPYRIGHT REGEX "^Copyright "
         LIMIT_COUNT 1)
    string(REGEX REPLACE "^Copyright \\(c\\) [0-9, -]+ " "" BISECTION_COMPANY
           "${BISECTION_COPYRIGHT}")
    set(version_rc ${PROJECT_BINARY_DIR}/resources/windows/version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/version.rc.in ${version_rc} @ONLY)
    target_sources(bisection PRIVATE ${bisection_rc} ${version_rc})
    # Source properties belong to a directory: set them where the target lives.
    set_property(SOURCE ${bisection_rc} TARGET_DIRECTORY bisection APPEND PROPERTY
                 INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/resources/windows)
    set_property(SOURCE ${bisection_rc} TARGET_DIRECTORY bisection APPEND PROPERTY
                 OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/resources/windows/bisection.manifest)
    get_target_property(qt_core_type Qt6::Core TYPE)
    if(qt_core_type STREQUAL "STATIC_LIBRARY")
        add_library(bisection_platform_plugins OBJECT toolkit/static_platform_plugins.cpp)
        target_link_libraries(bisection_platform_plugins PUBLIC Qt6::Core
                              Qt6::QWindowsIntegrationPlugin)
        target_link_libraries(bisection PRIVATE bisection_platform_plugins)
    endif()
endif()
