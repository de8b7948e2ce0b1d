# The Windows program folder, made whole: Qt's DLLs, the platform plug-in, the MinGW
# runtime, Qt's Chinese strings, a qt.conf that points Qt at this folder, and licenses/
# with the notices of all of them. Packed as a Simplified Chinese NSIS installer and as a
# portable zip, both the same bytes for the same commit.

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              ${ZEMBRAC_MINGW_RUNTIME_DLLS}
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
find_file(ZEMBRAC_QT_CHINESE qtbase_zh_CN.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES "${ZEMBRAC_QT_CHINESE}" DESTINATION translations)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/qt.conf" DESTINATION .)
# Qt and the runtime arrive with their symbol tables; the folder ships without them.
install(CODE "
    file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\"
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)
")
# The notices of what the folder holds, from the Qt build's own record of what went into
# each DLL (scripts/windows/build-qt.sh) and the Debian packages of the MinGW runtime.
find_program(ZEMBRAC_PYTHON python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
install(CODE "
    execute_process(COMMAND \"${ZEMBRAC_PYTHON}\" \"${CMAKE_CURRENT_LIST_DIR}/notices.py\" write
                            \"${ZEMBRAC_QT_PREFIX}/zembrac/notices\"
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" ${ZEMBRAC_MINGW_RUNTIME_DLLS}
                    COMMAND_ERROR_IS_FATAL ANY)
")

install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/installer-lists.cmake")

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME "zembrac-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zembrac)
set(CPACK_NSIS_ZEMBRAC_ICON "${PROJECT_SOURCE_DIR}/assets/zembrac.ico")
set(CPACK_NSIS_ZEMBRAC_PUBLISHER "${ZEMBRAC_PUBLISHER}")
# Our own installer script (NSIS.template.in) in place of CPack's.
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack-per-generator.cmake")
