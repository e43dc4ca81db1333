# Cross-builds the 32-bit Windows DLL with MinGW-w64 (the POSIX-threads flavour, whose C++
# run time is complete). Libraries come from the MinGW sysroot and from the prefixes listed in
# CMAKE_FIND_ROOT_PATH, never from the build machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QV_DOX_MINGW_TRIPLE i686-w64-mingw32)

set(CMAKE_C_COMPILER ${QV_DOX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_DOX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QV_DOX_MINGW_TRIPLE}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QV_DOX_MINGW_TRIPLE})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
