#include "HeadRatingWindowTest.h"
#include "RatingCellsTest.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

// The rating cells and the head-grade window run as one program: both need widgets,
// and weights are typed the German way.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RatingCellsTest cells;
    HeadRatingWindowTest window;
    int failures = 0;
    for (QObject* test : std::initializer_list<QObject*>{&cells, &window})
        failures += QTest::qExec(test, argc, argv);
    return failures;
}
