# The resources of the Windows programs, made from the pictures the Qt
# build uses (resources/icons, resources/glyphs) and compiled by windres:
#   kuvro_windows_resources(TARGET NAME DESCRIPTION [GLYPHS])
# gives TARGET the icon MAINICON, a version resource and the application
# manifest; GLYPHS adds the toolbar's glyph strip IMAGELIST1. The names are
# in WinResources.h, which TARGET can include.

enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KUVRO_WIN_RESOURCES ${CMAKE_CURRENT_LIST_DIR})
set(KUVRO_WIN_PICTURES ${CMAKE_BINARY_DIR}/windows-resources)
set(KUVRO_RC_ICON ${KUVRO_WIN_PICTURES}/mainicon.ico)
set(KUVRO_RC_STRIP ${KUVRO_WIN_PICTURES}/imagelist1.bmp)

set(pictures ${PROJECT_SOURCE_DIR}/resources)
set(glyph_files "")
foreach(glyph open save back5 prev next forward5 notice)
  list(APPEND glyph_files ${pictures}/glyphs/${glyph}.xpm)
endforeach()
set(icon_files ${pictures}/icons/mainicon-32.xpm ${pictures}/icons/mainicon-16.xpm)
add_custom_command(OUTPUT ${KUVRO_RC_ICON} ${KUVRO_RC_STRIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KUVRO_WIN_PICTURES}
  COMMAND Python3::Interpreter ${KUVRO_WIN_RESOURCES}/make_resources.py
    ${KUVRO_RC_ICON} ${KUVRO_RC_STRIP} ${icon_files} ${glyph_files}
  DEPENDS ${KUVRO_WIN_RESOURCES}/make_resources.py ${icon_files} ${glyph_files}
  COMMENT "Making the icon and the glyph strip of the Windows programs"
  VERBATIM)
add_custom_target(kuvro_win_pictures DEPENDS ${KUVRO_RC_ICON} ${KUVRO_RC_STRIP})

function(kuvro_windows_resources target name description)
  cmake_parse_arguments(PARSE_ARGV 3 arg "GLYPHS" "" "")
  get_target_property(file_name ${target} OUTPUT_NAME)
  if(NOT file_name)
    set(file_name ${target})
  endif()
  set(KUVRO_RC_NAME ${name})
  set(KUVRO_RC_FILE_NAME ${file_name}.exe)
  set(KUVRO_RC_DESCRIPTION ${description})
  set(KUVRO_RC_MANIFEST ${KUVRO_WIN_PICTURES}/${target}.manifest)
  set(KUVRO_RC_GLYPHS "")
  if(arg_GLYPHS)
    set(KUVRO_RC_GLYPHS "IMAGELIST1 BITMAP \"${KUVRO_RC_STRIP}\"")
  endif()
  configure_file(${KUVRO_WIN_RESOURCES}/kuvro.manifest.in ${KUVRO_RC_MANIFEST} @ONLY)
  set(rc ${KUVRO_WIN_PICTURES}/${target}.rc)
  configure_file(${KUVRO_WIN_RESOURCES}/kuvro.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${KUVRO_RC_ICON};${KUVRO_RC_STRIP};${KUVRO_RC_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  target_include_directories(${target} PRIVATE ${KUVRO_WIN_RESOURCES})
  add_dependencies(${target} kuvro_win_pictures)
endfunction()
