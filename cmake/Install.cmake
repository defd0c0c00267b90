# cmake --install: the program in bin/, its assets and the shipped database in share/skidlot/
# (where app/Locations.cpp looks beside bin/), and the desktop entry, icon and metainfo where the
# freedesktop conventions put them, so the game shows in the application menu.
install(TARGETS skidlot RUNTIME DESTINATION bin)

# Everything the build generates under the assets folder, without CMake's own bookkeeping (the
# folder is also the binary folder of assets/).
install(DIRECTORY "${SKIDLOT_ASSETS_OUT}/" DESTINATION share/skidlot
        PATTERN "CMakeFiles" EXCLUDE
        PATTERN "*.cmake" EXCLUDE
        PATTERN "*.stamp" EXCLUDE
        PATTERN "Makefile" EXCLUDE)

install(FILES "${CMAKE_SOURCE_DIR}/packaging/skidlot.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/skidlot.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${SKIDLOT_ICON_PNG}" DESTINATION share/icons/hicolor/256x256/apps RENAME skidlot.png)
