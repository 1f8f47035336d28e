# Cross build for 64-bit ARM (a phone's processor) with Debian's cross compiler and the arm64 libraries
# that multiarch installs beside the build machine's (scripts/setup). The programs run under qemu's user
# mode emulation: CMake prefixes the tests' commands with it, and the tests that start a program
# themselves read it from CARSIM_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# The arm64 libraries' .pc files, not the build machine's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
