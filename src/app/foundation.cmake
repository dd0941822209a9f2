# The application core's own classes: preferences, version, file types, the maker's
# site, failure reasons and safe file commits, the Qt sides of the platform seams,
# pictures, menu bar, message, wait and about dialogs, and the controls the phrase and
# head-grade windows share (locked edges, text drags, the transfer button, the controls'
# fonts).
set(app_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(core PRIVATE
  ${app_dir}/DatabaseCopy.h ${app_dir}/DatabaseCopy.cpp
  ${app_dir}/DialogFolders.h ${app_dir}/DialogFolders.cpp
  ${app_dir}/FailureReason.h ${app_dir}/FailureReason.cpp
  ${app_dir}/FileTypes.h ${app_dir}/FileTypes.cpp
  ${app_dir}/GermanQtTexts.h ${app_dir}/GermanQtTexts.cpp
  ${app_dir}/MakerSite.h ${app_dir}/MakerSite.cpp
  ${app_dir}/PreferencesClass.h ${app_dir}/PreferencesClass.cpp
  ${app_dir}/PreferencesFile.h ${app_dir}/PreferencesFile.cpp
  ${app_dir}/QtClipboard.h ${app_dir}/QtClipboard.cpp
  ${app_dir}/QtHttpClient.h ${app_dir}/QtHttpClient.cpp
  ${app_dir}/QtWebOpener.h ${app_dir}/QtWebOpener.cpp
  ${app_dir}/SaveFileCommit.h ${app_dir}/SaveFileCommit.cpp
  ${app_dir}/ReportingWebOpener.h ${app_dir}/ReportingWebOpener.cpp
  ${app_dir}/VersionInfo.h ${app_dir}/VersionInfo.cpp)
target_sources(gui PRIVATE
  ${app_dir}/AboutDialog.h ${app_dir}/AboutDialog.cpp
  ${app_dir}/ControlFonts.h ${app_dir}/ControlFonts.cpp
  ${app_dir}/ExtendedEditField.h ${app_dir}/ExtendedEditField.cpp
  ${app_dir}/LockedEdges.h ${app_dir}/LockedEdges.cpp
  ${app_dir}/Menu.h ${app_dir}/Menu.cpp
  ${app_dir}/OKDialog.h ${app_dir}/OKDialog.cpp
  ${app_dir}/OKSheetDialog.h ${app_dir}/OKSheetDialog.cpp
  ${app_dir}/OneButtonDialog.h ${app_dir}/OneButtonDialog.cpp
  ${app_dir}/Pictures.h ${app_dir}/Pictures.cpp
  ${app_dir}/QtFileDialogs.h ${app_dir}/QtFileDialogs.cpp
  ${app_dir}/QtMessages.h ${app_dir}/QtMessages.cpp
  ${app_dir}/TextDrag.h ${app_dir}/TextDrag.cpp
  ${app_dir}/TransferButton.h ${app_dir}/TransferButton.cpp
  ${app_dir}/WaitMessagesWindow.h ${app_dir}/WaitMessagesWindow.cpp)
