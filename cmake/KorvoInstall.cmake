# Install layout and the Debian package:
#   bin/                      Korvo, korvo_server, korvo_gtp and the korvo command
#   share/korvo/modelos/      the generated models and pictures
#   share/applications/       the desktop entry
#   share/icons/hicolor/NxN/  the generated icon
#   share/man/man6/           a manual page for each program
#   share/doc/korvo/          the copyright file and the changelog
# `cmake --install build --prefix P` lays it out under P; `cpack -G DEB` in
# the build folder packs it for /usr (the programs in /usr/games) with the
# libraries it links as Depends.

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

# The manual pages and the changelog compressed as Debian keeps them
# (gzip -9, no name or time inside, so builds repeat).
set(korvo_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(korvo_compressed)
foreach(source man/Korvo.6 man/korvo.6 man/korvo_server.6 man/korvo_gtp.6 changelog)
  get_filename_component(name ${source} NAME)
  set(packed ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9 -n -c '${korvo_packaging}/${source}' > '${packed}'"
    DEPENDS ${korvo_packaging}/${source} VERBATIM)
  list(APPEND korvo_compressed ${packed})
endforeach()
add_custom_target(korvo_documents ALL DEPENDS ${korvo_compressed})
list(FILTER korvo_compressed EXCLUDE REGEX "changelog")
install(FILES ${korvo_compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${korvo_packaging}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvo)

set(CPACK_PACKAGE_NAME korvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Go board game in a 3D temple or in space")
set(CPACK_PACKAGE_DESCRIPTION
    "Korvo plays Go on one computer: a human against the computer, two humans,\nor the computer against itself, on a 9 x 9 or 19 x 19 board. The korvo\ncommand starts the rules server and the 3D client together.")
set(CPACK_PACKAGE_CONTACT "Korvo developers <korvo@users.noreply.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The programs of a game go to /usr/games in the package.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/games_layout.cmake)
# Depends from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS gnugo)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
