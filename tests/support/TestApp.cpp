/*
 * Builds an App over the test doubles with XDG_CONFIG_HOME pointing into the fixture's temporary
 * folder, and restores the variable afterwards.
 */
#include "TestApp.h"

#include "app/App.h"
#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"

TestApp::TestApp()
    : m_previousConfigHome(qgetenv("XDG_CONFIG_HOME"))
    , m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    // Set before App is built, so that the App reads and writes its preferences in the temporary
    // folder.
    qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral("config")).toUtf8());
    m_app = std::make_unique<App>(doubles.platform());
}

TestApp::~TestApp()
{
    // The App goes first, while the temporary configuration folder still applies; only then is the
    // variable put back, or unset if it was unset before.
    m_app.reset();
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_previousConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

bool TestApp::createDatabase()
{
    // An empty key creates the database unencrypted.
    return m_app->phrases().pSentenceDB.Connect(m_folder.filePath(QStringLiteral("phrases.fhd")), QByteArray(),
                                                SentenceDatabase::OpenMode::CreateFile);
}
