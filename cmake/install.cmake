# What `cmake --install` puts where: the executable, and on Linux its desktop entry, its icon in
# every hicolor size and its AppStream metainfo, all named after the application's id.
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
endif()
