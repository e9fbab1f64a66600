# A Debian package of what `cmake --install` lays out, made from the already-built tree by
# tools/package-deb.sh (cpack -G DEB). Its Depends come from the shared libraries the
# executable links (dpkg-shlibdeps), not from a hand-written list.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvalen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Quillmoor <morvalen@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "truck-delivery game with physics")
# Lines of the long description stay within 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "A 2D side-scrolling game: a loading chute drops eight cargo items
into the bed of your truck, and you drive them over hilly terrain to the
destination before the 90-second clock runs out. Truck, sprung wheels and
cargo are rigid bodies, so cargo slides, bounces and falls off on bumps.
Coins buy other trucks, wheels and time cards in the garage. Fifty levels.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://morvalen.example.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
