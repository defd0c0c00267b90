# cmake --install: the program in bin/, its assets and the shipped database in share/skidlot/
# (where app/Locations.cpp looks beside bin/), and the desktop entry, icon and metainfo where the
# freedesktop conventions put them, so the game shows in the application menu.
# `cmake --install` strips the program; the build tree keeps its debug information.
install(TARGETS skidlot RUNTIME DESTINATION bin)
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/skidlot\")")

# What the game reads of the assets folder: everything the build generates there except CMake's
# own bookkeeping (the folder is also the binary folder of assets/ and its subfolders, which
# leaves db/ and names/ empty), the copied CMakeLists.txt and the generators' contact sheets in Review/.
install(DIRECTORY "${SKIDLOT_ASSETS_OUT}/" DESTINATION share/skidlot
        PATTERN "CMakeFiles" EXCLUDE
        PATTERN "*.cmake" EXCLUDE
        PATTERN "*.stamp" EXCLUDE
        PATTERN "Makefile" EXCLUDE
        PATTERN "CMakeLists.txt" EXCLUDE
        PATTERN "Review" EXCLUDE
        REGEX "/(db|names)$" EXCLUDE)

install(FILES "${CMAKE_SOURCE_DIR}/packaging/skidlot.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/skidlot.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${SKIDLOT_ICON_PNG}" DESTINATION share/icons/hicolor/256x256/apps RENAME skidlot.png)
