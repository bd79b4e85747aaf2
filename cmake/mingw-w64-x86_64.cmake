# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers. The
# posix-threads variant is the one whose C++ library has std::thread and
# std::mutex, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRAN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRAN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRAN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRAN_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot (and from the prefixes
# given in CMAKE_PREFIX_PATH, such as the cross-built Qt), never from the
# host's /usr; programs (moc, rcc, uic) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KESTRAN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
