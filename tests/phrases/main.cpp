#include "CompositionTest.h"
#include "DatabaseTest.h"
#include "ImportTest.h"
#include "OtherQueriesTest.h"
#include "PhraseQueryTest.h"

#include <QCoreApplication>
#include <QTest>

// The phrase library's tests share one fixture and run as one test program.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CompositionTest composition;
    DatabaseTest database;
    PhraseQueryTest queries;
    OtherQueriesTest otherQueries;
    ImportTest import;
    int failures = 0;
    for (QObject* test : std::initializer_list<QObject*>{&composition, &database, &queries, &otherQueries, &import})
        failures += QTest::qExec(test, argc, argv);
    return failures;
}
