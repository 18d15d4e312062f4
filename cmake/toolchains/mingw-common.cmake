# Cross-building for Windows with Debian's mingw-w64 (posix threads), shared by the two targets.
# The including file sets BISECTION_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${BISECTION_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BISECTION_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BISECTION_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BISECTION_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable with nothing beside it: the compiler's runtime and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
