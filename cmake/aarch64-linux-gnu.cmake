# Cross-building for 64-bit ARM Linux (arm64) on Debian with its multiarch packages: the
# cross-compiler of crossbuild-essential-arm64, and the arm64 Qt and libraries installed
# beside the host's (qt6-base-dev:arm64). Qt's build programs (moc, rcc, uic) are the
# host's; programs of this build that a build step or a test runs go through qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZEMBRAC_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ZEMBRAC_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZEMBRAC_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ZEMBRAC_CROSS_TRIPLET})
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# The arm64 libraries' pkg-config files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${ZEMBRAC_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
