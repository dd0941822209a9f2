#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QPoint;
class QRect;
class QWidget;
class QWindow;

// Every window opens wholly inside its screen's available area. The window manager
// places a new window itself (below the last one, say) and may leave it hanging over
// the screen's edge; once the placed window is first exposed, it is moved back inside.
// A window of fixed places larger than the area (a large font on a small screen) is first
// made as large as the area, its controls scrolling. Later moves are the user's and stay
// as they are.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    // Watches the application's windows from now on; once is enough.
    static void install();

    // Where a window frame goes: moved up and left just as far as it must to fit; a
    // frame still larger than the area keeps to its top and left edge.
    static QPoint insideArea(const QRect& frame, const QRect& available);
    // The window's frame as the window manager has it now. QWidget keeps the frame it read
    // first, which may have been read while the window manager was still framing the
    // window and then be smaller than the window; such a frame counts as none.
    static QRect frameOf(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlacement(QObject* parent);

    // Shown for the first time, not yet exposed.
    QHash<QWindow*, QPointer<QWidget>> m_waiting;
};
