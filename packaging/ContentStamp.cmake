# The data folder says which build it belongs to (content/VERSION), so the game
# can refuse another version's data. The version itself is the project's: the
# stamp only repeats it, and a stamp left behind at a version bump stops the
# configure step here rather than every run of the game.
file(STRINGS ${CMAKE_SOURCE_DIR}/content/VERSION _content_version LIMIT_COUNT 1)
if(NOT _content_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "content/VERSION says '${_content_version}' but the project is version ${PROJECT_VERSION}: "
                      "write ${PROJECT_VERSION} into content/VERSION")
endif()

# A build folder finds the source tree's data the way an installation finds its
# own: bin/../share/bazarcheh, here a link to content/.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
# Made again at each configure, so a moved source tree is followed.
if(IS_SYMLINK ${CMAKE_BINARY_DIR}/share/bazarcheh OR NOT EXISTS ${CMAKE_BINARY_DIR}/share/bazarcheh)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/share/bazarcheh SYMBOLIC)
endif()
