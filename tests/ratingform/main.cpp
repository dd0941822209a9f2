#include "RatingBarTest.h"
#include "RatingFormTest.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

// Bars and form run as one program; weights print the German way.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RatingBarTest bars;
    RatingFormTest form;
    int failures = 0;
    for (QObject* test : std::initializer_list<QObject*>{&bars, &form})
        failures += QTest::qExec(test, argc, argv);
    return failures;
}
