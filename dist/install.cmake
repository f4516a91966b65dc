# Install rules (GNUInstallDirs) and the Debian package (CPack).
#   bin/quilldeck                      the command
#   libexec/quilldeck/                 coach, desk, board, drill, report
#   share/quilldeck/                   the delivered data files
#   share/man/man1/quilldeck.1, share/applications/quilldeck.desktop,
#   share/doc/quilldeck/README.md
set(QUILLDECK_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/quilldeck)
install(TARGETS quilldeck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS coach desk board drill report RUNTIME DESTINATION ${QUILLDECK_PROGRAM_DIR})
list(TRANSFORM QUILLDECK_DATA_FILES PREPEND ${CMAKE_SOURCE_DIR}/data/ OUTPUT_VARIABLE QUILLDECK_DATA_PATHS)
install(FILES ${QUILLDECK_DATA_PATHS} DESTINATION ${CMAKE_INSTALL_DATADIR}/quilldeck)
install(FILES ${CMAKE_BINARY_DIR}/quilldeck.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/dist/quilldeck.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilldeck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing tutor for the text terminal")
# The long description; CPack puts the summary before it.
set(CPACK_PACKAGE_DESCRIPTION "QUILLDECK draws the keyboard and both hands, builds lines from the letters
being learned, times and scores every key, brings in new letters as the old
ones are mastered, and coaches the learner who hesitates. Several learners
share one installation; each keeps a record of every sitting.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QUILLDECK maintainers")
set(CPACK_STRIP_FILES ON)
include(CPack)
