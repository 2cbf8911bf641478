# The Debian package: `cpack -G DEB` in the build folder (or the target
# `package`) writes vistrel_<version>_<arch>.deb with everything
# `cmake --install` puts under /usr. Its Depends are computed from the
# programs' and libraries' shared libraries (dpkg-shlibdeps), plus the
# outside programs and Qt modules the program loads at run time.

# Beside the program: its README, licence, copyright and changelog.
set(VISTREL_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vistrel)
set(_deb_dir ${CMAKE_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${_deb_dir}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${_deb_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${_deb_dir}/changelog.gz
    COMMAND gzip -9nf -k changelog
    WORKING_DIRECTORY ${_deb_dir}
    DEPENDS ${_deb_dir}/changelog
    COMMENT "Compressing the package's changelog")
add_custom_target(vistrel_package_docs ALL DEPENDS ${_deb_dir}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${_deb_dir}/copyright
    ${_deb_dir}/changelog.gz DESTINATION ${VISTREL_INSTALL_DOCDIR})

# What the programs start or load that no ELF file names. One list, also
# checked against scripts/packages-run.txt by the package's test.
set(VISTREL_RUN_DEPENDS
    ffmpeg
    p7zip-full
    xdg-utils
    fonts-liberation2
    qml-module-qtquick2
    qml-module-qtquick-controls2
    qml-module-qtqml-models2
    qml-module-qtgraphicaleffects
    libqt5multimedia5-plugins)
set(VISTREL_RUN_RECOMMENDS
    libreoffice-writer-nogui|libreoffice-writer
    libreoffice-calc-nogui|libreoffice-calc
    libreoffice-impress-nogui|libreoffice-impress)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vistrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vistrel developers")
set(CPACK_PACKAGE_CONTACT "Vistrel developers <dev@vistrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write and draw over board pages, documents and the desktop")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vistrel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vistrel.example/")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vistrel lets teachers and presenters write and draw with the mouse, a pen
tablet or a touch screen over board pages, imported PDF, picture and office
pages, a document camera's live picture and the desktop itself.

It records the screen or the camera with the microphone and the computer's
sound, packs recordings with their pages, and exports pages as PDF or
pictures. Office documents are imported through LibreOffice when it is
installed.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${VISTREL_INSTALL_LIBDIR})
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${VISTREL_RUN_DEPENDS}")
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS "${VISTREL_RUN_RECOMMENDS}")
string(REPLACE "|" " | " CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
include(CPack)
