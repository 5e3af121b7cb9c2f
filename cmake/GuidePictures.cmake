# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures for the user guide, drawn by the program itself.
#
# tessarine_guide_pictures(TARGET <target> SAMPLES_DIR <dir> IMAGES_DIR <dir> SAMPLES <name>...)
#   For each sample name, turns <SAMPLES_DIR>/<name>.kgd into <IMAGES_DIR>/<name>.png with
#   `tessarine-file export`, and makes <target> depend on the pictures. It does nothing
#   unless TESSARINE_GUIDE_PICTURES_IN_USE is on: the guide reads well without them.
#
# tessarine_file_can_export(<result>)
#   ON exactly when the tessarine-file sources know the "export" subcommand. With the
#   cache setting TESSARINE_GUIDE_PICTURES at AUTO (the default) this decides, at every
#   configure, so the pictures appear by themselves once the subcommand exists.

function(tessarine_file_can_export result)
  set(can OFF)
  if(TARGET tessarine-file)
    get_target_property(sources tessarine-file SOURCES)
    get_target_property(source_dir tessarine-file SOURCE_DIR)
    # The program hands its arguments to its commands library; look there too.
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tools/tessarine-file/ProjectJson.cpp)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${source_dir}/${source}")
      endif()
      if(EXISTS "${source}")
        file(STRINGS "${source}" hits REGEX "\"export\"")
        if(hits)
          set(can ON)
        endif()
      endif()
    endforeach()
  endif()
  set(${result} ${can} PARENT_SCOPE)
endfunction()

function(tessarine_guide_pictures)
  cmake_parse_arguments(ARG "" "TARGET;SAMPLES_DIR;IMAGES_DIR" "SAMPLES" ${ARGN})
  if(NOT TESSARINE_GUIDE_PICTURES_IN_USE)
    return()
  endif()
  if(NOT TARGET tessarine-file)
    message(WARNING "Guide pictures need tessarine-file; the guide goes without them")
    return()
  endif()
  set(pictures)
  foreach(sample IN LISTS ARG_SAMPLES)
    set(png ${ARG_IMAGES_DIR}/${sample}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_IMAGES_DIR}
      # A rebuild draws each picture over the one before.
      COMMAND tessarine-file export ${ARG_SAMPLES_DIR}/${sample}.kgd ${png} --force
      DEPENDS tessarine-file ${ARG_SAMPLES_DIR}/${sample}.kgd
      COMMENT "Drawing the guide picture ${sample}.png"
      VERBATIM)
    list(APPEND pictures ${png})
  endforeach()
  add_custom_target(${ARG_TARGET}_pictures DEPENDS ${pictures})
  add_dependencies(${ARG_TARGET} ${ARG_TARGET}_pictures)
endfunction()
