#include "controls/TextDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <memory>

namespace {
std::function<void(const QMimeData&)>& dragHook()
{
    static std::function<void(const QMimeData&)> hook;
    return hook;
}
} // namespace

QMimeData* textMimeData(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void runTextDrag(QWidget* source, const QString& text)
{
    if (dragHook()) {
        const std::unique_ptr<QMimeData> data(textMimeData(text));
        dragHook()(*data);
        return;
    }
    auto* drag = new QDrag(source);
    drag->setMimeData(textMimeData(text));
    drag->exec(Qt::CopyAction);
}

void setTextDragHook(std::function<void(const QMimeData&)> hook)
{
    dragHook() = std::move(hook);
}
