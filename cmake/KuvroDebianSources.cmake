# libspng and libdeflate for a cross build: Debian has no MinGW package of
# either, so the build compiles their Debian source packages (fetched once
# into the build tree by debian-source.sh), libspng against MinGW's zlib
# (libz-mingw-w64-dev). The targets are PkgConfig::SPNG and
# PkgConfig::DEFLATE, as pkg_check_modules names them in a native build.

enable_language(C)

# Sets var to the folder of the Debian source package package: the cache
# entry source_var when set, else the package fetched into the build tree.
function(kuvro_debian_source package source_var var)
  set(${source_var} "" CACHE PATH "${package}'s sources (empty: Debian's source package)")
  set(dir ${${source_var}})
  if(NOT dir)
    set(fetched ${CMAKE_BINARY_DIR}/debian-source)
    execute_process(COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/debian-source.sh ${package} ${fetched}
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Could not fetch Debian's source package of ${package} into ${fetched}")
    endif()
    set(dir ${fetched}/${package})
  endif()
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

if(EMSCRIPTEN)
  # WebAssembly has no zlib of the system either: the library's own files
  # from its Debian source package (the gz* file functions left out).
  kuvro_debian_source(zlib KUVRO_ZLIB_SOURCE zlib_dir)
  set(zlib_sources adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c trees.c
    uncompr.c zutil.c)
  list(TRANSFORM zlib_sources PREPEND ${zlib_dir}/)
  add_library(kuvro_zlib STATIC ${zlib_sources})
  set_source_files_properties(${zlib_sources} PROPERTIES COMPILE_OPTIONS "-w")
  target_include_directories(kuvro_zlib SYSTEM PUBLIC ${zlib_dir})
  set_target_properties(kuvro_zlib PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  add_library(ZLIB::ZLIB ALIAS kuvro_zlib)
else()
  find_package(ZLIB REQUIRED)
endif()

kuvro_debian_source(libspng KUVRO_SPNG_SOURCE spng_dir)
add_library(kuvro_spng STATIC ${spng_dir}/spng/spng.c)
# Not our code: its warnings are not ours to keep clean.
set_source_files_properties(${spng_dir}/spng/spng.c PROPERTIES COMPILE_OPTIONS "-w")
target_compile_definitions(kuvro_spng PUBLIC SPNG_STATIC)
target_include_directories(kuvro_spng SYSTEM PUBLIC ${spng_dir}/spng)
target_link_libraries(kuvro_spng PUBLIC ZLIB::ZLIB)
add_library(PkgConfig::SPNG ALIAS kuvro_spng)

# Only the compressor: the same sources as its own Makefile builds for it.
kuvro_debian_source(libdeflate KUVRO_DEFLATE_SOURCE deflate_dir)
set(deflate_sources ${deflate_dir}/lib/deflate_compress.c ${deflate_dir}/lib/zlib_compress.c
  ${deflate_dir}/lib/adler32.c ${deflate_dir}/lib/utils.c ${deflate_dir}/lib/x86/cpu_features.c)
add_library(kuvro_deflate STATIC ${deflate_sources})
set_source_files_properties(${deflate_sources} PROPERTIES COMPILE_OPTIONS "-w")
target_include_directories(kuvro_deflate SYSTEM PUBLIC ${deflate_dir})
add_library(PkgConfig::DEFLATE ALIAS kuvro_deflate)
# Compiled with -w, and not ours to fail on: KUVRO_WERROR is for Kuvro's code.
set_target_properties(kuvro_spng kuvro_deflate PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
