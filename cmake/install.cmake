# What `cmake --install` puts where: the executable, and on Linux its desktop entry, its icon in
# every hicolor size and its AppStream metainfo, all named after the application's id, and the
# licence as share/doc/bisection/copyright.
include(GNUInstallDirs)

set(BISECTION_APP_ID io.github.rootbisect.Bisection)

install(TARGETS bisection RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    set(bisection_resources_dir ${PROJECT_SOURCE_DIR}/resources)
    install(FILES ${bisection_resources_dir}/bisection.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
            RENAME ${BISECTION_APP_ID}.desktop)
    foreach(size IN LISTS BISECTION_ICON_SIZES)
        install(FILES ${bisection_resources_dir}/icons/mainicon-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${BISECTION_APP_ID}.png)
    endforeach()
    install(FILES ${bisection_resources_dir}/${BISECTION_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # The licence where Debian looks for it, in its machine-readable copyright format: each line
    # of LICENSE indented by one space, an empty line written as " .".
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
    string(STRIP "${license_text}" license_text)
    string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
    string(REPLACE "\n" "\n " license_text "${license_text}")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/copyright CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: bisection

Files: *
Copyright: 2026 The bisection developers
License: MIT
 ${license_text}
]])
    install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
