# Cross-builds Kuvro for 64-bit Windows with Debian's MinGW-w64 (the
# posix-threads runtime, so std::thread works) and runs the built programs
# under Wine:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Everything is linked statically: the .exe files need no DLL beside them.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KUVRO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KUVRO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KUVRO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KUVRO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KUVRO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes libstdc++, libgcc and winpthreads into each program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest, test discovery and custom commands run Windows programs through
# Wine, in a prefix of the build tree's own (see wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
