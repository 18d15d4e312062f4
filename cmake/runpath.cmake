# The programs find a shared Qt outside the system's search path through a RUNPATH naming its
# folder, in the build tree and installed alike; with Qt in the system's search path they carry
# none. CMake's own RUNPATH would not do: Qt's resource object libraries leave empty entries in
# it, and an empty entry makes the loader look for every shared library in the current directory
# first (and slows every start). Nor would the $ORIGIN entries qt_standard_project_setup asks for:
# our own libraries are static.
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH_USE_LINK_PATH OFF)
set(CMAKE_INSTALL_RPATH "")
get_target_property(qt_core_type Qt6::Core TYPE)
if(qt_core_type STREQUAL "SHARED_LIBRARY")
    get_target_property(qt_core_library Qt6::Core LOCATION)
    cmake_path(GET qt_core_library PARENT_PATH qt_library_dir)
    if(NOT qt_library_dir IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES
       AND NOT qt_library_dir IN_LIST CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES)
        set(CMAKE_INSTALL_RPATH ${qt_library_dir})
    endif()
endif()
