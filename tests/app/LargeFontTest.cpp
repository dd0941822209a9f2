/*
 * Opens the program's windows and dialogs under a 12-point application font and checks their
 * layout against what Qt's styles report. Each control's text must fit its room and stay where the
 * window or a scroll can show it, no two controls may cover the same pixels, and the frame must
 * end inside the screen's free area. drawn() turns each named, visible control into a Drawn
 * record, and layoutFaults() checks those records one by one and then pair by pair. Other cases
 * check that fitting a window to its screen keeps its smallest size, that long names leave the
 * preferences dialog's size alone, and that a LockedEdges layout keeps its edge margins.
 * initTestCase sets the large font before TestApp and its database are made, and cleanupTestCase
 * undoes both in reverse order.
 */
#include "TestApp.h"
#include "browser/PrintSentencesWindow.h"
#include "browser/SentenceWindow.h"
#include "controls/AboutDialog.h"
#include "controls/LockedEdges.h"
#include "controls/OKDialog.h"
#include "controls/OKSheetDialog.h"
#include "controls/WaitMessagesWindow.h"
#include "controls/WindowPlacement.h"
#include "foundation/AppServices.h"
#include "foundation/PreferencesClass.h"
#include "headgrades/HeadRatingWindow.h"
#include "settings/PrefsDialog.h"
#include "settings/UpdateCheckDialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using OpenWindow = std::function<QWidget*()>;
// Lets a window factory travel through a QTest data column, so each row builds its window only
// when its own test runs.
Q_DECLARE_METATYPE(OpenWindow)

namespace {

// Where a control draws its text and what of it covers the window, in the control's own
// coordinates. Frames may touch and share an edge (list boxes do), so a framed control
// covers only what lies inside its frame.
struct Drawn {
    // Left empty for pictures, scroll areas and plain controls, whose text is not measured.
    // layoutFaults compares room and needed only when text is set.
    QString text;
    QRect room;   // the place the control gives its text
    QRect needed; // the text as drawn there, measured with the control's font
    // In the control's own coordinates. When it is empty, the control takes no part in the overlap
    // check.
    QRegion covered;
};

QRect textIn(const QWidget* control, const QRect& room, int flags, const QString& text)
{
    // Given a room narrower than the text and no wrap flag, the bounding rect comes out wider than
    // room, and layoutFaults reports that as a fault.
    return control->fontMetrics().boundingRect(room, flags, text);
}

// A wrapped text covers its lines, not the box around them: a short last line leaves room
// for a button beside it.
QRegion wrappedLines(const QLabel* label, const QRect& room)
{
    // Lays the text out again as a wrapping label would. Each line gets the room's width and sits
    // directly below the previous one, and y sums the line heights.
    QTextLayout layout(label->text(), label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QRegion lines;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        // naturalTextRect covers only the width the line's words take, so a short last line adds
        // no more than itself to the region.
        lines += line.naturalTextRect().toAlignedRect();
    }
    layout.endLayout();
    const QRect block = QStyle::alignedRect(label->layoutDirection(), label->alignment() & Qt::AlignVertical_Mask,
                                            QSize(room.width(), qCeil(y)), room);
    return lines.translated(block.topLeft());
}

std::optional<Drawn> drawnLabel(const QLabel* label)
{
    // The label's margin lies inside contentsRect on every side, so room loses it twice in each
    // direction: a margin of 4 takes 8 off the width and 8 off the height.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const QPixmap picture = label->pixmap();
    if (!picture.isNull()) {
        // A picture covers what it does not leave see-through.
        const QRect place = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                picture.deviceIndependentSize().toSize(), room);
        const QBitmap opaque = picture.mask();
        // A picture without a mask counts as covering every pixel of its aligned place.
        const QRegion covered = opaque.isNull() ? QRegion(QRect(QPoint(), place.size())) : QRegion(opaque);
        // A picture has no text, so it is only checked for covering other controls.
        return Drawn{{}, room, {}, covered.translated(place.topLeft())};
    }
    if (label->text().isEmpty())
        return std::nullopt;
    // With word wrap the measure may grow in height instead of width, so a wrapped label fails on
    // height rather than width.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = textIn(label, room, flags, label->text());
    return Drawn{label->text(), room, needed, label->wordWrap() ? wrappedLines(label, room) : QRegion(needed)};
}

std::optional<Drawn> drawnTickBox(const QAbstractButton* box, QStyle::SubElement contents,
                                  QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect room = box->style()->subElementRect(contents, &option, box);
    const QRect needed = textIn(box, room, Qt::AlignLeft | Qt::AlignVCenter, box->text());
    // The region is the text plus the indicator, not the whole widget, so a tick box stretched
    // wider than its text may lie beside another control.
    return Drawn{box->text(), room, needed, needed | box->style()->subElementRect(indicator, &option, box)};
}

std::optional<Drawn> drawnPushButton(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Some styles give auto-default buttons a different contents rect, so the option must match
    // how the button is drawn.
    if (button->autoDefault() || button->isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // A push button covers its whole rect, frame included, while its text must fit inside the
    // contents room.
    return Drawn{button->text(), room, textIn(button, room, Qt::AlignCenter, button->text()), button->rect()};
}

std::optional<Drawn> drawnToolButton(const QToolButton* button)
{
    // An icon-only or empty tool button has no text to fit but still covers its rect.
    if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return Drawn{{}, {}, {}, button->rect()};
    // Text and icon side by side: the button's own measure of both.
    return Drawn{button->text(), button->rect(), QRect(QPoint(), button->sizeHint()), button->rect()};
}

std::optional<Drawn> drawnPopupMenu(const QComboBox* menu)
{
    QStyleOptionComboBox option;
    option.initFrom(menu);
    // currentText is set before asking for the edit field, so the style measures with the entry
    // actually shown.
    option.currentText = menu->currentText();
    const QRect room =
        menu->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu);
    return Drawn{menu->currentText(), room, textIn(menu, room, Qt::AlignLeft | Qt::AlignVCenter, menu->currentText()),
                 menu->rect()};
}

std::optional<Drawn> drawnEditField(const QLineEdit* field)
{
    // Typed text scrolls sideways; one line of it must fit the field's height.
    QStyleOptionFrame option;
    option.initFrom(field);
    // The contents rect is measured inside the frame, so the option needs the frame's width from
    // the same style.
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QRect room = field->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                           .marginsRemoved(field->textMargins())
                           .adjusted(0, 1, 0, -1);
    const QString sample = QStringLiteral("Ägypten");
    // needed is one pixel wide and one font line high at the room's top-left, so only the height
    // is checked. The sample appears only in fault messages.
    return Drawn{sample, room, QRect(room.topLeft(), QSize(1, field->fontMetrics().height())), field->rect()};
}

std::optional<Drawn> drawnGroupBox(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The title rect is both the needed area and the covering area, and the room is the whole box.
    // The title must therefore fit inside the box, and controls inside the frame do not count as
    // lying over the box.
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return Drawn{box->title(), box->rect(), title, title};
}

std::optional<Drawn> drawnTabs(const QTabWidget* tabs)
{
    const QTabBar* bar = tabs->tabBar();
    const QRect shown = bar->geometry();
    // The first tab's text only names the fault. The bar's full sizeHint must fit its shown
    // geometry, so a bar shown smaller than it asks for is reported.
    return Drawn{bar->tabText(0), shown, QRect(shown.topLeft(), bar->sizeHint()), shown};
}

// QLabel derives from QFrame, so each specific kind must be tried before the exact QWidget/QFrame
// check near the end, or labels would be dropped as background boxes.
std::optional<Drawn> drawn(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return drawnLabel(label);
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return drawnTickBox(box, QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxIndicator);
    if (const auto* radio = qobject_cast<const QRadioButton*>(control))
        return drawnTickBox(radio, QStyle::SE_RadioButtonContents, QStyle::SE_RadioButtonIndicator);
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return drawnPushButton(button);
    if (const auto* button = qobject_cast<const QToolButton*>(control))
        return drawnToolButton(button);
    if (const auto* menu = qobject_cast<const QComboBox*>(control))
        return drawnPopupMenu(menu);
    if (const auto* field = qobject_cast<const QLineEdit*>(control))
        return drawnEditField(field);
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return drawnGroupBox(box);
    if (const auto* tabs = qobject_cast<const QTabWidget*>(control))
        return drawnTabs(tabs);
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(control))
        return Drawn{{}, {}, {}, area->contentsRect()};
    // Empty places and background boxes cover nothing.
    if (control->metaObject() == &QWidget::staticMetaObject || control->metaObject() == &QFrame::staticMetaObject)
        return std::nullopt;
    // Any other control covers its whole rect and has no text to fit.
    return Drawn{{}, {}, {}, control->rect()};
}

// The controls a window shows now: every named one but Qt's own parts.
QList<QWidget*> shownControls(QWidget* window)
{
    QList<QWidget*> controls;
    // findChildren searches recursively, so controls in nested containers count too.
    // isVisibleTo(window) leaves out controls on tab pages that are not current.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_"))
            && child->isVisibleTo(window))
            controls.append(child);
    }
    return controls;
}

template <typename Area>
Area inWindow(const QWidget* control, const Area& area)
{
    // mapTo gives the control's origin in window coordinates, and the area is shifted by that
    // offset.
    return area.translated(control->mapTo(control->window(), QPoint()));
}

// Where a control can be seen: the window, or the whole content of a scroll area in it,
// which a scroll brings into view.
QRect reachable(const QWidget* control)
{
    // Walks up from the control's parent to its window. An ancestor that is a QScrollArea's widget
    // has the viewport as parent and the area above that, and the first such ancestor found gives
    // the reachable rect in window coordinates.
    for (const QWidget* ancestor = control->parentWidget(); !ancestor->isWindow();
         ancestor = ancestor->parentWidget()) {
        const QWidget* viewport = ancestor->parentWidget();
        const auto* area = qobject_cast<const QScrollArea*>(viewport->parentWidget());
        if (area && area->widget() == ancestor)
            return inWindow(ancestor, ancestor->rect());
    }
    // Outside any scroll area, text must lie within the window's own rect.
    return control->window()->rect();
}

QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    QList<std::pair<QWidget*, QRegion>> covering;
    for (QWidget* control : shownControls(window)) {
        const std::optional<Drawn> shown = drawn(control);
        if (!shown)
            continue;
        const QString name = control->objectName();
        if (!shown->text.isEmpty()) {
            // Either dimension alone makes a fault. A 120×18 text in a 100×20 room gives "needs
            // 120x18, has 100x20".
            if (shown->needed.width() > shown->room.width() || shown->needed.height() > shown->room.height())
                faults.append(QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                                  .arg(name, shown->text)
                                  .arg(shown->needed.width())
                                  .arg(shown->needed.height())
                                  .arg(shown->room.width())
                                  .arg(shown->room.height()));
            // A text can fit its room while the room itself runs past the window's edge or past a
            // scroll area's content. This second check catches that.
            if (!reachable(control).contains(inWindow(control, shown->needed)))
                faults.append(name + QStringLiteral(" outside the window"));
        }
        if (!shown->covered.isEmpty())
            covering.append({control, inWindow(control, shown->covered)});
    }
    // Each pair is compared once, with the earlier control named first. Regions that only touch
    // share no pixels and do not intersect.
    for (qsizetype i = 0; i < covering.size(); ++i) {
        for (qsizetype j = i + 1; j < covering.size(); ++j) {
            if (covering[i].second.intersects(covering[j].second))
                faults.append(covering[i].first->objectName() + QStringLiteral(" over ")
                              + covering[j].first->objectName());
        }
    }
    return faults;
}

OpenWindow message(const QString& header, const QString& text)
{
    return [header, text] {
        // Each call builds a new parentless dialog, and the test's unique_ptr deletes it after the
        // row.
        auto* dialog = new OKDialog(nullptr);
        dialog->InitOKDialog(header, text, QString());
        return dialog;
    };
}

OpenWindow sheet(const QString& header, const QString& text)
{
    // Like message, but builds the sheet form of the dialog, again without a parent.
    return [header, text] { return new OKSheetDialog(header, text, QString(), nullptr, nullptr); };
}

} // namespace

// Every window and dialog built under a 12-point desktop font: each text whole, no control
// drawn over another, and the window inside its screen's free area. Run a second time on
// a small screen scaled by half as much again.
class LargeFontTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsWholeAndApart_data();
    void textsWholeAndApart();
    void framesInsideScreen_data();
    void framesInsideScreen();
    void fittedWindowsKeepTheirSmallestSize_data();
    void fittedWindowsKeepTheirSmallestSize();
    void namesLeaveTheSizeAlone_data();
    void namesLeaveTheSizeAlone();
    void grownLayoutKeepsItsEdges_data();
    void grownLayoutKeepsItsEdges();

private:
    // The application font from before the test. It is restored in cleanupTestCase and serves as
    // the base for namesLeaveTheSizeAlone's fonts.
    QFont m_desktopFont;
    // Created only after the large font is set, and reset before the desktop font comes back.
    std::unique_ptr<TestApp> m_app;
};

void LargeFontTest::initTestCase()
{
    m_desktopFont = QApplication::font();
    QFont large = m_desktopFont;
    large.setPointSize(12);
    QApplication::setFont(large);
    m_app = std::make_unique<TestApp>();
    QVERIFY(m_app->createDatabase());
}

void LargeFontTest::cleanupTestCase()
{
    m_app.reset();
    QApplication::setFont(m_desktopFont);
}

void LargeFontTest::textsWholeAndApart_data()
{
    QTest::addColumn<OpenWindow>("open");
    // Empty when the row has no long name to look for.
    QTest::addColumn<QString>("name"); // a name in a text of the window, every character of it to be seen

    // A program's or a file's name has no spaces to break it at.
    const QString program = QStringLiteral("zeugnisverwaltung_gesamtschule_am_stadtpark_klassen_5_bis_10_"
                                           "fassung_der_fachkonferenz_herbst_2024_mit_vorlagen_v17");
    const QString file = QStringLiteral("Kopfnoten_Klasse_7b_Schuljahr_2024_2025_erstes_Halbjahr_nach_der_"
                                        "Zeugniskonferenz_vom_24_Januar_mit_Nachtrag.qxkopfnoten");
    QStringList pupils;
    // Sixty paths, one per line, make the message taller than any screen. The last path is the
    // name that must still be seen whole.
    for (int pupil = 1; pupil <= 60; ++pupil)
        pupils.append(
            QStringLiteral("/home/lehrerin/Dokumente/Zeugnisse/Klasse 7b/Schüler %1.qxkopfnoten").arg(pupil));
    const QString notFound = QStringLiteral("Diese Schülerdokumente wurden nicht gefunden:\n") + pupils.join(u'\n');

    QTest::newRow("phrase window") << OpenWindow([] { return SentenceWindow::instance(); }) << QString();
    QTest::newRow("head-grade window") << OpenWindow([] { return new HeadRatingWindow; }) << QString();
    QTest::newRow("preferences") << OpenWindow([] { return PrefsDialog::instance(); }) << QString();
    QTest::newRow("sentence-list printing")
        << OpenWindow([] { return PrintSentencesWindow::instance(); }) << QString();
    QTest::newRow("update check") << OpenWindow([] { return UpdateCheckDialog::instance(); }) << QString();
    QTest::newRow("about box") << OpenWindow([] { return AboutDialog::instance(nullptr, nullptr); }) << QString();
    QTest::newRow("message") << message(QStringLiteral("Drucken nicht möglich"),
                                        QStringLiteral("Es ist kein Drucker eingerichtet."))
                             << QString();
    QTest::newRow("message sheet")
        << sheet(QStringLiteral("ACHTUNG!"), QStringLiteral("Bitte beachten Sie die Du-Form.")) << QString();
    QTest::newRow("message with a long name")
        << message(QStringLiteral("Text nicht übernommen"),
                   QStringLiteral("Die Zielanwendung „%1“ hat den Text nicht übernommen.").arg(program))
        << program;
    QTest::newRow("message with a long name in its header")
        << message(QStringLiteral("%1 nicht geöffnet").arg(file), QStringLiteral("Das Format ist unbekannt."))
        << file;
    QTest::newRow("message sheet with a long name")
        << sheet(QStringLiteral("Zielanwendung nicht erreicht"),
                 QStringLiteral("Die Zielanwendung „%1“ ist nicht geöffnet.").arg(program))
        << program;
    QTest::newRow("message taller than the screen")
        << message(QStringLiteral("Schüler nicht gefunden"), notFound) << pupils.last();
    QTest::newRow("message sheet taller than the screen")
        << sheet(QStringLiteral("Schüler nicht gefunden"), notFound) << pupils.last();
    QTest::newRow("please-wait panel") << OpenWindow([] { return WaitMessagesWindow::instance(); }) << QString();
}

void LargeFontTest::textsWholeAndApart()
{
    QFETCH(OpenWindow, open);
    // The window is owned here and deleted when the row ends.
    const std::unique_ptr<QWidget> window(open());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Controls on a tab are shown with it only.
    auto* tabs = window->findChild<QTabWidget*>();
    QStringList faults;
    // Without tabs the loop runs once. With tabs each page is made current in turn, and a fault
    // found on several pages is kept only once.
    for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
        if (tabs)
            tabs->setCurrentIndex(tab);
        for (const QString& fault : layoutFaults(window.get())) {
            if (!faults.contains(fault))
                faults.append(fault);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    // Whole in a label's lines, which may break it where they end, or shortened with the
    // whole name in its help tag.
    QFETCH(QString, name);
    if (name.isEmpty())
        return;
    const auto showsWhole = [&](const QLabel* label) {
        QString lines = label->text();
        // Zero-width spaces (U+200B) let a name without spaces break across lines. They are
        // removed before searching, so a broken name still counts as whole.
        lines.remove(QChar(0x200B));
        // Otherwise the label must show an ellipsis and carry the whole name in its tooltip.
        return lines.contains(name) || (label->text().contains(QChar(u'…')) && label->toolTip().contains(name));
    };
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    QVERIFY2(std::any_of(labels.begin(), labels.end(), showsWhole), qPrintable(name));
}

void LargeFontTest::framesInsideScreen_data()
{
    // Uses the same windows as textsWholeAndApart, without using the name column.
    textsWholeAndApart_data();
}

void LargeFontTest::framesInsideScreen()
{
    QFETCH(OpenWindow, open);
    const std::unique_ptr<QWidget> window(open());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The window manager frames the window and may place it anywhere; the program moves
    // it inside once it is shown.
    const QRect area = window->screen()->availableGeometry();
    const auto where = [&] {
        QString text;
        QDebug(&text) << "frame" << WindowPlacement::frameOf(*window) << "window" << window->geometry() << "in" << area;
        return text;
    };
    // QTRY retries because the move happens after showing. On timeout the frame, window and free
    // area are printed.
    QTRY_VERIFY2(area.contains(WindowPlacement::frameOf(*window)), qPrintable(where()));
}

void LargeFontTest::fittedWindowsKeepTheirSmallestSize_data()
{
    QTest::addColumn<OpenWindow>("open");
    QTest::newRow("phrase window") << OpenWindow([] { return SentenceWindow::instance(); });
    QTest::newRow("head-grade window") << OpenWindow([] { return new HeadRatingWindow; });
    QTest::newRow("sentence-list printing") << OpenWindow([] { return PrintSentencesWindow::instance(); });
    QTest::newRow("message") << message(QStringLiteral("Drucken nicht möglich"),
                                        QStringLiteral("Es ist kein Drucker eingerichtet."));
    // A window framed as the phrase window is, whose controls need more than any screen.
    QTest::newRow("controls larger than the screen") << OpenWindow([] {
        auto* window = new QWidget;
        auto* frame = new QVBoxLayout(window);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->setMenuBar(new QMenuBar(window));
        auto* content = new QWidget(window);
        // The content is 300 pixels larger than the free area in both directions, so no screen can
        // show it whole.
        const QSize design = window->screen()->availableGeometry().size() + QSize(300, 300);
        content->setMinimumSize(design);
        frame->addWidget(content);
        auto* edges = new LockedEdges(content, design);
        auto* button = new QPushButton(QStringLiteral("OK"), content);
        button->setObjectName(QStringLiteral("OKButton"));
        // The button sits 10 pixels in from the design's right and bottom edges: design.width() -
        // 100 + 90 leaves 10.
        edges->lock(button, QRect(design.width() - 100, design.height() - 40, 90, 30), Qt::RightEdge | Qt::BottomEdge);
        return window;
    });
}

// A window fitted to its screen may be made smaller than its controls need no more than
// the screen makes it.
void LargeFontTest::fittedWindowsKeepTheirSmallestSize()
{
    QFETCH(OpenWindow, open);
    const std::unique_ptr<QWidget> window(open());
    // Activates the layout first, so minimumSize holds what the controls need before any screen
    // fitting happens.
    if (QLayout* layout = window->layout())
        layout->activate();
    const QSize needed = window->minimumSize();
    // A screen too small for the window, whatever the test's screen: the window is made
    // larger than the screen's free area before it first appears.
    window->resize(window->screen()->availableGeometry().size() + QSize(100, 100));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Processes pending events, so fitting queued when the window first appeared has finished
    // before measuring.
    QTest::qWait(0);

    // Frame size minus window size is what the window manager adds. A 1010×790 frame around
    // 1000×760 gives 10×30, and a 1920×1050 free area then leaves 1910×1020 of room.
    const QSize frameAround = WindowPlacement::frameOf(*window).size() - window->size();
    const QSize room = window->screen()->availableGeometry().size() - frameAround;
    // boundedTo takes the smaller of each dimension. A need of 1200×700 in 1910×1020 of room stays
    // as it is, while content larger than the screen is clamped to the room exactly.
    QCOMPARE(window->minimumSize(), needed.boundedTo(room));
    QVERIFY(window->screen()->availableGeometry().contains(WindowPlacement::frameOf(*window)));
}

void LargeFontTest::namesLeaveTheSizeAlone_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("9 pt") << 9;
    QTest::newRow("12 pt") << 12;
}

void LargeFontTest::namesLeaveTheSizeAlone()
{
    QFETCH(int, points);
    const QFont large = QApplication::font();
    QFont font = m_desktopFont;
    font.setPointSize(points);
    QApplication::setFont(font);
    // The 12-point font comes back when the slot ends, even if a check fails early.
    const auto restore = qScopeGuard([large] { QApplication::setFont(large); });
    PreferencesClass& prefs = AppServices::instance()->prefs();
    // Returns the dialog only once it has been exposed, so a null result fails the QVERIFY after
    // the call.
    const auto shown = [] {
        std::unique_ptr<PrefsDialog> dialog(PrefsDialog::instance());
        dialog->show();
        return QTest::qWaitForWindowExposed(dialog.get()) ? std::move(dialog) : nullptr;
    };
    // Short names come first, to record the size the dialog takes when nothing needs shortening.
    prefs.SetSentencesDBName(QStringLiteral("phrases.fhd"));
    prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    std::unique_ptr<PrefsDialog> dialog = shown();
    QVERIFY(dialog);
    const QSize shortNamesSize = dialog->size();
    dialog.reset();

    const QString database = QStringLiteral("Formulierungshilfen der Gesamtschule am Stadtpark für die "
                                            "Klassen 5 bis 10, Fassung der Fachkonferenz im Herbst 2024.fhd");
    const QString databasePath = m_app->folder() + QStringLiteral("/") + database;
    const QString target = QStringLiteral("Textverarbeitung der Schulverwaltung, mit Zeugnisvorlagen 24");
    // These lengths pin the names far beyond the width of their labels. Editing a string so its
    // length changes fails here first.
    QCOMPARE(database.size(), 120);
    QCOMPARE(target.size(), 60);
    prefs.SetSentencesDBName(databasePath);
    prefs.SetTargetProcessname(target);
    dialog = shown();
    QVERIFY(dialog);

    // Long names must leave the dialog exactly as large as short ones did.
    QCOMPARE(dialog->size(), shortNamesSize);
    // At the desktop's own point size, the size is also held to fixed pixels.
    if (points == m_desktopFont.pointSize())
        QCOMPARE(dialog->size(), QSize(464, 456));
    const QStringList faults = layoutFaults(dialog.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Each name shortened where it does not fit, and whole in the label's help tag.
    QVERIFY(dialog->SentencesDBNameStaticText()->text().contains(QChar(u'…')));
    // The tooltip holds the whole path, folder included, exactly as it was stored in the
    // preferences.
    QCOMPARE(dialog->SentencesDBNameStaticText()->toolTip(), databasePath);
    QVERIFY(dialog->TargetProcessName()->text().contains(QChar(u'…')));
    QCOMPARE(dialog->TargetProcessName()->toolTip(), target);
}

void LargeFontTest::grownLayoutKeepsItsEdges_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("designHolds");
    QTest::newRow("caption fits") << QStringLiteral("Nr:") << true;
    QTest::newRow("caption too long") << QStringLiteral("Nachname:") << false;
}

void LargeFontTest::grownLayoutKeepsItsEdges()
{
    QFETCH(QString, caption);
    QFETCH(bool, designHolds);
    const QSize design(300, 100);
    // The label is locked to no edge, the field to left and right, and the button to right and
    // bottom. Only the field's and button's margins are checked after resizing.
    const QRect labelPlace(10, 10, 40, 24);
    const QRect fieldPlace(54, 8, 200, 28);
    const QRect buttonPlace(200, 60, 90, 30);
    QWidget window;
    window.resize(design);
    auto* edges = new LockedEdges(&window, design);
    auto* label = new QLabel(caption, &window);
    edges->lock(label, labelPlace, {});
    auto* field = new QLineEdit(&window);
    edges->lock(field, fieldPlace, Qt::LeftEdge | Qt::RightEdge);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    edges->lock(button, buttonPlace, Qt::RightEdge | Qt::BottomEdge);
    // The test expects growForTexts to leave the design untouched when every text fits, and
    // otherwise to widen the window.
    edges->growForTexts();

    if (designHolds) {
        // The "Nr:" row expects every control to keep its design place and the window its design
        // size.
        QCOMPARE(window.size(), design);
        QCOMPARE(label->geometry(), labelPlace);
        QCOMPARE(field->geometry(), fieldPlace);
        QCOMPARE(button->geometry(), buttonPlace);
    } else {
        // The "Nachname:" row expects a wider window, a label as wide as its text, the label still
        // ending left of the field, and every control inside the window.
        QVERIFY(window.width() > design.width());
        QVERIFY(label->fontMetrics().horizontalAdvance(caption) <= label->width());
        QVERIFY(label->geometry().right() < field->x());
        for (const QWidget* control : std::initializer_list<const QWidget*>{label, field, button})
            QVERIFY(window.rect().contains(control->geometry()));
    }

    // The user widens and heightens the grown window: the field keeps its distance to the
    // right edge, the button to the right and the bottom edge.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Margins are taken from the grown window after it is shown. Widening by 50 and heightening by
    // 30 must keep them, so the field stretches by 50 and the button moves 50 right and 30 down.
    const int fieldMargin = window.width() - field->geometry().right();
    const QPoint buttonMargin = QPoint(window.width(), window.height()) - button->geometry().bottomRight();
    window.resize(window.size() + QSize(50, 30));
    QCOMPARE(window.width() - field->geometry().right(), fieldMargin);
    QCOMPARE(QPoint(window.width(), window.height()) - button->geometry().bottomRight(), buttonMargin);
}

int runLargeFontTests(int argc, char** argv)
{
    // Runs every slot of LargeFontTest with the given command-line arguments and returns QTest's
    // result.
    LargeFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LargeFontTest.moc"
