# A Debian package of the installed game: cpack -G DEB in a release build folder.
set(CPACK_PACKAGE_NAME vethrim)
set(CPACK_PACKAGE_VENDOR "The Vethrim developers")
set(CPACK_PACKAGE_CONTACT "The Vethrim developers <vethrim@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling action roguelike")
set(CPACK_PACKAGE_DESCRIPTION "Vethrim is a single-player side-scrolling action roguelike: pick a hero,
fight through stages that change with every run, gather items and relics
and face the bosses at the end of each world.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; the font it draws
# its texts with is read from the system's DejaVu package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
