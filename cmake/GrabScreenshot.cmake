# SPDX-License-Identifier: GPL-3.0-or-later
# Saves a picture of Tessarine's main window with a chart open, drawn offscreen.
#   cmake -DPROGRAM=<tessarine> -DCHART=<file.kgd> -DOUTPUT=<file.png> -DSCRATCH=<dir> -P GrabScreenshot.cmake
# The program runs in a scratch home of its own (settings, data and runtime
# folders), so neither the builder's settings nor a running Tessarine matter.
foreach(var PROGRAM CHART OUTPUT SCRATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GrabScreenshot.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/home" "${SCRATCH}/config" "${SCRATCH}/data" "${SCRATCH}/runtime")
file(CHMOD "${SCRATCH}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(REMOVE "${OUTPUT}")

set(ENV{HOME} "${SCRATCH}/home")
set(ENV{XDG_CONFIG_HOME} "${SCRATCH}/config")
set(ENV{XDG_DATA_HOME} "${SCRATCH}/data")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/runtime")
# A screen larger than the picture, so the window can take the picture's size.
file(WRITE "${SCRATCH}/screen.json"
     "{ \"screens\": [ { \"name\": \"shot\", \"x\": 0, \"y\": 0, \"width\": 1600, \"height\": 1000, \"logicalDpi\": 96, \"dpr\": 1 } ] }")
set(ENV{QT_QPA_PLATFORM} "offscreen:configfile=${SCRATCH}/screen.json")
set(ENV{TESSARINE_QUIT_WHEN_SHOWN} 1)
set(ENV{TESSARINE_GRAB_WINDOW} "${OUTPUT}")
execute_process(COMMAND "${PROGRAM}" "${CHART}" TIMEOUT 120
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS "${OUTPUT}")
  message(FATAL_ERROR "The screenshot was not drawn (status ${status}):\n${out}${err}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
