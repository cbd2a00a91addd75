# Settings of the Windows build (see mingw-w64-x86_64.cmake).

# The W functions of the API by default; Windows 10 calls available.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# The Win32 viewer needs its own backend of the platform layer; without it
# the Windows build has the converter and the libraries only.
if(KUVRO_VIEWER AND NOT EXISTS ${PROJECT_SOURCE_DIR}/platform/win32/CMakeLists.txt)
  message(STATUS "No Win32 backend of the platform layer yet: the viewer is not built")
  set(KUVRO_VIEWER OFF)
endif()

# A path of this machine as a Windows program under Wine sees it: Wine's
# drive Z: is the root of the file system. KUVRO_HOST_DRIVE also prefixes
# generator expressions such as $<TARGET_FILE:...>.
if(CMAKE_CROSSCOMPILING)
  set(KUVRO_HOST_DRIVE "Z:")
else()
  set(KUVRO_HOST_DRIVE "")
endif()
function(kuvro_windows_path out path)
  set(${out} "${KUVRO_HOST_DRIVE}${path}" PARENT_SCOPE)
endfunction()

# The Wine prefix the tests run in, made once per build tree by the build
# rather than by the first test, whose discovery would time out waiting.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 wine_prefix)
  add_custom_command(OUTPUT ${wine_prefix}/.kuvro-ready
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
    COMMENT "Making the Wine prefix ${wine_prefix}"
    VERBATIM)
  add_custom_target(kuvro_wine_prefix ALL DEPENDS ${wine_prefix}/.kuvro-ready)
  # The program that holds the prefix's desktop open between the programs
  # of a run (WineDesktop.cpp), beside the prefix, where wine-run.sh looks.
  add_executable(wine_desktop WIN32 ${CMAKE_CURRENT_LIST_DIR}/WineDesktop.cpp)
  target_link_options(wine_desktop PRIVATE -municode)
  set_target_properties(wine_desktop PROPERTIES OUTPUT_NAME wine-desktop RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

include(${PROJECT_SOURCE_DIR}/resources/windows/WinResources.cmake)
