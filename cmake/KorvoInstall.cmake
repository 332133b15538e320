# Install layout and the Debian package:
#   bin/                      Korvo, korvo_server, korvo_gtp and the korvo command
#   share/korvo/modelos/      the generated models and pictures
#   share/applications/       the desktop entry
#   share/icons/hicolor/NxN/  the generated icon
# `cmake --install build --prefix P` lays it out under P; `cpack -G DEB` in
# the build folder packs it for /usr with the libraries it links as Depends.

include(GNUInstallDirs)

set(korvo_programs korvo_server)
foreach(program Korvo korvo_launcher korvo_gtp)
  if(TARGET ${program})
    list(APPEND korvo_programs ${program})
  endif()
endforeach()
install(TARGETS ${korvo_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET Korvo)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/modelos DESTINATION ${CMAKE_INSTALL_DATADIR}/korvo)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

set(CPACK_PACKAGE_NAME korvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Go board game in a 3D temple or in space")
set(CPACK_PACKAGE_DESCRIPTION
    "Korvo plays Go on one computer: a human against the computer at six levels, two humans, or the computer against itself, on a 9 x 9 or 19 x 19 board. The korvo command starts the rules server and the 3D client together.")
set(CPACK_PACKAGE_CONTACT "Korvo developers <korvo@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Depends from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS gnugo)
include(CPack)
