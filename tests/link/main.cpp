/*
 * Runs the link tests one after another in a single QApplication. Each test object is made by its
 * factory, run with QTest::qExec and freed before the next. The exit status is the sum of their
 * failure counts, so it is zero only when every test passed.
 */
#include <QApplication>
#include <QTest>

#include <memory>

QObject* makeScriptRunnerTest();
QObject* makeTargetLinkTest();
QObject* makeReportProgramTest();
QObject* makeHangingScriptTest();
QObject* makeProgramListTest();
QObject* makeMovedOnWatchTest();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeScriptRunnerTest, makeTargetLinkTest, makeReportProgramTest, makeHangingScriptTest,
                      makeProgramListTest, makeMovedOnWatchTest}) {
        const std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
