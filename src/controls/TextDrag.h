#pragma once

#include <QString>

#include <functional>

class QMimeData;
class QWidget;

// Text dragged out of the program's lists and transfer buttons: plain text, UTF-8.
QMimeData* textMimeData(const QString& text);

// Runs the platform's drag of the text from the source widget; returns when it is dropped.
void runTextDrag(QWidget* source, const QString& text);

// Tests take the drag's data here instead of starting a platform drag, which would wait
// for a mouse that a headless run does not have. An empty function restores the drag.
void setTextDragHook(std::function<void(const QMimeData&)> hook);
