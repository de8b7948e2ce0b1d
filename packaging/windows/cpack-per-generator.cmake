include("${CMAKE_CURRENT_LIST_DIR}/../source-date.cmake")

# The installer is named for what it is; the zip holds one folder named as the zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

# A signed build signs the uninstaller as NSIS writes it into the installer, and the
# installer once it is whole (NSIS.template.in).
if(CPACK_GENERATOR STREQUAL "NSIS"
   AND (DEFINED ENV{ZEMBRAC_SIGN_CERT} OR DEFINED ENV{ZEMBRAC_SIGN_KEY}))
    set(sign "bash \"${CMAKE_CURRENT_LIST_DIR}/sign.sh\" \"%1\"")
    set(CPACK_NSIS_ZEMBRAC_SIGNING "!uninstfinalize '${sign}' = 0\n!finalize '${sign}' = 0")
endif()

# A test build of the installer (tests/windows/test_installed.py), never one that ships:
# with ZEMBRAC_TEST_UNINSTALL_HOLD naming a Windows folder, its uninstaller writes the file
# held there between its two checks for a running Zembrac, and goes on once the file go
# appears beside it.
if(CPACK_GENERATOR STREQUAL "NSIS" AND DEFINED ENV{ZEMBRAC_TEST_UNINSTALL_HOLD})
    set(CPACK_NSIS_ZEMBRAC_TEST_HOLD "!define TEST_HOLD \"$ENV{ZEMBRAC_TEST_UNINSTALL_HOLD}\"")
endif()
