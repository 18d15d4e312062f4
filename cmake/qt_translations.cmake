# On a static Qt (the Windows and the browser builds) Qt's prefix is :/qt, inside the executable,
# as the qt.conf resource places it, so that Qt looks up no folder of the machine. On Windows
# Qt's translations folder is a resource there too: Qt's catalogue "qtbase" of every language
# Qt ships, compressed, from the build machine's Qt of the same version (Debian's
# qt6-translations-l10n), under :/qt/translations. The browser's page fetches the one it needs
# from its site (tools/wasm.sh puts them there); the Linux build reads the system's folder.
get_target_property(bisection_qt_core_type Qt6::Core TYPE)
if(bisection_qt_core_type STREQUAL "STATIC_LIBRARY")
    find_program(BISECTION_HOST_QTPATHS NAMES qtpaths6 qtpaths
                 HINTS ${QT_HOST_PATH}/lib/qt6/bin ${QT_HOST_PATH}/bin NO_CMAKE_FIND_ROOT_PATH
                 REQUIRED)
    execute_process(COMMAND ${BISECTION_HOST_QTPATHS} --query QT_INSTALL_TRANSLATIONS
                    OUTPUT_VARIABLE bisection_host_translations OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB bisection_qt_catalogues ${bisection_host_translations}/qtbase_*.qm)
    if(NOT bisection_qt_catalogues)
        message(FATAL_ERROR "no Qt translations in ${bisection_host_translations}: "
                            "install qt6-translations-l10n")
    endif()
    if(NOT EMSCRIPTEN)
        qt_add_resources(bisection_resources qt_translations
            PREFIX /qt/translations
            BASE ${bisection_host_translations}
            FILES ${bisection_qt_catalogues}
            OPTIONS -compress-algo zlib -compress 9 -threshold 0 ${BISECTION_RCC_OPTIONS}
        )
    endif()
    qt_add_resources(bisection_resources qt_configuration
        PREFIX /qt/etc
        BASE ${PROJECT_SOURCE_DIR}/resources/qt
        FILES ${PROJECT_SOURCE_DIR}/resources/qt/qt.conf
        OPTIONS ${BISECTION_RCC_OPTIONS}
    )
endif()
