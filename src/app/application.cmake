# The application object, its menu commands, start-up and shut-down.
target_sources(core PRIVATE QuitSignalWatcher.h QuitSignalWatcher.cpp SingleInstance.h SingleInstance.cpp)
target_sources(gui PRIVATE App.h App.cpp PrinterSeam.h QtPrinter.h QtPrinter.cpp PrintedFile.h PrintedFile.cpp)
