/*
 * Runs the two test objects in turn under one QApplication and exits with the sum of their failure
 * counts.
 */
#include <QApplication>
#include <QTest>

#include <memory>

QObject* makePrefsDialogTest();
QObject* makeUpdateCheckTest();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makePrefsDialogTest, makeUpdateCheckTest}) {
        const std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
