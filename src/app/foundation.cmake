# The application core's own classes: preferences, version, file types, pictures,
# menu bar, message, wait and about dialogs.
target_sources(core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PreferencesClass.h ${CMAKE_CURRENT_LIST_DIR}/PreferencesClass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreferencesFile.h ${CMAKE_CURRENT_LIST_DIR}/PreferencesFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionInfo.h ${CMAKE_CURRENT_LIST_DIR}/VersionInfo.cpp)
