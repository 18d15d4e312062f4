# A Debian package of what install.cmake installs: `cpack -G DEB` in the build directory writes
# bisection_<version>_<arch>.deb. Its library dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bisection)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "root of x^3 - cos x by bisection, and its plot")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# CPack requires a maintainer; the project has no mail address to give.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The bisection developers")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (a field's context menu) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
# A cross build packages for the machine it builds for, not the one it builds on.
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# The summary becomes the first line of Debian's description, this text the rest.
set(CPACK_PACKAGE_DESCRIPTION "A small window for the equation x^3 - cos x = 0: type the ends A and B of an
interval and a tolerance E, and the interval is halved until it is narrower
than E; the midpoint of the last interval is shown as the root.

A second button plots f(x) = x^3 - cos x with both axes and labelled ticks.")

include(CPack)
