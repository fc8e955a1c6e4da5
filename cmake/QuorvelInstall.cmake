# Installing Quorvel the way a Linux desktop expects it:
#   lib/quorvel/quorvel            the desktop program, with techsupport.htm beside it
#   lib/quorvel/quorvel-browser.so the Tech Support window, loaded when it first opens
#   bin/quorvel                    a relative link to it, so it is on the PATH
#   bin/quorvel-merge              the command-line tool, and its man page
#   share/applications, share/metainfo, share/icons/hicolor
# and a Debian package of the same tree (make package).

set(QUORVEL_PROGRAM_DIR lib/quorvel)

install(TARGETS quorvel RUNTIME DESTINATION ${QUORVEL_PROGRAM_DIR})
# The program looks for its Tech Support module in its own directory.
install(TARGETS quorvel-browser LIBRARY DESTINATION ${QUORVEL_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/techsupport.htm
        DESTINATION ${QUORVEL_PROGRAM_DIR})

# The program finds techsupport.htm in its own directory, so bin/ gets a link
# to it rather than a copy.
file(CREATE_LINK ../${QUORVEL_PROGRAM_DIR}/quorvel
     ${CMAKE_CURRENT_BINARY_DIR}/quorvel-bin-link SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quorvel-bin-link
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME quorvel)

install(TARGETS quorvel-merge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The man page and AppStream data carry the project's version.
set(packaging ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quorvel-merge.1.in
               ${packaging}/quorvel-merge.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${QUORVEL_APP_ID}.metainfo.xml.in
               ${packaging}/${QUORVEL_APP_ID}.metainfo.xml @ONLY)

install(FILES ${packaging}/quorvel-merge.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel support <support@quorvel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop utility that joins text files")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel joins the text files you mark in a directory into one new file, optionally stripping header lines and inserting empty lines between files. It comes with the command-line tool quorvel-merge.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugin is loaded at run time, so no link of the program names
# it. The web engine's libraries come through the Tech Support module, which
# the library scan reads like the program. The window's captions are
# measured for Liberation Sans (Arial's metrics).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
include(CPack)

