#pragma once

#include "controls/WrappedLabel.h"

#include <QDialog>
#include <QRect>

class LockedEdges;
class QPushButton;
class WebOpener;

// What the one-button message dialogs share: a header, a text, the OK button and a
// link button that opens the maker's product page. The subclasses give the frame and
// the places of the controls; the window grows taller wherever header or text need
// more lines than the design's places hold, and a word too wide for them, a long name,
// breaks across them. Header and text grow with a resizable window, OK keeps its
// distance to the lower right corner and the link button stays where it is.
class OneButtonDialog : public QDialog {
    Q_OBJECT

public:
    // The title of every message window of the program.
    static QString messageTitle() { return QStringLiteral("Kobalund"); }

    // Puts header and text into the labels, each shown whole; a non-empty caption replaces "OK".
    void InitOKDialog(const QString& header, const QString& text, const QString& caption);

    WrappedLabel* HeaderText() const { return m_headerText; }
    WrappedLabel* SubText() const { return m_subText; }
    QPushButton* OKButton() const { return m_okButton; }
    QWidget* Canvas1() const { return m_canvas; }
    QPushButton* BevelButton1() const { return m_bevelButton; }

    // The size that shows header and text whole: the design's, taller by what they need.
    // A resizable message may still be made smaller; where its screen makes it so, its
    // controls scroll instead.
    QSize minimumSizeHint() const override { return m_fittedSize; }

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

private:
    void createControls();
    void fitTexts();
    void BevelButton1_Action();

    WebOpener* m_web;
    const Layout m_designLayout;
    const QSize m_designSize;
    const Sizing m_sizing;
    QSize m_fittedSize;
    LockedEdges* m_edges = nullptr;
    WrappedLabel* m_headerText = nullptr;
    WrappedLabel* m_subText = nullptr;
    QPushButton* m_okButton = nullptr;
    QWidget* m_canvas = nullptr;
    QPushButton* m_bevelButton = nullptr;
};
