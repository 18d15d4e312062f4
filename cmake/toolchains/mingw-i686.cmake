# 32-bit Windows (x86) with mingw-w64.
set(BISECTION_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
# binary64 arithmetic in SSE registers as on x86-64, so each operation rounds where it is
# written; long double stays on the x87.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
