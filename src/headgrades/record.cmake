# The pupil record, its document and the transfer text: core, no widgets.
target_sources(core PRIVATE
  Schueler.h Schueler.cpp
  PupilDocument.h PupilDocument.cpp
  HeadGradeTransfer.h HeadGradeTransfer.cpp
  HeadGradeDatabase.h HeadGradeDatabase.cpp)
