# The Windows executable: a GUI program (no console) carrying its icon, application manifest and
# version information as native resources.
if(WIN32)
    # MinGW's start-up calls main() for a GUI program too; Qt's own WinMain would want a
    # main(argc, argv) of its name.
    set_target_properties(bisection PROPERTIES WIN32_EXECUTABLE ON qt_no_entrypoint ON)
    set(bisection_rc ${PROJECT_SOURCE_DIR}/resources/windows/bisection.rc)
    set(version_rc ${PROJECT_BINARY_DIR}/resources/windows/version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/version.rc.in ${version_rc} @ONLY)
    target_sources(bisection PRIVATE ${bisection_rc} ${version_rc})
    # Source properties belong to a directory: set them where the target lives.
    set_property(SOURCE ${bisection_rc} TARGET_DIRECTORY bisection APPEND PROPERTY
                 INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/resources/icons
                 ${PROJECT_SOURCE_DIR}/resources/windows)
    get_target_property(qt_core_type Qt6::Core TYPE)
    if(qt_core_type STREQUAL "STATIC_LIBRARY")
        add_library(bisection_platform_plugins OBJECT toolkit/static_platform_plugins.cpp)
        target_link_libraries(bisection_platform_plugins PUBLIC Qt6::Core
                              Qt6::QWindowsIntegrationPlugin)
        target_link_libraries(bisection PRIVATE bisection_platform_plugins)
    endif()
endif()
