# Run by CPack on the staged files before it packs them: Debian keeps the
# programs of a game in /usr/games, where `cmake --install` puts them in bin/.
file(GLOB korvo_staged_roots LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
foreach(root ${korvo_staged_roots})
  if(IS_DIRECTORY "${root}/bin")
    file(RENAME "${root}/bin" "${root}/games")
  endif()
endforeach()
