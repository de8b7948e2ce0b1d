# The Windows program folder, made whole: Qt's DLLs, the platform plug-in, the MinGW
# runtime, Qt's Chinese strings, and licenses/ with the notices of all of them (the
# program carries its own qt.conf, which points Qt at this folder). Packed as a Simplified Chinese NSIS installer and as a
# portable zip, both the same bytes for the same commit.

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              ${ZEMBRAC_MINGW_RUNTIME_DLLS}
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
find_file(ZEMBRAC_QT_CHINESE qtbase_zh_CN.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES "${ZEMBRAC_QT_CHINESE}" DESTINATION translations)
# Qt and the runtime arrive with their symbol tables; the folder ships without them.
install(CODE "
    file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\"
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)
")
# The notices of what the folder holds, from the Qt build's own record of what went into
# each DLL (scripts/windows/build-qt.sh), and of what comes from this machine's Debian
# packages: the MinGW runtime, Qt's translations, and the installer's own code (the NSIS
# stub that the installer and uninstall.exe run on).
set(CPACK_NSIS_COMPRESSOR lzma)
find_file(ZEMBRAC_NSIS_STUB ${CPACK_NSIS_COMPRESSOR}-amd64-unicode PATHS /usr/share/nsis/Stubs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(from_debian)
foreach(dll IN LISTS ZEMBRAC_MINGW_RUNTIME_DLLS)
    get_filename_component(name "${dll}" NAME)
    list(APPEND from_debian "\"${name}=${dll}\"")
endforeach()
list(APPEND from_debian "\"translations/qtbase_zh_CN.qm=${ZEMBRAC_QT_CHINESE}\""
                        "\"the installer and uninstall.exe (NSIS code)=${ZEMBRAC_NSIS_STUB}\"")
list(JOIN from_debian " " from_debian)
install(CODE "
    execute_process(COMMAND \"${ZEMBRAC_PYTHON}\" \"${CMAKE_CURRENT_LIST_DIR}/notices.py\" write
                            \"${ZEMBRAC_QT_PREFIX}/zembrac/notices\"
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
                            \"${CMAKE_CURRENT_LIST_DIR}/Zembrac-LICENSE.txt\"
                            ${from_debian}
                    COMMAND_ERROR_IS_FATAL ANY)
")

# A signed build (ZEMBRAC_SIGN_CERT and ZEMBRAC_SIGN_KEY set as the packages are made)
# signs the program, its skin checker and its skin engine once they are stripped, before
# they are packed.
install(CODE "
    if(DEFINED ENV{ZEMBRAC_SIGN_CERT} OR DEFINED ENV{ZEMBRAC_SIGN_KEY})
        foreach(file $<TARGET_FILE_NAME:zembrac> $<TARGET_FILE_NAME:zembrac-skincheck>
                     $<TARGET_FILE_NAME:zembrac_skin>)
            execute_process(COMMAND bash \"${CMAKE_CURRENT_LIST_DIR}/sign.sh\"
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
")

install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/installer-lists.cmake")

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME "zembrac-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zembrac)
set(CPACK_NSIS_ZEMBRAC_ICON "${PROJECT_SOURCE_DIR}/assets/zembrac.ico")
set(CPACK_NSIS_ZEMBRAC_PUBLISHER "${ZEMBRAC_PUBLISHER}")
# The installer's licence page: Zembrac's terms after a Chinese lead that says where they and
# the notices are kept (licence-page.txt.in), with Windows line ends. Below their title the
# terms' paragraphs are each one line, which the page wraps to its width.
file(READ "${CMAKE_CURRENT_LIST_DIR}/Zembrac-LICENSE.txt" licence_terms)
string(FIND "${licence_terms}" "\n\n" licence_title_end)
string(SUBSTRING "${licence_terms}" 0 ${licence_title_end} licence_title)
string(SUBSTRING "${licence_terms}" ${licence_title_end} -1 licence_paragraphs)
string(REPLACE "\n\n" "<paragraph>" licence_paragraphs "${licence_paragraphs}")
string(REPLACE "\n" " " licence_paragraphs "${licence_paragraphs}")
string(REPLACE "<paragraph>" "\n\n" licence_paragraphs "${licence_paragraphs}")
string(STRIP "${licence_paragraphs}" licence_paragraphs)
set(ZEMBRAC_TERMS "${licence_title}\n\n${licence_paragraphs}\n")
configure_file("${CMAKE_CURRENT_LIST_DIR}/licence-page.txt.in" "${CMAKE_BINARY_DIR}/licence-page.txt"
               @ONLY NEWLINE_STYLE CRLF)
set(CPACK_NSIS_ZEMBRAC_LICENCE_PAGE "${CMAKE_BINARY_DIR}/licence-page.txt")
# Our own installer script (NSIS.template.in) in place of CPack's.
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack-per-generator.cmake")
