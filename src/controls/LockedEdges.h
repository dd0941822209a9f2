#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QWidget;

// Keeps controls placed by fixed coordinates in step with their container: a control
// keeps its distance to every container edge it is locked to. Locked left and right it
// grows with the width, right only it moves with the right edge, neither it stays put;
// the same holds vertically. Sizes never go below zero.
//
// The coordinates are laid out for a smaller user-interface font than many desktops use.
// Where a font leaves a control's text no room, the whole layout grows with the font
// instead: every place and size, the container and the window, by one factor across and
// one down, so that nothing moves against anything else and no control comes to lie over
// another. Where the window so grown is larger than its screen leaves room for, the
// window keeps to that room and the controls scroll inside it, at the size the font gives
// them.
class LockedEdges : public QObject {
    Q_OBJECT

public:
    // designSize is the container's size for which the controls' geometry was laid out.
    LockedEdges(QWidget* container, QSize designSize);

    // Registers a control with its design geometry in its parent's coordinates, which it
    // is given at once. A control inside another locked one (a group box) is locked with
    // no edges.
    void lock(QWidget* control, const QRect& designGeometry, Qt::Edges edges);

    // Once the controls are locked and have their texts and fonts: grows the layout by the
    // least factors that give every control's text its room. Where every text fits, all
    // stays exactly as designed; where only heights fall short, all widths stay.
    void growForTexts();

    // Once the window is first shown, with room what its screen leaves it: a window larger
    // than room takes no more than it, and its controls scroll. A resizable one keeps the
    // smallest size its controls need as far as room allows. A window that fits stays
    // exactly as it is.
    void fitWindowInto(QSize room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> control;
        QRect design;
        Qt::Edges edges;
    };
    QRect scaled(const QRect& design) const;
    QSize scaled(QSize design) const;
    QRect place(const Placement& placement, QSize now) const;
    void apply(QSize containerSize);
    // The container and its window grow by growth; a window of fixed size stays fixed.
    void grow(QSize growth);
    // The widget that goes into the scroll area: the container, or one that takes over the
    // controls where the container is the window itself.
    QWidget* scrolledContent();

    QWidget* m_container;
    QSize m_designSize;
    // How much wider and taller the layout has grown than designed.
    QSizeF m_scale{1.0, 1.0};
    QHash<QWidget*, Placement> m_placements;
};
