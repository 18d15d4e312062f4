# The Windows executable carries its icon and application manifest as native resources.
if(WIN32)
    set(bisection_rc ${PROJECT_SOURCE_DIR}/resources/windows/bisection.rc)
    target_sources(bisection PRIVATE ${bisection_rc})
    set_property(SOURCE ${bisection_rc} APPEND PROPERTY INCLUDE_DIRECTORIES
                 ${PROJECT_SOURCE_DIR}/resources/icons ${PROJECT_SOURCE_DIR}/resources/windows)
    # The script's manifest replaces the one MSVC's linker would embed under the same number.
    target_link_options(bisection PRIVATE $<$<CXX_COMPILER_ID:MSVC>:/MANIFEST:NO>)
endif()
