#pragma once

#include <QString>

struct Platform;
class PhraseLibrary;
class PreferencesClass;
class TargetLink;
class QWidget;

// What the windows need of the running application: the seams, the preferences, the
// phrase library, the target link, the message dialogs and the quit. The application
// object implements it and is the one instance while it lives, so windows reach these
// without knowing the object that creates them.
class AppServices {
public:
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    static AppServices* instance();

    virtual const Platform& platform() const = 0;
    virtual PreferencesClass& prefs() = 0;
    virtual PhraseLibrary& phrases() = 0;
    virtual TargetLink& link() = 0;

    // True while the Open event fills the phrase window.
    virtual bool isStartingUp() const = 0;
    // True while a quit is asking the windows to close.
    virtual bool isQuitting() const = 0;
    // The orderly quit; false when a window refused.
    virtual bool requestQuit() = 0;

    // Writes the preferences file and tells the teacher when it cannot be written.
    bool SavePrefs(const PreferencesClass& prefs);
    // Writes the preferences file; error, where given, says why it could not be written.
    virtual bool WritePrefs(const PreferencesClass& prefs, QString* error) = 0;
    virtual void showPreferencesDialog() = 0;

    virtual void ShowOKDialog(const QString& header, const QString& text, const QString& caption) = 0;
    virtual void ShowOKSheetDialog(const QString& header, const QString& text, const QString& caption) = 0;
    virtual int ShowMessageDialog(const QString& message, const QString& explanation, const QString& action,
                                  const QString& alternate, const QString& cancel, QWidget* parent) = 0;
    virtual void ShowVQZhomepage() = 0;
    virtual void DoEvents() = 0;

protected:
    AppServices();
    virtual ~AppServices();
};
