# libspng for a cross build: Debian has no MinGW package of it, so the build
# compiles its Debian source package (fetched once into the build tree by
# debian-source.sh) against MinGW's zlib (libz-mingw-w64-dev). The target
# is PkgConfig::SPNG, as pkg_check_modules names it in a native build.

enable_language(C)
find_package(ZLIB REQUIRED)

set(KUVRO_SPNG_SOURCE "" CACHE PATH "libspng's sources (empty: Debian's source package)")
set(spng_dir ${KUVRO_SPNG_SOURCE})
if(NOT spng_dir)
  set(fetched ${CMAKE_BINARY_DIR}/debian-source)
  execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/debian-source.sh libspng ${fetched}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not fetch Debian's source package of libspng into ${fetched}")
  endif()
  set(spng_dir ${fetched}/libspng)
endif()

add_library(kuvro_spng STATIC ${spng_dir}/spng/spng.c)
# Not our code: its warnings are not ours to keep clean.
set_source_files_properties(${spng_dir}/spng/spng.c PROPERTIES COMPILE_OPTIONS "-w")
target_compile_definitions(kuvro_spng PUBLIC SPNG_STATIC)
target_include_directories(kuvro_spng SYSTEM PUBLIC ${spng_dir}/spng)
target_link_libraries(kuvro_spng PUBLIC ZLIB::ZLIB)
add_library(PkgConfig::SPNG ALIAS kuvro_spng)
