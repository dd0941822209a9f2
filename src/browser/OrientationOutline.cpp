/*
 * Builds the orientation outline list and serves its edits and its transfer. InitOrientingListBox
 * walks the library's category lines together with their super categories, which are matched by
 * line index. It splits each line into main and sub category through CategoryLines, which asks the
 * library only once per super category and once per sub category. It adds one row per line, with
 * the level "-" and the sub category's first and last section as lowest and highest level. The
 * teacher sets a level by typing on the selected row or by editing the level cell, and fitsRow
 * checks every entry against the row's range. doOrientingListSentences then draws one phrase for
 * each row whose level is not "-".
 */
#include "browser/OrientationOutline.h"

#include "browser/CellEditDelegate.h"
#include "browser/OutlineListBox.h"
#include "browser/SentenceWindow.h"
#include "browser/SentenceWindowControls.h"
#include "controls/WaitMessagesWindow.h"
#include "foundation/AppServices.h"
#include "foundation/PreferencesClass.h"
#include "foundation/TextNumber.h"
#include "phrases/PhraseLibrary.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

const QString kLineSeparator = QStringLiteral(" : ");
const QString kNoLevel = QStringLiteral("-");

// The names of the category lines of one class level. Main categories come from the
// library once per super category: a line splits after the longest of them that it
// begins with, else at its first " : ". The sections are asked once per sub category.
class CategoryLines {
public:
    CategoryLines(PhraseLibrary& library, const QString& classLevel) : m_library(library), m_classLevel(classLevel) {}

    // Main and sub category of a line under its super category.
    std::pair<QString, QString> split(const QString& superCategory, const QString& line)
    {
        auto mains = m_mainCategories.find(superCategory);
        if (mains == m_mainCategories.end())
            mains = m_mainCategories.insert(
                superCategory,
                m_library.GetMainCats(m_classLevel, superCategory).split(u'\n', Qt::SkipEmptyParts));
        qsizetype mainLength = -1;
        for (const QString& main : std::as_const(*mains)) {
            // The longest matching main category wins. With mains "A" and "A : B", the line "A : B
            // : C" matches both prefixes, and it gives main "A : B" and sub "C".
            if (main.size() > mainLength && line.startsWith(main + kLineSeparator))
                mainLength = main.size();
        }
        // When no main category matches, the line splits at its first separator: "X : Y : Z" gives
        // "X" and "Y : Z". A line without any separator is all main category, with an empty sub
        // category.
        if (mainLength < 0)
            mainLength = line.indexOf(kLineSeparator);
        if (mainLength < 0)
            return {line, QString()};
        return {line.left(mainLength), line.mid(mainLength + kLineSeparator.size())};
    }

    // The lowest and the highest section of a sub category; empty when it has none.
    std::pair<QString, QString> sectionRange(const QString& superCategory, const QString& mainCategory,
                                             const QString& subCategory)
    {
        // The three names are joined by the 0x1F control character so that one hash key stands for
        // the triple.
        const QString key = superCategory + u'\x1f' + mainCategory + u'\x1f' + subCategory;
        auto range = m_sectionRanges.find(key);
        if (range == m_sectionRanges.end()) {
            const QStringList sections =
                m_library.GetSubCatSections(m_classLevel, superCategory, mainCategory, subCategory)
                    .split(u'\n', Qt::SkipEmptyParts);
            // Only the first and the last entry of the library's list are kept. A sub category
            // without sections caches two empty strings, so it is not asked again.
            range = m_sectionRanges.insert(key, sections.isEmpty() ? std::pair<QString, QString>()
                                                                   : std::pair(sections.first(), sections.last()));
        }
        return *range;
    }

private:
    PhraseLibrary& m_library;
    QString m_classLevel;
    QHash<QString, QStringList> m_mainCategories;
    QHash<QString, std::pair<QString, QString>> m_sectionRanges;
};

} // namespace

OrientationOutline::OrientationOutline(SentenceWindow& window, const SentenceWindowControls& ui)
    : m_window(window), m_ui(ui)
{
    OutlineListBox* list = m_ui.OrientingListBox;
    list->setEditableColumn(kLevelColumn);
    list->setKeyHandler([this](const QKeyEvent& key) { return OrientingListBox_KeyDown(key); });
    connect(list->cellEditing(), &CellEditDelegate::cellTextChange, this,
            &OrientationOutline::OrientingListBox_CellTextChange);
    connect(list->cellEditing(), &CellEditDelegate::cellLostFocus, this,
            &OrientationOutline::OrientingListBox_CellLostFocus);
}

void OrientationOutline::InitOrientingListBox()
{
    AppServices* app = AppServices::instance();
    // Each call takes a new build number. A later call raises m_builds, and the check below then
    // sees that this build is outdated.
    const quint64 build = ++m_builds;
    QPointer<OutlineListBox> list = m_ui.OrientingListBox;
    // Pending events may start another build (a new class level, the tab chosen again):
    // that one fills the list, and this one must not go on filling it.
    const auto supersededAfterEvents = [&](int times) {
        for (int i = 0; i < times; ++i)
            app->DoEvents();
        // The QPointer becomes null if the list widget was destroyed while events were handled.
        return !list || build != m_builds;
    };

    if (supersededAfterEvents(2))
        return;
    WaitMessagesWindow* panel = WaitMessagesWindow::instance();
    panel->MessageText()->setText(QStringLiteral("Die Liste wird aufgebaut..."));
    panel->show();
    if (supersededAfterEvents(2))
        return;

    // Typed levels are lost here, before any row of the new build exists.
    list->clear();
    PhraseLibrary& library = app->phrases();
    const QString classLevel = m_window.getClass();
    const QStringList lines =
        library.pQXCategories.isEmpty() ? QStringList() : library.pQXCategories.split(u'\n');
    // Super categories pair with lines by index. A shorter list yields an empty super category
    // through value().
    const QStringList superCategories = library.pQXCategoriesSuperCat.split(u'\n');
    // Taken now: a reload while the list is built marks it again.
    m_window.pOrientingListBoxNeedsUpdate = false;
    CategoryLines categories(library, classLevel);
    QList<QTreeWidgetItem*> rows;
    // i counts from 1, so pending events are handled before the 5th, 10th, 15th line and so on.
    for (qsizetype i = 1; i <= lines.size(); ++i) {
        if (i % 5 == 0 && supersededAfterEvents(1)) {
            // The rows made so far belong to no list yet, so an outdated build deletes them
            // itself.
            qDeleteAll(rows);
            return;
        }
        const QString& line = lines[i - 1];
        if (line.isEmpty())
            continue;
        const QString superCategory = superCategories.value(i - 1);
        const auto [mainCategory, subCategory] = categories.split(superCategory, line);
        const auto [from, to] = categories.sectionRange(superCategory, mainCategory, subCategory);
        // The texts follow the Column order: super category, whole line, "-", lowest and highest
        // level.
        QTreeWidgetItem* row = OutlineListBox::makeRow({superCategory, line, kNoLevel, from, to});
        row->setData(kSuperColumn, kOutlineKeyRole, superCategory);
        row->setData(kLineColumn, kOutlineKeyRole, mainCategory);
        row->setData(kLineColumn, kOutlineKeyRole + 1, subCategory);
        row->setTextAlignment(kLevelColumn, Qt::AlignCenter);
        rows.append(row);
    }
    // One insertion: the list lays its rows out once, not once for every five lines.
    list->addTopLevelItems(rows);
    // The first row is selected so that the keep rule of the list always has a selected row to
    // hold.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    // Only a build that runs to its end hides the panel. An outdated one leaves the panel to the
    // build that replaced it.
    panel->hide();
}

QString OrientationOutline::doOrientingListSentences()
{
    OutlineListBox* list = m_ui.OrientingListBox;
    AppServices* app = AppServices::instance();
    if (list->topLevelItemCount() == 0) {
        app->platform().messages->showPlain(QStringLiteral("Die Liste ist leer!"));
        return QString();
    }
    const int classLevel = leadingInteger(m_window.getClass());
    const bool useDu = app->prefs().pUseDuSentences;
    QString text;
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* row = list->topLevelItem(index);
        const QString level = row->text(kLevelColumn);
        // Rows left at "-" add nothing. When every row is "-" the text is empty and no message is
        // shown.
        if (level == kNoLevel)
            continue;
        // Each phrase is preceded by a blank, so a non-empty result starts with one.
        text += u' '
                + app->phrases().GetRandSentence2Category(row->data(kSuperColumn, kOutlineKeyRole).toString(),
                                                          row->data(kLineColumn, kOutlineKeyRole).toString(),
                                                          row->data(kLineColumn, kOutlineKeyRole + 1).toString(),
                                                          level, classLevel, useDu);
    }
    return text;
}

bool OrientationOutline::fitsRow(const QString& level, const QTreeWidgetItem& row)
{
    // Example: with the range "a" to "c", "B" fits because case is ignored, while "d" and "ab" do
    // not. A row without sections has empty bounds, so only an empty level fits it.
    return level.size() < 2 && QString::compare(level, row.text(kFromColumn), Qt::CaseInsensitive) >= 0
           && QString::compare(level, row.text(kToColumn), Qt::CaseInsensitive) <= 0;
}

bool OrientationOutline::OrientingListBox_KeyDown(const QKeyEvent& key)
{
    const QList<QTreeWidgetItem*> selected = m_ui.OrientingListBox->selectedItems();
    // A typed character; keys that type nothing (arrows, modifiers) set no level.
    const QString typed = key.text();
    // Only the first selected row is considered, because the list allows a single selection.
    if (!selected.isEmpty() && typed.size() == 1 && fitsRow(typed, *selected.first()))
        selected.first()->setText(kLevelColumn, typed);
    return false;
}

void OrientationOutline::OrientingListBox_CellTextChange(const QModelIndex& cell)
{
    QLineEdit* editor = m_ui.OrientingListBox->cellEditing()->editorOf(cell);
    const QTreeWidgetItem* row = m_ui.OrientingListBox->topLevelItem(cell.row());
    // Each change made in an open editor is checked at once. A level that does not fit beeps and
    // turns the editor's text into "-".
    if (!editor || !row || fitsRow(editor->text(), *row))
        return;
    QApplication::beep();
    editor->setText(kNoLevel);
}

void OrientationOutline::OrientingListBox_CellLostFocus(const QModelIndex& cell)
{
    QTreeWidgetItem* row = m_ui.OrientingListBox->topLevelItem(cell.row());
    // The stored cell text is checked again when the cell loses focus, which catches a text that
    // was left without a checked change.
    if (!row || fitsRow(row->text(kLevelColumn), *row))
        return;
    QApplication::beep();
    row->setText(kLevelColumn, kNoLevel);
}
