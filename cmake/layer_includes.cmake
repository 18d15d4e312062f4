# The build keeps the layers app -> plot -> {toolkit, solver} -> runtime. A layer's library
# exports, as its include folder, a folder of the build tree holding one link, to the layer's own
# source folder; the layers beneath come with the libraries it links. So plot/ finds
# "toolkit/canvas.h", and toolkit/ does not find "solver/bisection.h".

# Gives TARGET, a library of the layer whose CMakeLists.txt calls it, the layer's include folder.
function(bisection_layer_includes target)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME layer)
    set(root ${PROJECT_BINARY_DIR}/layer_includes/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
