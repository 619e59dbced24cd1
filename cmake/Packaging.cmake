# `cpack -G DEB` in a configured build folder packs what `cmake --install` installs.
set(TESSARIUM_PACKAGE_MAINTAINER "Die Tessarium-Autoren <maintainers@tessarium.invalid>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME tessarium)
set(CPACK_PACKAGE_VENDOR "Die Tessarium-Autoren")
set(CPACK_PACKAGE_CONTACT "${TESSARIUM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for seamless textures made of picture pieces")
# English first, as Debian expects, then the German the program speaks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tessarium builds tileable textures by stamping sample pictures into them:"
    "at random, into free areas, into the remaining gaps, or by hand with the mouse."
    "Stamps wrap around the edges, so the texture tiles without seams; a parquet"
    "preview shows it tiled. tessarium-fill does the same without a window."
    ""
    "Tessarium baut kachelbare Texturen, indem es Beispielbilder hineinstempelt:"
    "zufällig, in freie Flächen, in Restflächen oder von Hand mit der Maus."
    "Die Stempel laufen über die Ränder, so dass die Textur ohne Nähte kachelt;"
    "eine Parkett-Anzeige zeigt sie gekachelt.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARIUM_PACKAGE_MAINTAINER}")
# The linked libraries come from dpkg-shlibdeps; Qt's plugins are loaded at run time, so they
# are named here: the platform plugins to open a window at all, the image formats for TIFF.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins")
# Qt's own dialogs speak German with these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
