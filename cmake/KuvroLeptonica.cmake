# Leptonica for a cross build: Debian has no MinGW package of it, so the
# build compiles part of its Debian source package (leptonlib, fetched once
# into the build tree by debian-source.sh, as KuvroDebianSources.cmake does
# for libspng). The target is PkgConfig::LEPT, as pkg_check_modules names
# it in a native build.
#
# Only the median cut is used, but a static link must resolve every
# function its files call, even ones the quantizer never reaches (its
# grey fallback, the conversions and the file readers behind them): the
# sources below are that closure, about 110 of its 180 files. Every image
# format library is off (HAVE_LIB*=0): the PNG, JPEG, TIFF, GIF, WebP and
# JPEG 2000 readers and writers are compiled as Leptonica's own stubs.

enable_language(C)
if(NOT COMMAND kuvro_debian_source)
  include(KuvroDebianSources)
endif()
kuvro_debian_source(leptonlib KUVRO_LEPTONICA_SOURCE lept_dir)

set(lept_files adaptmap affine arrayaccess bbuffer binexpand binreduce blend bmf bmpio boxbasic boxfunc1
  boxfunc2 boxfunc3 boxfunc4 bytearray ccbord colorcontent coloring colormap colormorph colorquant1
  colorquant2 colorseg colorspace compare conncomp convolve correlscore dnabasic dnafunc1 dwacomb.2
  dwacomblow.2 edge encoding enhance fmorphgen.1 fmorphgenlow.1 fpix1 fpix2 gifiostub gplot graphics
  graymorph grayquant hashmap heap jp2kheader jp2kiostub jpegiostub kernel map morph morphapp morphdwa
  morphseq numabasic numafunc1 numafunc2 pageseg paintcmap pdfio1 pdfio2 pix1 pix2 pix3 pix4 pix5
  pixabasic pixacc pixafunc1 pixafunc2 pixarith pixcomp pixconv pixtiling pngiostub pnmio projective psio2
  ptabasic ptafunc1 ptafunc2 ptra queue rbtree readfile rop roplow rotate rotateam rotateorth rotateshear
  runlength sarray1 sarray2 scale1 scale2 seedfill sel1 sel2 shear skew spixio stack stringcode textops
  tiffiostub utils1 utils2 webpiostub writefile zlibmemstub)
list(TRANSFORM lept_files PREPEND ${lept_dir}/src/)
list(TRANSFORM lept_files APPEND .c)

# The header its configure script would write for a little-endian machine.
set(lept_generated ${CMAKE_BINARY_DIR}/leptonica-include)
file(WRITE ${lept_generated}/endianness.h.new
  "#if !defined(L_BIG_ENDIAN) && !defined(L_LITTLE_ENDIAN)\n#define L_LITTLE_ENDIAN\n#endif\n")
file(COPY_FILE ${lept_generated}/endianness.h.new ${lept_generated}/endianness.h ONLY_IF_DIFFERENT)

add_library(kuvro_leptonica STATIC ${lept_files})
# Not our code: its warnings are not ours to keep clean, nor to fail on.
# The quantizer runs only colorquant2.c's code for any time; the rest is
# compiled at -O1, which takes half the time of -O2.
set_source_files_properties(${lept_files} PROPERTIES COMPILE_OPTIONS "-w;-O1")
set_source_files_properties(${lept_dir}/src/colorquant2.c PROPERTIES COMPILE_OPTIONS "-w")
set_target_properties(kuvro_leptonica PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
target_compile_definitions(kuvro_leptonica PRIVATE HAVE_LIBJPEG=0 HAVE_LIBTIFF=0 HAVE_LIBPNG=0 HAVE_LIBZ=0
  HAVE_LIBGIF=0 HAVE_LIBUNGIF=0 HAVE_LIBWEBP=0 HAVE_LIBWEBP_ANIM=0 HAVE_LIBJP2K=0
  PUBLIC "LEPT_DLL=")
target_include_directories(kuvro_leptonica SYSTEM PUBLIC ${lept_dir}/src ${lept_generated})
add_library(PkgConfig::LEPT ALIAS kuvro_leptonica)
