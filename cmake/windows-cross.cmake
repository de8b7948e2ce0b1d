# What a build for Windows from Linux needs beyond the toolchain: Windows programs of the
# build (the picture converter, the tests) run under Wine through a wrapper of our own.
find_program(ZEMBRAC_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZEMBRAC_WINE)
    message(FATAL_ERROR "Building for Windows on Linux runs build tools under Wine: install wine64")
endif()

# Wine's DLL search path, as Windows paths on Wine's Z: drive (the Unix root).
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE mingw_stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE mingw_pthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(mingw_stdcxx_dir "${mingw_stdcxx}" DIRECTORY)
get_filename_component(mingw_pthread_dir "${mingw_pthread}" DIRECTORY)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
# The Qt build's own folder, which also keeps its source package and notices (zembrac/).
get_filename_component(ZEMBRAC_QT_PREFIX "${qt_bin_dir}" DIRECTORY)
set(ZEMBRAC_MINGW_RUNTIME_DLLS "${mingw_stdcxx_dir}/libgcc_s_seh-1.dll" "${mingw_stdcxx}"
                               "${mingw_pthread}")
set(wine_path)
foreach(dir IN ITEMS "${qt_bin_dir}" "${mingw_stdcxx_dir}" "${mingw_pthread_dir}")
    string(REPLACE "/" "\\" dir "Z:${dir}")
    list(APPEND wine_path "${dir}")
endforeach()
string(JOIN "\\;" ZEMBRAC_WINEPATH ${wine_path})
set(ZEMBRAC_WINEPREFIX "${CMAKE_BINARY_DIR}/wine")
foreach(script IN ITEMS wine-run.sh wine-test.sh)
    configure_file("${CMAKE_CURRENT_LIST_DIR}/${script}.in" "${CMAKE_BINARY_DIR}/${script}"
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                   GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run.sh")
