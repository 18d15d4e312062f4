# The WebAssembly build (emscripten, with Qt built by tools/wasm-deps.sh). Qt is built without
# exceptions and links with exception catching off; the program throws and catches its errors, so
# its code and every link have them on, the link's setting placed after Qt's own. Programs
# without Qt (the tests under node) get the growing memory Qt's get.
add_compile_options(-fexceptions)
# The termination signals' self-pipe is watched by a QSocketNotifier, which emscripten backs
# with its socket file system; that is only linked in when named.
file(WRITE ${CMAKE_BINARY_DIR}/wasm_library_funcs.json "[\"$SOCKFS\"]\n")
string(APPEND CMAKE_CXX_LINK_EXECUTABLE
       " -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sALLOW_MEMORY_GROWTH=1"
       " -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/wasm_library_funcs.json")
