/*
 * Runs several QtTest classes from one main and splits the command line so that each
 * Class::function argument reaches only its own class.
 */
#include "TestClasses.h"

#include <QByteArrayList>
#include <QMap>
#include <QObject>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

TestClass::TestClass(const char* name, int (*run)(int argc, char** argv))
    : name(name), run(run)
{
}

// The lambda keeps only the raw pointer, so the test object must live until run is called.
TestClass::TestClass(QObject* test)
    : name(test->metaObject()->className())
    , run([test](int argc, char** argv) { return QTest::qExec(test, argc, argv); })
{
}

int runTestClasses(int argc, char** argv, std::initializer_list<TestClass> classes)
{
    // argv[0] leads the argument list of every class.
    QByteArrayList common{argv[0]};
    QMap<QByteArray, QByteArrayList> picked;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const qsizetype separator = argument.indexOf("::");
        // A separator at position 0 keeps "::x" common, and options starting with '-' stay common
        // even if they contain "::". For example, "Foo::bar:tag" gives picked["Foo"] =
        // {"bar:tag"}.
        if (separator > 0 && !argument.startsWith('-'))
            picked[argument.left(separator)].append(argument.mid(separator + 2));
        else
            common.append(argument);
    }
    // An unknown class name stops the whole run with 1 before any class runs.
    for (auto name = picked.keyBegin(); name != picked.keyEnd(); ++name) {
        if (std::none_of(classes.begin(), classes.end(), [&](const TestClass& test) { return test.name == *name; })) {
            std::fprintf(stderr, "No test class %s in this program\n", name->constData());
            return 1;
        }
    }

    int failures = 0;
    for (const TestClass& test : classes) {
        // With nothing picked, every class runs; otherwise only the named classes run.
        if (!picked.isEmpty() && !picked.contains(test.name))
            continue;
        QByteArrayList arguments = common + picked.value(test.name);
        // The pointers point into arguments, which lives until run returns.
        std::vector<char*> pointers;
        for (QByteArray& argument : arguments)
            pointers.push_back(argument.data());
        failures += test.run(int(pointers.size()), pointers.data());
    }
    return failures;
}
