#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QPushButton;
class WebOpener;

// What the one-button message dialogs share: a header, a text, the OK button and a
// link button that opens the maker's product page. The subclasses give the frame and
// the places of the controls; the window grows taller wherever header or text need
// more lines than the design's places hold.
class OneButtonDialog : public QDialog {
    Q_OBJECT

public:
    // The title of every message window of the program.
    static QString messageTitle() { return QStringLiteral("Kobalund"); }

    // Puts header and text into the labels, each shown whole; a non-empty caption replaces "OK".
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

    enum class Sizing { Fixed, Resizable };

    // web may be null: the link button then does nothing. designSize is the smallest
    // size the window takes for its texts.
    OneButtonDialog(WebOpener* web, const Layout& layout, const QSize& designSize, Sizing sizing, QWidget* parent);

    // The places of the controls in a window of fittedSize(): the design's, the header
    // and text taller by what their texts need and everything below moved down as much.
    const Layout& fittedLayout() const { return m_fittedLayout; }
    QSize fittedSize() const { return m_fittedSize; }

private:
    void createControls();
    void fitTexts();
    void BevelButton1_Action();

    WebOpener* m_web;
    const Layout m_designLayout;
    const QSize m_designSize;
    const Sizing m_sizing;
    Layout m_fittedLayout;
    QSize m_fittedSize;
    QLabel* m_headerText = nullptr;
    QLabel* m_subText = nullptr;
    QPushButton* m_okButton = nullptr;
    QWidget* m_canvas = nullptr;
    QPushButton* m_bevelButton = nullptr;
};
