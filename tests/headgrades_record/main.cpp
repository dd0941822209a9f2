#include "HeadGradeDatabaseTest.h"
#include "HeadGradeTransferTest.h"
#include "PupilDocumentTest.h"
#include "SchuelerTest.h"

#include <QCoreApplication>
#include <QTest>

// The pupil record, its document, its transfer text and its database reading share
// one fixture, so they run as one test program.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SchuelerTest schueler;
    PupilDocumentTest document;
    HeadGradeTransferTest transfer;
    HeadGradeDatabaseTest database;
    int failures = 0;
    for (QObject* test : std::initializer_list<QObject*>{&schueler, &document, &transfer, &database})
        failures += QTest::qExec(test, argc, argv);
    return failures;
}
