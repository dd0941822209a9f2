#include "TestClasses.h"

#include <QApplication>

// One executable for the application core; each test class lives in its own file and
// runs through its own function.
int runPreferencesTests(int argc, char** argv);
int runPicturesTests(int argc, char** argv);
int runSeamsTests(int argc, char** argv);
int runMenuTests(int argc, char** argv);
int runDialogsTests(int argc, char** argv);
int runFailureReasonTests(int argc, char** argv);
int runLargeFontTests(int argc, char** argv);
int runStartMessagesTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return runTestClasses(argc, argv,
                          {{"PreferencesTest", runPreferencesTests}, {"PicturesTest", runPicturesTests},
                           {"SeamsTest", runSeamsTests}, {"MenuTest", runMenuTests},
                           {"DialogsTest", runDialogsTests}, {"FailureReasonTest", runFailureReasonTests},
                           {"LargeFontTest", runLargeFontTests}, {"StartMessagesTest", runStartMessagesTests}});
}
