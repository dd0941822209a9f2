# The phrase window's tabs beyond the phrase list, and the phrase list's edit mode.
target_sources(gui PRIVATE
  CellEditDelegate.h CellEditDelegate.cpp
  OutlineListBox.h OutlineListBox.cpp
  NumberTabs.h NumberTabs.cpp
  OrientationOutline.h OrientationOutline.cpp
  StandardForm.h StandardForm.cpp
  PhraseEditor.h PhraseEditor.cpp)
