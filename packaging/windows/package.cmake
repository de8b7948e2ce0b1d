# The Windows program folder, made whole: Qt's DLLs, the platform plug-in, the MinGW
# runtime, Qt's Chinese strings and a qt.conf that points Qt at this folder. Packed as a
# Simplified Chinese NSIS installer and as a portable zip.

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

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME "zembrac-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zembrac)
set(CPACK_NSIS_ZEMBRAC_ICON "${PROJECT_SOURCE_DIR}/assets/zembrac.ico")
# Our own installer script (NSIS.template.in) in place of CPack's.
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack-per-generator.cmake")
