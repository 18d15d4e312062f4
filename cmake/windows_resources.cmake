# The Windows executable carries its icon and application manifest as native resources.
if(WIN32)
    set(bisection_rc ${PROJECT_SOURCE_DIR}/resources/windows/bisection.rc)
    target_sources(bisection PRIVATE ${bisection_rc})
    set_property(SOURCE ${bisection_rc} APPEND PROPERTY INCLUDE_DIRECTORIES
                 ${PROJECT_SOURCE_DIR}/resources/icons ${PROJECT_SOURCE_DIR}/resources/windows)
endif()
