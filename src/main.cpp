#include "app/AboutDialog.h"
#include "app/App.h"
#include "app/QtClipboard.h"
#include "app/QtFileDialogs.h"
#include "app/QtHttpClient.h"
#include "app/QtMessages.h"
#include "app/QtPrinter.h"
#include "app/QtWebOpener.h"
#include "app/QuitSignalWatcher.h"
#include "link/ProcessScriptRunner.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarazavur"));
    // The phrase window only minimises when closed; the program ends by its own quit.
    QApplication::setQuitOnLastWindowClosed(false);

    QtWebOpener web;
    QtMessages messages(&web);
    QtFileDialogs files;
    QtClipboard clipboard;
    ProcessScriptRunner scripts;
    QtHttpClient http;
    QtPrinter printer;
    const Platform platform{&messages, &files, &clipboard, &scripts, &web, &http, &printer};

    App app(platform);
    QuitSignalWatcher quitSignals;
    QObject::connect(&quitSignals, &QuitSignalWatcher::quitRequested, &app, &App::requestQuit);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app, [&app] { app.requestQuit(); });

    app.Event_Open();
    AboutDialog::instance(app.pVersionInfo.get(), app.platform().web); // the hidden default window

    // A pupil document named on the command line is opened as one opened from the desktop.
    const QStringList documents = QApplication::arguments().mid(1);
    QTimer::singleShot(0, &app, [&app, documents] {
        if (app.pAppIsQuitting)
            return;
        for (const QString& path : documents)
            app.Event_OpenDocument(path);
    });
    return QApplication::exec();
}
