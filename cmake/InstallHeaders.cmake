# Installs the public headers (see PublicHeaders.cmake), rewriting their "subsystem/Name.h"
# includes to <pagepress/subsystem/Name.h>, so that a consumer needs only the installed
# include/ folder on its path.
#   SOURCE_DIR   src/ of the checkout
#   DEST         the installation's include/pagepress folder (DESTDIR applied by the caller)
#   ROOTS        the umbrella headers, relative to SOURCE_DIR (a ;-list)
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/PublicHeaders.cmake")
pagepress_public_headers("${SOURCE_DIR}" "${ROOTS}" public)

file(REMOVE_RECURSE "${DEST}")
foreach(header IN LISTS public)
  file(READ "${SOURCE_DIR}/${header}" text)
  string(REGEX REPLACE "#include \"([A-Za-z0-9_/]+\\.h)\"" "#include <pagepress/\\1>" text "${text}")
  get_filename_component(dir "${DEST}/${header}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${DEST}/${header}" "${text}")
  message(STATUS "Installing: ${DEST}/${header}")
endforeach()
