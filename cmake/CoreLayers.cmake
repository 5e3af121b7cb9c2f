# SPDX-License-Identifier: GPL-3.0-or-later
# The core's folders stack from the ground up, and a folder includes only
# itself and the folders below it:
#
#   model -> colour -> chart -> codec -> render -> sheet -> brick -> legend | print | convert | pattern -> app
#
# legend, print, convert and pattern stand side by side and include none of each other. A folder
# the stack does not name is an error too, so a new folder gets its place here.
#
# As a script:  cmake -DCORE_DIR=<src/core> -P CoreLayers.cmake
# From CMake:   include(CoreLayers) then tessarine_check_core_layers(<dir> <result-var>)

set(TESSARINE_CORE_LAYERS model colour chart codec render sheet brick legend print convert pattern app)
set(TESSARINE_CORE_LAYER_LEVELS 0 1 2 3 4 5 6 7 7 7 7 8)

function(_tessarine_layer_level folder out)
  list(FIND TESSARINE_CORE_LAYERS "${folder}" i)
  if(i EQUAL -1)
    set(${out} "" PARENT_SCOPE)
  else()
    list(GET TESSARINE_CORE_LAYER_LEVELS ${i} level)
    set(${out} ${level} PARENT_SCOPE)
  endif()
endfunction()

# Sets <out> to the list of offending "file: reason" lines (empty when clean).
function(tessarine_check_core_layers core_dir out)
  file(GLOB_RECURSE sources RELATIVE "${core_dir}" "${core_dir}/*.h" "${core_dir}/*.cpp")
  set(problems "")
  foreach(rel IN LISTS sources)
    if(NOT rel MATCHES "^([^/]+)/")
      continue() # files at the top of the core, if any, belong to no folder
    endif()
    set(folder "${CMAKE_MATCH_1}")
    _tessarine_layer_level("${folder}" level)
    if(level STREQUAL "")
      list(APPEND problems "${rel}: folder '${folder}' has no place in the core's stack")
      continue()
    endif()
    file(STRINGS "${core_dir}/${rel}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
      if(target STREQUAL folder)
        continue()
      endif()
      _tessarine_layer_level("${target}" target_level)
      if(target_level STREQUAL "")
        continue() # not one of the core's folders
      endif()
      if(NOT target_level LESS level)
        string(STRIP "${line}" line)
        list(APPEND problems "${rel}: ${line} does not lie below '${folder}'")
      endif()
    endforeach()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND NOT CMAKE_PARENT_LIST_FILE)
  if(NOT CORE_DIR)
    message(FATAL_ERROR "usage: cmake -DCORE_DIR=<src/core> -P CoreLayers.cmake")
  endif()
  tessarine_check_core_layers("${CORE_DIR}" problems)
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes that point up or sideways in the core's stack:\n  ${text}")
  endif()
  message(STATUS "The core's folders include only what lies below them")
endif()
