# Installs the build into a fresh prefix and runs the installed game from a folder that holds
# nothing of the game, with a fresh player folder: it must find its assets by itself.
set(prefix "${WORK_DIR}/prefix")
set(elsewhere "${WORK_DIR}/elsewhere")
set(data "${WORK_DIR}/data")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

foreach(f bin/skidlot share/skidlot/DB.db share/skidlot/I18N share/applications/skidlot.desktop
          share/icons/hicolor/256x256/apps/skidlot.png share/metainfo/skidlot.metainfo.xml)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE leftovers "${prefix}/share/skidlot/*.cmake" "${prefix}/share/skidlot/*CMakeFiles*")
if(leftovers)
  message(FATAL_ERROR "build bookkeeping installed: ${leftovers}")
endif()
file(READ "${prefix}/share/applications/skidlot.desktop" entry)
foreach(line "Exec=skidlot" "Icon=skidlot" "Type=Application")
  string(FIND "${entry}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

execute_process(COMMAND "${prefix}/bin/skidlot" --version WORKING_DIRECTORY "${elsewhere}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "skidlot ${VERSION}\n")
  message(FATAL_ERROR "installed skidlot --version: exit ${rc}, output '${out}' ${err}")
endif()

file(WRITE "${elsewhere}/quit.txt" "quit\n")
set(ENV{XDG_DATA_HOME} "${WORK_DIR}/xdg")
execute_process(COMMAND "${prefix}/bin/skidlot" --headless --script quit.txt --data-dir "${data}"
                WORKING_DIRECTORY "${elsewhere}" TIMEOUT 120
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed skidlot --headless: exit ${rc}\n${out}\n${err}")
endif()
# The start installs the shipped database from share/skidlot into the player's folder.
if(NOT EXISTS "${data}/DB.db")
  message(FATAL_ERROR "the installed game did not set up the player's database:\n${out}\n${err}")
endif()
file(READ "${data}/DB.db" header LIMIT 16 HEX)
if(NOT header STREQUAL "53514c69746520666f726d6174203300")  # "SQLite format 3\0"
  message(FATAL_ERROR "the player's database is not an SQLite file")
endif()
if(EXISTS "${WORK_DIR}/xdg")
  message(FATAL_ERROR "--data-dir was not honoured: files went to XDG_DATA_HOME")
endif()
message(STATUS "installed game ran from ${prefix}")
