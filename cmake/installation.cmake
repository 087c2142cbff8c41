# SPDX-License-Identifier: GPL-3.0-or-later
# Installing and the Debian package: the program in lib/cadrelia/, a launcher on the PATH, the data in
# share/cadrelia/, the menu entry, AppStream metainfo, manual pages and the Debian documents.
include(GNUInstallDirs)
set(CADRELIA_INSTALL_DIR lib/cadrelia)
set(CADRELIA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/cadrelia)
set(CADRELIA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/cadrelia)

# The program finds the installed data from its own folder, so that any prefix works.
file(RELATIVE_PATH donnees_depuis_programme /prefix/${CADRELIA_INSTALL_DIR} /prefix/${CADRELIA_DATA_DIR})
target_compile_definitions(cadrelia_core PRIVATE CADRELIA_DONNEES_INSTALLEES="${donnees_depuis_programme}")
# Bound at start-up, as Debian's own programs are.
target_link_options(cadrelia_app PRIVATE LINKER:-z,relro LINKER:-z,now)

find_program(SCDOC scdoc REQUIRED)
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
set(paquet_sources ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(paquet_binaire ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${paquet_binaire}/fr)
# Dated by the latest changelog entry and compressed without a time stamp, so that the package is reproducible.
set(date_changelog "SOURCE_DATE_EPOCH=$(${DPKG_PARSECHANGELOG} -l ${paquet_sources}/changelog -S Timestamp)")
set(documents_paquet)
foreach(langue IN ITEMS en fr)
  if(langue STREQUAL en)
    set(source ${paquet_sources}/cadrelia.6.scd)
    set(manuel ${paquet_binaire}/cadrelia.6.gz)
  else()
    set(source ${paquet_sources}/cadrelia.${langue}.6.scd)
    set(manuel ${paquet_binaire}/${langue}/cadrelia.6.gz)
  endif()
  # Not hyphenated: the pages are full of names to type (variables, files, options) that a hyphen would break.
  add_custom_command(OUTPUT ${manuel}
    COMMAND sh -c "${date_changelog} ${SCDOC} < '${source}' | sed '/^[.]TH /a .nh' | gzip -9n > '${manuel}'"
    DEPENDS ${source} ${paquet_sources}/changelog VERBATIM)
  list(APPEND documents_paquet ${manuel})
endforeach()
add_custom_command(OUTPUT ${paquet_binaire}/changelog.Debian.gz
  COMMAND sh -c "gzip -9n < '${paquet_sources}/changelog' > '${paquet_binaire}/changelog.Debian.gz'"
  DEPENDS ${paquet_sources}/changelog VERBATIM)
list(APPEND documents_paquet ${paquet_binaire}/changelog.Debian.gz)
add_custom_target(cadrelia_documents ALL DEPENDS ${documents_paquet})

file(RELATIVE_PATH programme_depuis_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CADRELIA_INSTALL_DIR}/cadrelia)
file(CREATE_LINK ${programme_depuis_bin} ${paquet_binaire}/cadrelia SYMBOLIC)

install(TARGETS cadrelia_app RUNTIME DESTINATION ${CADRELIA_INSTALL_DIR})
install(DIRECTORY data/ DESTINATION ${CADRELIA_DATA_DIR})
# For the IT person who sets up a school's results server.
install(FILES packaging/cadrelia-serveur.sql DESTINATION ${CADRELIA_DATA_DIR})
install(FILES ${paquet_binaire}/cadrelia DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/cadrelia.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/cadrelia.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.cadrelia.cadrelia.metainfo.xml)
install(FILES data/icone.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME cadrelia.svg)
install(FILES ${paquet_binaire}/cadrelia.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${paquet_binaire}/fr/cadrelia.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man6)
install(FILES packaging/copyright ${paquet_binaire}/changelog.Debian.gz DESTINATION ${CADRELIA_DOC_DIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME cadrelia)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cadrelia)
set(CPACK_PACKAGE_VENDOR "Cadrelia")
set(CPACK_PACKAGE_CONTACT "Équipe Cadrelia <equipe@cadrelia.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn to read an analog clock, for French-speaking children")
file(READ ${paquet_sources}/description.txt CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary (libsodium's and libpq's among them); the platform plugins, the SQLite driver, fonts
# and Qt's French translations it loads at run time cannot be seen there. The PostgreSQL driver only for a
# school's server; the Wayland platform plugin for a Wayland session, without which Qt falls back on XWayland or fails.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
