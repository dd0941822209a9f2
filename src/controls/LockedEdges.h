#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps controls placed by fixed coordinates in step with their container: a control
// keeps its distance to every container edge it is locked to. Locked left and right it
// grows with the width, right only it moves with the right edge, neither it stays put;
// the same holds vertically. Sizes never go below zero.
class LockedEdges : public QObject {
    Q_OBJECT

public:
    // designSize is the container's size for which the controls' geometry was laid out.
    LockedEdges(QWidget* container, QSize designSize);

    // Registers a control with its design geometry, which it is given at once.
    void lock(QWidget* control, const QRect& designGeometry, Qt::Edges edges);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> control;
        QRect design;
        Qt::Edges edges;
    };
    static QRect place(const Placement& placement, QSize design, QSize now);
    void apply(QSize containerSize);

    QWidget* m_container;
    QSize m_designSize;
    QHash<QWidget*, Placement> m_placements;
};
