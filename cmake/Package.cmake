# A Debian package of what `cmake --install` lays out, made by tools/package-deb.sh (cpack -G
# DEB) in a build folder of its own with Debian's flags. Its Depends come from the shared
# libraries the executable links (dpkg-shlibdeps), and from what SDL loads at run time, which
# no link shows.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvalen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(MORVALEN_PACKAGE_MAINTAINER)
    set(CPACK_PACKAGE_CONTACT "${MORVALEN_PACKAGE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVALEN_PACKAGE_MAINTAINER}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "truck-delivery game with physics")
# Lines of the long description stay within 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "A 2D side-scrolling game: a loading chute drops eight cargo items
into the bed of your truck, and you drive them over hilly terrain to the
destination before the 90-second clock runs out. Truck, sprung wheels and
cargo are rigid bodies, so cargo slides, bounces and falls off on bumps.
Coins buy other trucks, wheels and time cards in the garage. Fifty levels.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL.so.1 for the window's GL context; without it no window opens. The web links
# go to xdg-open, and the game plays without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
