#pragma once

#include <QByteArray>

#include <functional>
#include <initializer_list>

class QObject;

// One test class of a test program that runs several.
class TestClass {
public:
    TestClass(const char* name, int (*run)(int argc, char** argv));
    // Runs through QTest::qExec under its own class name.
    TestClass(QObject* test);

    QByteArray name;
    std::function<int(int argc, char** argv)> run;
};

// Runs the classes one after another and adds up their failures. QtTest takes a function
// name as one of the class it runs and fails every other class on it; here an argument
// "Class::function" (or "Class::function:tag") picks a function of one class, and when
// any is given, only the classes named run. Every other argument goes to each class.
int runTestClasses(int argc, char** argv, std::initializer_list<TestClass> classes);
