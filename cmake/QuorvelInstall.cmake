# Installing Quorvel the way a Linux desktop expects it:
#   lib/quorvel/quorvel            the desktop program
#   lib/quorvel/quorvel-browser.so the Tech Support window, loaded when it first opens
#   bin/quorvel                    a relative link to it, so it is on the PATH
#   bin/quorvel-merge              the command-line tool
#   share/quorvel/techsupport.htm  the support page Help, Tech Support opens
#                                  (techsupport.de.htm in German)
#   share/locale                   quorvel-merge's texts in other languages
#   share/man/man1                 a man page for each program (share/man/de/man1
#                                  in German)
#   share/applications, share/metainfo, share/icons/hicolor
#   share/doc/quorvel              copyright and changelog
#   share/lintian/overrides        the package's explained lintian warnings
# and a Debian package of the same tree (make package).

install(TARGETS quorvel RUNTIME DESTINATION ${QUORVEL_PROGRAM_DIR})
# The program looks for its Tech Support module in its own directory.
install(TARGETS quorvel-browser LIBRARY DESTINATION ${QUORVEL_PROGRAM_DIR})
file(GLOB support_pages ${PROJECT_SOURCE_DIR}/resources/techsupport*.htm)
install(FILES ${support_pages} DESTINATION ${QUORVEL_DATA_DIR})

# The program finds its module beside itself, so bin/ gets a link to it
# rather than a copy.
file(CREATE_LINK ../${QUORVEL_PROGRAM_DIR}/quorvel
     ${CMAKE_CURRENT_BINARY_DIR}/quorvel-bin-link SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quorvel-bin-link
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME quorvel)

install(TARGETS quorvel-merge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The man pages, AppStream data and changelog carry the project's version.
set(packaging ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# Man pages and the changelog are installed compressed, as Debian does it:
# gzip -9 without the file's name and time, so every build gives the same
# bytes.
function(quorvel_compress file)
    execute_process(COMMAND gzip -9 -n -f -k ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(page quorvel quorvel-merge)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${page}.1.in ${packaging}/${page}.1 @ONLY)
    quorvel_compress(${packaging}/${page}.1)
    install(FILES ${packaging}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    # The page in another language, where packaging/LANGUAGE/ holds one;
    # man shows it for that language.
    file(GLOB translated_pages ${PROJECT_SOURCE_DIR}/packaging/*/${page}.1.in)
    foreach(translated IN LISTS translated_pages)
        get_filename_component(language_dir ${translated} DIRECTORY)
        get_filename_component(language ${language_dir} NAME)
        configure_file(${translated} ${packaging}/${language}/${page}.1 @ONLY)
        quorvel_compress(${packaging}/${language}/${page}.1)
        install(FILES ${packaging}/${language}/${page}.1.gz
                DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
    endforeach()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/${QUORVEL_APP_ID}.metainfo.xml.in
               ${packaging}/${QUORVEL_APP_ID}.metainfo.xml @ONLY)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${QUORVEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${QUORVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 32 48)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/quorvel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME quorvel.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/quorvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian's place for a package's copyright and changelog.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging}/changelog @ONLY)
quorvel_compress(${packaging}/changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel)
# The lintian warnings the package keeps, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian/quorvel
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel support <support@quorvel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop utility that joins text files")
set(CPACK_PACKAGE_DESCRIPTION [[
Quorvel joins the text files you mark in a directory into one new file,
optionally stripping header lines and inserting empty lines between files.
It comes with the command-line tool quorvel-merge.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugin is loaded at run time, so no link of the program names
# it. The web engine's libraries come through the Tech Support module, which
# the library scan reads like the program. The window's captions are
# measured for Liberation Sans (Arial's metrics). The program sets the
# application's shared graphics context through Qt's private interface
# (made only when Tech Support first opens, to keep OpenGL out of every
# start), which holds only for the Qt release it is built against; Debian's
# Qt provides qt6-base-abi for exactly that.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation, qt6-base-abi (= ${Qt6Core_VERSION})")
# A Wayland desktop runs the program natively with Qt's Wayland plugin;
# without it Qt falls back to XWayland. Qt's own texts in the window (the
# buttons of message boxes, the folder chooser) come in the person's
# language from qt6-translations-l10n; without it they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
include(CPack)

