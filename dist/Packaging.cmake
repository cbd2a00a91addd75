# The Debian package, built by `cpack -G DEB` in a build directory.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kuvro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kuvro")
set(CPACK_PACKAGE_CONTACT "Kuvro maintainers <kuvro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and converter for PlayStation TIM images")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary line comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kuvro shows PlayStation TIM images (4-bit and 8-bit indexed, 16-bit
direct colour) in a small window with a Japanese interface, pages through
the files it was given and saves the picture on screen as a BMP file.
.
kuvro-convert converts many TIM files to BMP files at once from the
command line.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The interface asks for Japanese Gothic fonts; Qt's own dialogs speak
# Japanese only with its translations, which the viewer can do without.
set(kuvro_font_depends "fonts-ipafont-gothic")
if(TARGET kuvro)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()

# dpkg-shlibdeps derives the library packages (Qt 6, the C and C++
# run-times) from the binaries; without it they are named here.
find_program(KUVRO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KUVRO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(TARGET kuvro)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${kuvro_font_depends}")
  endif()
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  if(TARGET kuvro)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
      ", libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), ${kuvro_font_depends}")
  endif()
endif()

include(CPack)
