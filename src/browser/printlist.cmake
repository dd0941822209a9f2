# The phrase-list print: its text rules in core, its window in gui.
set(printlist_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(core PRIVATE
  ${printlist_dir}/SentenceListPrint.h ${printlist_dir}/SentenceListPrint.cpp)
target_sources(gui PRIVATE
  ${printlist_dir}/SectionListBox.h ${printlist_dir}/SectionListBox.cpp
  ${printlist_dir}/PhraseListPages.h ${printlist_dir}/PhraseListPages.cpp
  ${printlist_dir}/PrintSentencesWindow.h ${printlist_dir}/PrintSentencesWindow.cpp)
