#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class VersionInfo;
class WebOpener;

// The about box: lettering, version line and a link bar to the maker's product page.
// Made hidden at start-up; closing it deletes it, and the next request makes a new one.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    // The about box that exists, or a new hidden one whose version line shows version
    // ("-" when null) and whose link bar opens pages through web (may be null).
    static AboutDialog* instance(const VersionInfo* version, WebOpener* web);

    QLabel* Canvas1() const { return m_canvas; }
    QPushButton* OKButton() const { return m_okButton; }
    QLabel* StaticText2() const { return m_staticText2; }
    QPushButton* BevelButton1() const { return m_bevelButton; }
    QLabel* VersionInfoText() const { return m_versionInfoText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AboutDialog(const VersionInfo* version, WebOpener* web);
    void createControls();
    void BevelButton1_Action();

    WebOpener* m_web;
    QLabel* m_canvas = nullptr;
    QPushButton* m_okButton = nullptr;
    QLabel* m_staticText2 = nullptr;
    QPushButton* m_bevelButton = nullptr;
    QLabel* m_versionInfoText = nullptr;
};
