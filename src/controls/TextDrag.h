#pragma once

#include <QString>

#include <functional>

class QDrag;
class QMimeData;
class QPixmap;
class QWidget;

// Text dragged out of the program's lists and transfer buttons: plain text, UTF-8.
QMimeData* textMimeData(const QString& text);

// The pointer shown while a text is dragged: the platform's own drag cursors, the arrow
// pointer, or the closed hand.
enum class DragCursor { Platform, Arrow, ClosedHand };

// The picture a drag shows as its pointer; null for the platform's own. Qt puts the
// hot spot of a drag cursor in its middle, so the pointer's tip sits there.
QPixmap dragCursorPicture(DragCursor cursor);

// Runs the platform's drag of the text from the source widget with that pointer;
// returns when it is dropped.
void runTextDrag(QWidget* source, const QString& text, DragCursor cursor);

// Tests take the drag here instead of running it, which would wait for a mouse that a
// headless run does not have. An empty function restores the drag.
void setTextDragHook(std::function<void(const QDrag&)> hook);
