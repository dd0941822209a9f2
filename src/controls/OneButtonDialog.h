#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QPushButton;
class WebOpener;

// What the one-button message dialogs share: a header, a text, the OK button and a
// link button that opens the maker's product page. The subclasses give the frame and
// the places of the controls.
class OneButtonDialog : public QDialog {
    Q_OBJECT

public:
    // Puts header and text into the labels; a non-empty caption replaces "OK".
    void InitOKDialog(const QString& header, const QString& text, const QString& caption);

    QLabel* HeaderText() const { return m_headerText; }
    QLabel* SubText() const { return m_subText; }
    QPushButton* OKButton() const { return m_okButton; }
    QWidget* Canvas1() const { return m_canvas; }
    QPushButton* BevelButton1() const { return m_bevelButton; }

protected:
    struct Layout {
        QRect headerText;
        QRect subText;
        QRect okButton;
        QRect canvas;
        QRect bevelButton;
    };

    // web may be null: the link button then does nothing.
    OneButtonDialog(WebOpener* web, const Layout& layout, QWidget* parent);

private:
    void createControls(const Layout& layout);
    void BevelButton1_Action();

    WebOpener* m_web;
    QLabel* m_headerText = nullptr;
    QLabel* m_subText = nullptr;
    QPushButton* m_okButton = nullptr;
    QWidget* m_canvas = nullptr;
    QPushButton* m_bevelButton = nullptr;
};
