# Warnings and floating-point discipline for every target of the project. The options are GCC's
# and Clang's (the Windows build uses MinGW's GCC); another compiler gets none of them.
# Resources stored without their files' times (rcc's first format), which differ from one checkout
# to the next: the executable depends on the commit alone.
set(BISECTION_RCC_OPTIONS --format-version 1)

# bisection_size_optimized(TARGET [EXCEPT SOURCE...]): TARGET's sources built for size, but for
# those named. For code that runs once, at start-up, at the end or on an error: the kernel maps
# a program's code 64 kB around each page it touches, so its pages count in the memory the
# program takes whether they run or not. The code a click runs keeps the build's optimization.
function(bisection_size_optimized target)
    cmake_parse_arguments(PARSE_ARGV 1 size "" "" "EXCEPT")
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(size_EXCEPT)
        list(REMOVE_ITEM sources ${size_EXCEPT})
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
        set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
                     $<$<CONFIG:Release,RelWithDebInfo>:-Os>)
    endif()
endfunction()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    message(WARNING "Compiler ${CMAKE_CXX_COMPILER_ID}: building without the project's options")
    return()
endif()
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                    # The numeric core relies on every operation being rounded where it is written.
                    -ffp-contract=off -fno-fast-math)
# The Windows program ships as one static executable, whose size counts more than its speed.
# Its bytes depend on the commit alone: no source or build folder is written into it (assertions'
# file names, debug information) and the linker stamps no time.
if(WIN32)
    # The build folder's map comes last, so that it wins for a build folder inside the source.
    add_compile_options(-Os "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                        "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
    add_link_options(-Wl,--no-insert-timestamp)
endif()
if(BISECTION_WERROR)
    add_compile_options(-Werror)
endif()
if(BISECTION_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
