#pragma once

#include "TestPlatform.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

class App;

// An application object over the test doubles, for tests of windows that reach it
// through AppServices::instance(). Its preferences folder ($XDG_CONFIG_HOME) is a temporary
// folder of its own, which also holds the files a test writes. Needs a QApplication.
class TestApp {
public:
    TestApp();
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    App& app() { return *m_app; }
    // A folder for the test's own files, removed with the fixture.
    QString folder() const { return m_folder.path(); }

    // Creates an empty, unencrypted phrase database in folder() and leaves it open as
    // the application's phrase database, for the test to fill; false on failure.
    bool createDatabase();

    TestPlatform doubles;

private:
    QTemporaryDir m_folder;
    QByteArray m_previousConfigHome;
    bool m_hadConfigHome = false;
    std::unique_ptr<App> m_app;
};
