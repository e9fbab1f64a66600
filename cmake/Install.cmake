# `cmake --install build --prefix P` lays the game out as Debian's games are: the executable in
# P/games/ (where Debian puts games, on every user's PATH), everything it reads in
# P/share/games/morvalen/, and the desktop's entry, icons, metainfo, man page and copyright
# where the desktop and the package tools look. The executable finds its assets from its own
# location (host/runner/AssetLocation.h), so the tree can be moved or copied whole.

set(MORVALEN_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the executable below the prefix")
set(MORVALEN_INSTALL_DATADIR "share/games/morvalen"
    CACHE STRING "Folder of the assets below the prefix; the executable expects ../share/games/morvalen")
set(packaging "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS morvalen RUNTIME DESTINATION ${MORVALEN_INSTALL_GAMESDIR})
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION ${MORVALEN_INSTALL_DATADIR})
install(FILES "${packaging}/morvalen.desktop" DESTINATION share/applications)
install(FILES "${packaging}/com.quillmoor.morvalen.metainfo.xml" DESTINATION share/metainfo)
foreach(size 48 64 128 256)
    install(FILES "${packaging}/icons/morvalen-${size}.png"
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME morvalen.png)
endforeach()
install(FILES "${packaging}/icons/morvalen.svg" DESTINATION share/icons/hicolor/scalable/apps)

# Debian keeps manual pages and changelogs compressed, without a time stamp, so a rebuild
# makes the same file. morvalen_gzip(TARGET SOURCE): builds packaging/<name>.gz.
function(morvalen_gzip target source)
    get_filename_component(name "${source}" NAME)
    set(output "${PROJECT_BINARY_DIR}/packaging/${name}.gz")
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/packaging"
        COMMAND gzip -9nc "${source}" > "${output}"
        DEPENDS "${source}"
        COMMENT "Compressing ${name}")
    add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
morvalen_gzip(morvalen_man_page "${packaging}/morvalen.6")
# The changelog's entry is signed by whoever makes the package; a plain install names the
# developer alone.
set(changelog_signer "${MORVALEN_PACKAGE_MAINTAINER}")
if(NOT changelog_signer)
    set(changelog_signer Quillmoor)
endif()
configure_file("${packaging}/changelog.in" "${PROJECT_BINARY_DIR}/packaging/changelog" @ONLY)
morvalen_gzip(morvalen_changelog "${PROJECT_BINARY_DIR}/packaging/changelog")
install(FILES "${PROJECT_BINARY_DIR}/packaging/morvalen.6.gz" DESTINATION share/man/man6)
install(FILES "${PROJECT_BINARY_DIR}/packaging/changelog.gz" DESTINATION share/doc/morvalen)

# The copyright file in Debian's machine-readable form, with the font's licence in full.
file(READ "${PROJECT_SOURCE_DIR}/assets/Moire.LICENSE.txt" font_licence)
string(REGEX REPLACE "\n+$" "" font_licence "${font_licence}")
string(REPLACE "\n" "\n " font_licence " ${font_licence}")
# An empty line inside a field is written " ." (twice, as blank lines can follow each other).
string(REPLACE "\n \n" "\n .\n" font_licence "${font_licence}")
string(REPLACE "\n \n" "\n .\n" font_licence "${font_licence}")
configure_file("${packaging}/copyright.in" "${PROJECT_BINARY_DIR}/packaging/copyright" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/copyright" DESTINATION share/doc/morvalen)
