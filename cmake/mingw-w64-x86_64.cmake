# Cross-building for 64-bit Windows from Debian with MinGW-w64 (the POSIX-threads compiler,
# which std::thread and std::mutex need). Used both for Qt and for the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEMBRAC_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEMBRAC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEMBRAC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEMBRAC_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot and the Qt built for Windows, never
# from the host; programs (moc, rcc, uic) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZEMBRAC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

