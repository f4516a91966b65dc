# Install rules (GNUInstallDirs) and the Debian package (CPack).
#   bin/quilldeck                      the command
#   libexec/quilldeck/                 coach, desk, board, drill, report
#   share/quilldeck/                   the delivered data files
#   share/man/man1/quilldeck.1.gz, share/applications/quilldeck.desktop,
#   share/icons/hicolor/scalable/apps/quilldeck.svg,
#   share/doc/quilldeck/ README.md, copyright, changelog.Debian.gz,
#   share/lintian/overrides/quilldeck

# The man page and the package's changelog, compressed as Debian keeps
# them: at most compression, without the name and time of the file.
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.Debian ${CMAKE_BINARY_DIR}/changelog.Debian COPYONLY)
set(QUILLDECK_COMPRESSED_DOCS ${CMAKE_BINARY_DIR}/quilldeck.1.gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
foreach(compressed ${QUILLDECK_COMPRESSED_DOCS})
  string(REGEX REPLACE "\\.gz$" "" plain ${compressed})
  add_custom_command(OUTPUT ${compressed} COMMAND gzip -9 -n -k -f ${plain} DEPENDS ${plain} VERBATIM)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${QUILLDECK_COMPRESSED_DOCS})
add_dependencies(programs compressed_docs)
set(QUILLDECK_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/quilldeck)
install(TARGETS quilldeck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS coach desk board drill report RUNTIME DESTINATION ${QUILLDECK_PROGRAM_DIR})
list(TRANSFORM QUILLDECK_DATA_FILES PREPEND ${CMAKE_SOURCE_DIR}/data/ OUTPUT_VARIABLE QUILLDECK_DATA_PATHS)
install(FILES ${QUILLDECK_DATA_PATHS} DESTINATION ${CMAKE_INSTALL_DATADIR}/quilldeck)
install(FILES ${CMAKE_BINARY_DIR}/quilldeck.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/dist/quilldeck.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/quilldeck.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quilldeck)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/dist/copyright ${CMAKE_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilldeck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision, which changelog.Debian names with the version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QUILLDECK developers <quilldeck@quilldeck.invalid>")
set(CPACK_STRIP_FILES ON)
include(CPack)
