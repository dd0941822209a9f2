#pragma once

class QPoint;
class QWidget;

// Presses the left button at start on widget, moves until a drag starts and releases.
// The test sets a text drag hook first: a platform drag would wait for a drop.
void dragFrom(QWidget* widget, const QPoint& start);
