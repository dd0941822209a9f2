#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class VersionInfo;

// The outcome of an update check: the running and the newest version, whether an
// update exists and how to get it, and a "Download" button when it can be downloaded.
// At most one exists; closing it discards it.
class UpdateCheckDialog : public QDialog {
    Q_OBJECT

public:
    // The open update dialog, or a new one showing "-" everywhere.
    static UpdateCheckDialog* instance();

    // latest and updateFrom come from the version page and may be null; current is the
    // running program's version. Decides every text and whether "Download" is offered.
    void SetContent(const VersionInfo* latest, const VersionInfo* updateFrom, const VersionInfo* current,
                    const QString& downloadURL);

    // The address "Download" opens; empty whenever the button is not offered.
    QString pDownloadURL;

    QPushButton* DownloadButton() const { return m_downloadButton; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* StaticText2() const { return m_staticText2; }
    QLabel* AppVersionText() const { return m_appVersionText; }
    QLabel* LatestVersionText() const { return m_latestVersionText; }
    QLabel* MessageText() const { return m_messageText; }
    QPushButton* CloseWindowButton() const { return m_closeWindowButton; }
    QWidget* Canvas1() const { return m_canvas1; }
    QLabel* StaticText3() const { return m_staticText3; }
    QFrame* Separator1() const { return m_separator1; }
    QPushButton* BevelButton1() const { return m_bevelButton1; }

private:
    UpdateCheckDialog();
    void createControls();
    void DownloadButton_Action();
    void CloseWindowButton_Action();
    void BevelButton1_Action();

    QPushButton* m_downloadButton = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    QLabel* m_appVersionText = nullptr;
    QLabel* m_latestVersionText = nullptr;
    QLabel* m_messageText = nullptr;
    QPushButton* m_closeWindowButton = nullptr;
    QWidget* m_canvas1 = nullptr;
    QLabel* m_staticText3 = nullptr;
    QFrame* m_separator1 = nullptr;
    QPushButton* m_bevelButton1 = nullptr;
};
