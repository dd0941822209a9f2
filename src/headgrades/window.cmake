# The head-grade window and its owner-drawn rating list: gui.
target_sources(gui PRIVATE
  CustomListboxCell.h
  AlternatingList.h AlternatingList.cpp
  CustomCellListbox.h CustomCellListbox.cpp
  KopfnotenListBox.h KopfnotenListBox.cpp
  RatingCell.h RatingCell.cpp
  RatingResultCell.h RatingResultCell.cpp
  HeadRatingWindow.h HeadRatingWindow.cpp)
