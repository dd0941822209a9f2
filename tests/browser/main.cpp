/*
 * Runs each browser test object in turn under one QApplication and returns the summed count of
 * failed test functions, so zero means every suite passed.
 */
#include <QApplication>
#include <QTest>

#include <memory>

QObject* makeControlsTest();
QObject* makeSentenceWindowTest();
QObject* makePhraseWindowTabsTest();
QObject* makePhraseEditingTest();
QObject* makeDarkDesktopTest();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeControlsTest, makeSentenceWindowTest, makePhraseWindowTabsTest, makePhraseEditingTest,
                      makeDarkDesktopTest}) {
        const std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
