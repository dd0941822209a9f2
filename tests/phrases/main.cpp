#include "CompositionTest.h"
#include "DatabaseTest.h"
#include "ImportTest.h"
#include "OtherQueriesTest.h"
#include "PhraseQueryTest.h"
#include "TestClasses.h"

#include <QCoreApplication>

// The phrase library's tests share one fixture and run as one test program.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CompositionTest composition;
    DatabaseTest database;
    PhraseQueryTest queries;
    OtherQueriesTest otherQueries;
    ImportTest import;
    return runTestClasses(argc, argv, {&composition, &database, &queries, &otherQueries, &import});
}
