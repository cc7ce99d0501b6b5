# Wine, to run Windows programs on Linux through wine-run.sh in the prefix DANKESHI_WINE_PREFIX:
# DANKESHI_WINE_COMMAND is the command, to be followed by the program.
find_program(DANKESHI_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine's loader")
if(NOT DANKESHI_WINE)
  message(FATAL_ERROR "Windows programs are tested under Wine: install Debian's wine64, or "
                      "configure with -DBUILD_TESTING=OFF")
endif()
set(DANKESHI_WINE_PREFIX "${PROJECT_BINARY_DIR}/wineprefix" CACHE PATH "The tests' Wine prefix")
set(DANKESHI_WINE_RUN "${PROJECT_SOURCE_DIR}/cmake/wine-run.sh")
set(DANKESHI_WINE_COMMAND env "WINE=${DANKESHI_WINE}" "WINEPREFIX=${DANKESHI_WINE_PREFIX}"
                          "${DANKESHI_WINE_RUN}")
