# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by `cpack -G DEB` (or plain `cpack`) in the build
# folder: tessarine_<version>_<arch>.deb, installing under /usr. Its library
# dependencies come from the programs themselves (dpkg-shlibdeps, from the
# dpkg-dev package); what they load at run time without linking is named here.
set(TESSARINE_PACKAGE_MAINTAINER "The Tessarine developers <maintainers@tessarine.org>" CACHE STRING
    "Maintainer field of the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_PACKAGE_VENDOR "The Tessarine developers")
set(CPACK_PACKAGE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_VERSION_PATCH 0)
if(PROJECT_VERSION_PATCH)
  set(CPACK_PACKAGE_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()
set(CPACK_PACKAGE_VERSION
    ${CPACK_PACKAGE_VERSION_MAJOR}.${CPACK_PACKAGE_VERSION_MINOR}.${CPACK_PACKAGE_VERSION_PATCH})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design knitting, bead and graph-paper charts")
# Lines kept short, as Debian's control files want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tessarine is a desktop program for designing needlecraft and bead charts:"
  "knitting charts with stitch symbols and two- and three-stitch cables,"
  "graph-paper charts for cross stitch, crochet and patchwork, and brick-stitch"
  "bead charts. A chart is one US Letter sheet as it will print, with a header"
  "box, a numbered grid, a legend, lines and notes."
  "."
  "The package also holds tessarine-file, which looks into chart files and"
  "exports a chart's pages as PDF or PNG from the command line.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TESSARINE_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

# Installed as the package installs: DESTDIR staging with the prefix /usr, so
# the menu entry names /usr/bin/tessarine.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TESSARINE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins (the X11 and Wayland ones) at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The pages are laid out for Arial; Liberation Sans has its metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
