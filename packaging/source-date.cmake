# Read by cpack before it packs: every time in a package is the time of the last commit
# (SOURCE_DATE_EPOCH), never the clock's, so two builds of one commit give the same bytes.
# A time given in the environment wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_ZEMBRAC_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ZEMBRAC_SOURCE_DATE_EPOCH}")
endif()
