#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

QObject* makeSpellingWordsTest();
QObject* makeSpellingTest();

int main(int argc, char** argv)
{
    // Enchant keeps the personal word list in the user's configuration folder, which GLib
    // reads once; words the tests add go to a folder of their own, never to the real one.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    qunsetenv("ENCHANT_CONFIG_DIR");

    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeSpellingWordsTest, makeSpellingTest}) {
        const std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
