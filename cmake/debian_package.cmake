# The Debian package, kalvor_<version>_amd64.deb: `cpack -G DEB` in a build
# configured with KALVOR_LAYOUT=installed (tools/package.sh does both). Its
# library dependencies come from dpkg-shlibdeps, with the printer typeface
# that the preview and the picture form draw text in; the print spooler is
# only recommended, as the program starts without it. It needs no maintainer
# scripts: the icon and menu caches are refreshed by dpkg's triggers.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvor)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "TOLVAN SOFTWARE")
set(CPACK_PACKAGE_CONTACT "TOLVAN SOFTWARE <kalvor@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "product barcode labels on receipt and label printers")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalvor Produk prints product barcode labels (EAN 13, EAN 8, Code 39,\n"
    "Codabar, UPC-A) on receipt and label printers that speak ESC/POS,\n"
    "TSPL or ZPL, through the CUPS print spooler, with a preview of the\n"
    "first label.\n"
    "kalvor-cli prints set-ups and product lists from scripts, without a\n"
    "display. Set-ups are kept in ~/.config/kalvor.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.com/kalvor")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A package of the portable layout would write beside /usr/bin/kalvor.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_BINARY_DIR}/debian_package_check.cmake")
file(WRITE "${CPACK_PROJECT_CONFIG_FILE}"
    "if(NOT \"${KALVOR_LAYOUT}\" STREQUAL \"installed\")\n"
    "    message(FATAL_ERROR \"The package needs a build with -DKALVOR_LAYOUT=installed\")\n"
    "endif()\n")
include(CPack)
