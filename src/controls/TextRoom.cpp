#include "controls/TextRoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// A control's frame and margins stay as they are when it grows, so the room for its text
// grows at least in the same proportion as the control: the ratio of needed to given room
// is enough growth. A text that does not fit asks a pixel more, which the rounding of the
// grown places may take away.
QSizeF ratio(QSize needed, QSize room)
{
    const auto axis = [](int need, int has) {
        has = std::max(1, has);
        return double(need > has ? need + 1 : need) / has;
    };
    return {axis(needed.width(), room.width()), axis(needed.height(), room.height())};
}

constexpr QSizeF kFits(1.0, 1.0);

QSizeF shortfallIn(const QWidget& control, const QRect& room, int flags, const QString& text)
{
    if (text.isEmpty())
        return kFits;
    return ratio(control.fontMetrics().boundingRect(room, flags, text).size(), room.size());
}

QSizeF labelShortfall(const QLabel& label)
{
    if (!label.pixmap().isNull())
        return kFits;
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return shortfallIn(label, room, flags, label.text());
}

// Check boxes and radio buttons draw their text beside the tick, in the contents' element.
QSizeF tickBoxShortfall(const QAbstractButton& box, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    const QRect room = box.style()->subElementRect(contents, &option, &box);
    return shortfallIn(box, room, Qt::AlignLeft | Qt::AlignVCenter, box.text());
}

QSizeF pushButtonShortfall(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault() || button.isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return shortfallIn(button, room, Qt::AlignCenter, button.text());
}

QSizeF toolButtonShortfall(const QToolButton& button)
{
    if (button.text().isEmpty() || button.toolButtonStyle() == Qt::ToolButtonIconOnly)
        return kFits;
    // Its size hint measures icon and text together, without a minimum of its own.
    return ratio(button.sizeHint(), button.size());
}

QSizeF popupMenuShortfall(const QComboBox& menu)
{
    QStyleOptionComboBox option;
    option.initFrom(&menu);
    option.currentText = menu.currentText();
    const QRect room = menu.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &menu);
    return shortfallIn(menu, room, Qt::AlignLeft | Qt::AlignVCenter, menu.currentText());
}

QSizeF editFieldShortfall(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    // The field keeps one pixel above and below its line.
    const QRect room = field.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                           .marginsRemoved(field.textMargins())
                           .adjusted(0, 1, 0, -1);
    return ratio(QSize(0, field.fontMetrics().height()), room.size());
}

QSizeF groupBoxShortfall(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return kFits;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // The title keeps its inset on both sides.
    return ratio(QSize(title.right() + 1 + title.left(), title.height()), QSize(box.width(), title.height()));
}

QSizeF tabsShortfall(const QTabWidget& tabs)
{
    const QSize tabsNeed = tabs.tabBar()->sizeHint();
    return ratio(tabsNeed, QSize(tabs.width(), tabsNeed.height()));
}

} // namespace

QSizeF textShortfall(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return labelShortfall(*label);
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return tickBoxShortfall(*box, QStyle::SE_CheckBoxContents);
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return tickBoxShortfall(*radio, QStyle::SE_RadioButtonContents);
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return pushButtonShortfall(*button);
    if (const auto* button = qobject_cast<const QToolButton*>(&control))
        return toolButtonShortfall(*button);
    if (const auto* menu = qobject_cast<const QComboBox*>(&control))
        return popupMenuShortfall(*menu);
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return editFieldShortfall(*field);
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return groupBoxShortfall(*box);
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&control))
        return tabsShortfall(*tabs);
    return kFits;
}
