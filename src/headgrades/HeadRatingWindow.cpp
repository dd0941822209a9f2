/*
 * Holds the head-grade window for one pupil, where the pupil's names, gender and a tree of ratings
 * are edited, saved to a pupil document or handed to another application as report sentences.
 * createControls builds the widgets and links every edit to the Schueler record s. init replaces
 * that record, openDocument fills it from a file, and initListBox builds one row per main
 * category; the rows below a category are only built when it is first expanded. Each row's
 * rating-column cell carries its category keys, and key presses, edits and transfers read those
 * keys to reach s. The dirty flag is set by field edits and through setDirty, and it decides
 * whether closing asks to save.
 */
#include "headgrades/HeadRatingWindow.h"

#include "controls/ControlFonts.h"
#include "controls/ExtendedEditField.h"
#include "controls/LockedEdges.h"
#include "controls/Menu.h"
#include "controls/Pictures.h"
#include "controls/TransferButton.h"
#include "foundation/AppServices.h"
#include "foundation/DialogFolders.h"
#include "foundation/FileTypes.h"
#include "foundation/PreferencesClass.h"
#include "headgrades/KopfnotenListBox.h"
#include "headgrades/RatingCell.h"
#include "headgrades/RatingResultCell.h"
#include "link/TargetLink.h"
#include "phrases/PhraseLibrary.h"
#include "platform/Platform.h"
#include "pupilrecord/HeadGradeDatabase.h"
#include "pupilrecord/HeadGradeTransfer.h"
#include "pupilrecord/PupilDocument.h"
#include "ratingform/PrintKopfnotenformularWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <cmath>

namespace {

// Design size of the window; every geometry passed to edges->lock below is given in this size.
constexpr int kWidth = 605;
constexpr int kHeight = 379;
// The window cannot be resized smaller than this.
constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 370;

// The list's columns.
constexpr int kTextColumn = 0;
constexpr int kSubCatsColumn = 1;
constexpr int kWeightColumn = 2;
// The same column constant KopfnotenListBox::findrow reads, so both look at the same cell objects.
constexpr int kRatingColumn = KopfnotenListBox::kCellColumn;
constexpr int kTakeOverColumn = 4;
// Passed as the maximum to every category result cell built in initListBox and
// KatListBox_ExpandRow.
constexpr int kResultMax = 4;

QStringList pipeEntries(const QString& list)
{
    // QString::split on an empty string would give one empty entry; the empty list here means a
    // category without sub categories or criteria gets no child rows.
    return list.isEmpty() ? QStringList() : list.split(u'|');
}

// Whole weights without decimals ("1"), others with one, in the user's locale.
QString weightText(double weight)
{
    // For example, 2.0 becomes "2", and 1.5 becomes "1.5" or "1,5" depending on the locale. The
    // 1e15 bound keeps the cast inside qint64 and sends infinities to the decimal branch.
    if (std::trunc(weight) == weight && std::abs(weight) < 1e15)
        return QString::number(static_cast<qint64>(weight));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(weight, 'f', 1);
}

// The rating that a school-mark key gives: "1" is the best rating 5, "0" none.
int ratingOfMarkKey(QChar key)
{
    // '1' gives 6 - 1 = 5 and '5' gives 1, while '0' stays 0. It is only called with the digits 0
    // to 5 from KatListBox_KeyDown, so the result lies in 0..5.
    const int mark = key.digitValue();
    return mark == 0 ? 0 : 6 - mark;
}

QString transferButtonHelp()
{
    // Tooltip of the transfer button.
    return QStringLiteral(
        "Formulierungen zu ausgewählten Kriterien in Bericht übernehmen (Diesen Button an die gewünschte "
        "Stelle im Bericht schieben und Maustaste loslassen. Alternativ unter Mac: diesen Button anklicken "
        "um die Formulierungen in der gewählten Zielanwendung einzusetzen)");
}

} // namespace

// A separate top-level window with title, system menu, minimize and close buttons, but no maximize
// button.
HeadRatingWindow::HeadRatingWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("HeadRatingWindow"));
    // Closing deletes the window, and with it the record s and every cell that points at it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kobalund - Kopfnoten"));
    // Must exist before createControls and init, because init hands this store to each new
    // Schueler.
    m_criterionStore = std::make_unique<PhraseLibraryCriterionStore>(AppServices::instance()->phrases());
    createControls();
    init();
    ShowTargetProcessName();
}

HeadRatingWindow::~HeadRatingWindow() = default;

void HeadRatingWindow::createControls()
{
    // The menu frame returns the content widget that every control below is placed in.
    QWidget* content =
        Menu::instance()->buildWindowFrame(this, QSize(kWidth, kHeight), QSize(kMinimumWidth, kMinimumHeight));
    // Every control is registered here with its design geometry and the edges it locks; the list
    // locks all four edges, the transfer bar the left and bottom ones.
    auto* edges = new LockedEdges(content, QSize(kWidth, kHeight));

    // Builds the static captions; vertical centring is added to whatever alignment is given.
    auto label = [&](const QString& name, const QString& text, const QRect& geometry, Qt::Edges locks,
                     Qt::Alignment alignment, const QFont& font) {
        auto* control = new QLabel(text, content);
        control->setObjectName(name);
        control->setAlignment(alignment | Qt::AlignVCenter);
        control->setFont(font);
        edges->lock(control, geometry, locks);
        return control;
    };
    const QFont defaultFont = systemFont(0);

    label(QStringLiteral("StaticText1"), QStringLiteral("Vorname:"), QRect(20, 8, 59, 18), {}, Qt::AlignLeft,
          defaultFont);

    m_prenameEditField = new ExtendedEditField(content);
    m_prenameEditField->setObjectName(QStringLiteral("PrenameEditField"));
    edges->lock(m_prenameEditField, QRect(86, 7, 124, 22), Qt::LeftEdge);

    label(QStringLiteral("StaticText3"), QStringLiteral("Nachname:"), QRect(220, 8, 75, 18), {}, Qt::AlignLeft,
          defaultFont);

    m_nameEditField = new ExtendedEditField(content);
    m_nameEditField->setObjectName(QStringLiteral("NameEditField"));
    edges->lock(m_nameEditField, QRect(297, 7, 145, 22), Qt::LeftEdge);

    label(QStringLiteral("StaticText2"), QStringLiteral("Geschlecht:"), QRect(441, 8, 84, 18), {}, Qt::AlignRight,
          defaultFont);

    m_sexPopupMenu = new QComboBox(content);
    m_sexPopupMenu->setObjectName(QStringLiteral("SexPopupMenu"));
    // Index 0 is "m" and index 1 is "w". The index itself is what setGeschlecht stores and what
    // openDocument restores with setCurrentIndex.
    m_sexPopupMenu->addItems({QStringLiteral("m"), QStringLiteral("w")});
    m_sexPopupMenu->setToolTip(QStringLiteral("Menü zur Auswahl des Geschlechtes (männlich/weiblich)"));
    edges->lock(m_sexPopupMenu, QRect(528, 4, 57, 24), {});

    m_katListBox = new KopfnotenListBox(content);
    m_katListBox->setObjectName(QStringLiteral("KatListBox"));
    m_katListBox->setFont(systemFont(12));
    m_katListBox->setColumnCount(5);
    m_katListBox->setHeaderLabels(
        {QStringLiteral("Kriterium"), QString(), QStringLiteral("W"), QStringLiteral("Bewertung"), QStringLiteral("Ü")});
    // The sub categories of a main category are kept with its row, not shown.
    m_katListBox->setColumnHidden(kSubCatsColumn, true);
    m_katListBox->setColumnWidths({50, 1, 5, 38, 6});
    // Extended selection lets digit keys, the arrow keys and the transfer act on several rows at
    // once.
    m_katListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts here only for cells that KatListBox_ExpandRow marks Editable, which are
    // criterion texts that may be changed and weights.
    m_katListBox->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed);
    // Dragging a single row out of the list carries that row's transfer text, worked out at drag
    // time.
    m_katListBox->setDragRowText([this](QTreeWidgetItem* row) { return getTransferSentences(row); });
    edges->lock(m_katListBox, QRect(20, 39, 565, 295), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    m_transferButton = new TransferButton(content);
    m_transferButton->setObjectName(QStringLiteral("TransferNumListButton"));
    m_transferButton->setText(QStringLiteral("Übernehmen"));
    m_transferButton->setFont(systemFont(11));
    m_transferButton->setIcon(QIcon(Pictures::uebernhmenicon()));
    m_transferButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_transferButton->setToolTip(transferButtonHelp());
    // The button asks for the whole selection's text only when it is dragged or used.
    m_transferButton->setTextSource([this] { return getTransferSentences(); });
    m_transferButton->setDragCursor(DragCursor::ClosedHand);
    edges->lock(m_transferButton, QRect(20, 341, 135, 26), Qt::LeftEdge | Qt::BottomEdge);

    label(QStringLiteral("StaticText4"), QStringLiteral("in Anwendung:"), QRect(159, 346, 76, 16),
          Qt::LeftEdge | Qt::BottomEdge, Qt::AlignRight, systemFont(9));

    QFont targetFont = systemFont(10);
    targetFont.setBold(true);
    // Long process names are cut off on the right.
    m_targetProcNameField = new NameLabel(Qt::ElideRight, content);
    m_targetProcNameField->setObjectName(QStringLiteral("TargetProcNameField"));
    m_targetProcNameField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_targetProcNameField->setFont(targetFont);
    // Placeholder until ShowTargetProcessName, called in the constructor, shows the preference
    // value.
    m_targetProcNameField->setName(QStringLiteral(" -"));
    edges->lock(m_targetProcNameField, QRect(243, 346, 281, 16), Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    m_lockBevelButton = new QToolButton(content);
    m_lockBevelButton->setObjectName(QStringLiteral("LockBevelButton"));
    m_lockBevelButton->setCheckable(true);
    m_lockBevelButton->setFocusPolicy(Qt::NoFocus);
    m_lockBevelButton->setFont(systemFont(12));
    m_lockBevelButton->setIconSize(QSize(16, 16));
    edges->lock(m_lockBevelButton, QRect(559, 341, 26, 26), Qt::RightEdge | Qt::BottomEdge);
    edges->growForTexts();

    // Tab moves from first name to last name, then to gender, then into the list.
    setTabOrder(m_prenameEditField, m_nameEditField);
    setTabOrder(m_nameEditField, m_sexPopupMenu);
    setTabOrder(m_sexPopupMenu, m_katListBox);

    // Bound only now: the gender menu's first item is chosen before there is a record.
    connect(m_prenameEditField, &QLineEdit::textChanged, this, [this](const QString& text) {
        // s is still null while createControls runs, because init comes after it. The check keeps
        // early signals from touching it, but dirty is set either way.
        if (s)
            s->setVorname(text);
        dirty = true;
    });
    connect(m_nameEditField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (s)
            s->setName(text);
        dirty = true;
    });
    connect(m_sexPopupMenu, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (s)
            s->setGeschlecht(index);
        dirty = true;
    });
    connect(m_katListBox, &QTreeWidget::itemExpanded, this, &HeadRatingWindow::KatListBox_ExpandRow);
    connect(m_katListBox, &AlternatingList::cellTextChange, this, &HeadRatingWindow::KatListBox_CellTextChange);
    connect(m_katListBox, &AlternatingList::cellAction, this, &HeadRatingWindow::KatListBox_CellAction);
    // Key presses on the list go to KatListBox_KeyDown through eventFilter before the list handles
    // them.
    m_katListBox->installEventFilter(this);
    connect(m_transferButton, &TransferButton::transferRequested, this, &HeadRatingWindow::DoTransfer);
    // The lock button starts in the locked state stored in the preferences; each click toggles it
    // through the application's link.
    AppServices::instance()->link().SetLinkLock(m_lockBevelButton, AppServices::instance()->prefs().GetLinkLocked());
    connect(m_lockBevelButton, &QToolButton::clicked, this, [] { AppServices::instance()->link().ToggleLinkLock(); });
}

QAbstractButton* HeadRatingWindow::LockBevelButton()
{
    return m_lockBevelButton;
}

void HeadRatingWindow::init()
{
    // The rows' rating cells tell the record they were built from; none may outlive it.
    m_katListBox->clear();
    // The old rows were cleared above, so no RatingCell still holds the record being replaced. The
    // window itself is passed as the record's owner (SchuelerOwner), whose overrides here are
    // refreshListCellRating and setDirty.
    s = std::make_unique<Schueler>(this, m_criterionStore.get(), AppServices::instance()->platform().messages);
    initKopfnotensaetzeTable(*s, AppServices::instance()->phrases().pSentenceDB);
    updateListFont();
    // Reset last, after the new record and font are in place, so a fresh window counts as
    // unchanged.
    dirty = false;
}

void HeadRatingWindow::updateListFont()
{
    const PreferencesClass& prefs = AppServices::instance()->prefs();
    setListFont(prefs.GetListFontName(), prefs.GetListFontSize());
}

void HeadRatingWindow::setListFont(const QString& name, int size)
{
    m_katListBox->setFont(namedFont(name, size));
    // Repaints the custom-painted cells, which take their font when drawn.
    m_katListBox->viewport()->update();
}

void HeadRatingWindow::ShowTargetProcessName()
{
    m_targetProcNameField->setName(AppServices::instance()->prefs().GetTargetProcessName());
}

// ---------------------------------------------------------------------------------------
// The list

void HeadRatingWindow::initListBox()
{
    // Main categories come one per line. With none, the list keeps its current rows, which after
    // init are none.
    const QString mainCats = AppServices::instance()->phrases().GetKopfnotenMainCats();
    if (mainCats.isEmpty())
        return;
    m_katListBox->clear();
    QList<QTreeWidgetItem*> mainRows;
    for (const QString& main : mainCats.split(u'\n')) {
        QTreeWidgetItem* row = m_katListBox->addRow(nullptr, true);
        row->setText(kTextColumn, main);
        // The category's own rating is asked for with empty sub and sgn keys, and the cell keeps
        // main with an empty sub so that findrow and KatListBox_ExpandRow recognise a main
        // category.
        m_katListBox->customCell(
            row, kRatingColumn,
            std::make_shared<RatingResultCell>(s->getRating(main, QString(), QString()), kResultMax, main, QString()));
        // The record lists the same sub categories as the database, without a query per row.
        row->setText(kSubCatsColumn, s->getSubCats2MainCat(main).replace(u'|', u','));
        mainRows.append(row);
    }
    // Each expandItem emits itemExpanded, so KatListBox_ExpandRow builds that category's sub
    // category rows, which stay collapsed.
    for (auto it = mainRows.crbegin(); it != mainRows.crend(); ++it)
        m_katListBox->expandItem(*it);
}

void HeadRatingWindow::KatListBox_ExpandRow(QTreeWidgetItem* row)
{
    auto* category = dynamic_cast<RatingResultCell*>(m_katListBox->cellTag(row, kRatingColumn));
    // Criterion rows have no result cell, and rows that already have children were built before,
    // so a second expansion reuses them.
    if (!category || row->childCount() > 0)
        return;
    const QString main = category->pMainCat;
    const QString sub = category->pSubCat;
    // An empty sub means a main category, whose children are its sub categories; a sub category's
    // children are its criteria.
    if (sub.isEmpty()) {
        for (const QString& subCat : pipeEntries(s->getSubCats2MainCat(main))) {
            QTreeWidgetItem* child = m_katListBox->addRow(row, true);
            child->setText(kTextColumn, subCat);
            m_katListBox->customCell(
                child, kRatingColumn,
                std::make_shared<RatingResultCell>(s->getRating(main, subCat, QString()), kResultMax, main, subCat));
        }
        return;
    }
    // Each criterion is known by its SGN key. Its row shows the sentence text, which is editable
    // only when the record allows it, plus an always-editable weight and a take-over check box.
    for (const QString& sgn : pipeEntries(s->getSGNs2Cat(main, sub))) {
        QTreeWidgetItem* child = m_katListBox->addRow(row, false);
        child->setText(kTextColumn, s->getSatz2SGN(sgn));
        if (s->getSatzAenderbar(main, sub, sgn))
            m_katListBox->setCellType(child, kTextColumn, AlternatingList::CellType::Editable);
        m_katListBox->setCellType(child, kTakeOverColumn, AlternatingList::CellType::CheckBox);
        child->setCheckState(kTakeOverColumn, s->getUebernahme(main, sub, sgn) ? Qt::Checked : Qt::Unchecked);
        child->setText(kWeightColumn, weightText(s->getGewicht(main, sub, sgn)));
        m_katListBox->setCellType(child, kWeightColumn, AlternatingList::CellType::Editable);
        m_katListBox->customCell(
            child, kRatingColumn,
            std::make_shared<RatingCell>(int(s->getRating(main, sub, sgn)), main, sub, sgn, s.get()));
    }
}

void HeadRatingWindow::KatListBox_CellTextChange(QTreeWidgetItem* row, int column)
{
    // Only criterion rows hold data for text and weight, so edits on category rows are ignored.
    auto* criterion = dynamic_cast<RatingCell*>(m_katListBox->cellTag(row, kRatingColumn));
    if (!criterion)
        return;
    if (column == kWeightColumn) {
        bool ok = false;
        // The text is trimmed and parsed with the user's locale, so " 2 " stores 2. Text that does
        // not parse, such as "abc", stores weight 0.
        const double weight = QLocale().toDouble(row->text(column).trimmed(), &ok);
        s->setGewicht(criterion->pMainCat, criterion->pSubCat, criterion->pSGN, ok ? weight : 0);
    } else if (column == kTextColumn) {
        s->setSatz(criterion->pMainCat, criterion->pSubCat, criterion->pSGN, row->text(column));
    }
}

void HeadRatingWindow::KatListBox_CellAction(QTreeWidgetItem* row, int column)
{
    auto* criterion = dynamic_cast<RatingCell*>(m_katListBox->cellTag(row, kRatingColumn));
    // Acts only on a checkbox cell in the take-over column of a criterion row; other cell actions
    // pass.
    if (column != kTakeOverColumn || !criterion
        || m_katListBox->cellType(row, column) != AlternatingList::CellType::CheckBox)
        return;
    s->setUebernahme(criterion->pMainCat, criterion->pSubCat, criterion->pSGN, row->checkState(column) == Qt::Checked);
}

bool HeadRatingWindow::KatListBox_KeyDown(QKeyEvent* event)
{
    const QString key = event->text();
    // Digit keys 0 to 5 rate every selected criterion row; for example, "2" gives rating 4.
    // Category rows in the selection are skipped, and the key is used up even when nothing is
    // selected.
    if (key.size() == 1 && QStringLiteral("012345").contains(key)) {
        const int rating = ratingOfMarkKey(key.front());
        for (QTreeWidgetItemIterator it(m_katListBox, QTreeWidgetItemIterator::Selected); *it; ++it) {
            if (auto* criterion = dynamic_cast<RatingCell*>(m_katListBox->cellTag(*it, kRatingColumn))) {
                criterion->setRating(rating);
                // setRating has already told the record; this only repaints the cell.
                m_katListBox->invalidateCell(*it, kRatingColumn);
            }
        }
        return true;
    }
    if (event->key() == Qt::Key_Right) {
        // From the bottom up, so that the rows an expansion adds are not visited.
        QList<QTreeWidgetItem*> selected;
        for (QTreeWidgetItemIterator it(m_katListBox, QTreeWidgetItemIterator::Selected); *it; ++it)
            selected.prepend(*it);
        for (QTreeWidgetItem* row : selected)
            m_katListBox->expandItem(row);
        return true;
    }
    if (event->key() == Qt::Key_Left) {
        // Collapsing removes rows below, so the rows are counted afresh after each one.
        for (int i = 0; i < m_katListBox->rowCount(); ++i) {
            QTreeWidgetItem* row = m_katListBox->rowItem(i);
            if (row->isSelected())
                m_katListBox->collapseItem(row);
        }
        return true;
    }
    // Other keys go on to the list's own handling.
    return false;
}

void HeadRatingWindow::refreshListCellRating(const QString& main, const QString& sub, double value)
{
    // An empty sub finds the main category's row. When the row has not been built because its
    // parent was never expanded, nothing is updated.
    QTreeWidgetItem* row = m_katListBox->findrow(main, sub, QString());
    if (!row)
        return;
    if (auto* result = dynamic_cast<RatingResultCell*>(m_katListBox->cellTag(row, kRatingColumn))) {
        result->setValue(value);
        m_katListBox->invalidateCell(row, kRatingColumn);
    }
}

bool HeadRatingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the list are taken over; everything else keeps the default filtering.
    if (watched == m_katListBox && event->type() == QEvent::KeyPress)
        return KatListBox_KeyDown(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// The pupil document

bool HeadRatingWindow::writeDocument(const QString& path)
{
    QString error;
    // On failure the user is told, and f and dirty stay as they were.
    if (!writePupilDocument(path, *s, &error)) {
        AppServices::instance()->ShowOKDialog(QStringLiteral("Schüler nicht gesichert"), error, QString());
        return false;
    }
    f = path;
    dirty = false;
    return true;
}

HeadRatingWindow* HeadRatingWindow::showing(const QString& path, const HeadRatingWindow* except)
{
    // canonicalFilePath is empty for a file that does not exist yet, so a new file name never
    // matches a window. Links and relative parts resolve to the same path, so two spellings of one
    // file still match.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<HeadRatingWindow*>(widget);
        // Only visible windows that already have a file are compared; except lets a window save
        // over its own file.
        if (window && window != except && window->isVisible() && !window->f.isEmpty()
            && QFileInfo(window->f).canonicalFilePath() == file)
            return window;
    }
    return nullptr;
}

bool HeadRatingWindow::saveDocument()
{
    // A window without a file goes through the file dialog.
    if (!f.isEmpty())
        return writeDocument(f);
    return saveDocumentAs();
}

bool HeadRatingWindow::saveDocumentAs()
{
    // The dialog starts in the pupils folder for a window without a file, and otherwise in the
    // current file's folder.
    const QString folder = f.isEmpty() ? DialogFolders::pupils() : QFileInfo(f).absolutePath();
    const QString path = AppServices::instance()->platform().files->getSaveFileName(
        QStringLiteral("Schüler (Kopfnoten) sichern"), QDir(folder).filePath(proposedPupilFileName(*s)),
        FileTypes::nameFilter(QStringLiteral("RORiz/schueler2")));
    // An empty path means the dialog was cancelled; nothing is written.
    if (path.isEmpty())
        return false;
    // The folder is remembered even when the check below refuses the file.
    DialogFolders::rememberPupilDocument(path);
    // The other window would later save its own ratings over these.
    if (showing(path, this)) {
        AppServices::instance()->ShowOKDialog(
            QStringLiteral("Schüler nicht gesichert"),
            QStringLiteral("Die Datei „%1“ ist in einem anderen Fenster geöffnet. Bitte wählen Sie einen anderen "
                           "Namen oder schließen Sie zuerst das andere Fenster.")
                .arg(QFileInfo(path).fileName()),
            QString());
        return false;
    }
    return writeDocument(path);
}

void HeadRatingWindow::openDocument(const QString& file)
{
    // A fresh record and a cleared list come first, so nothing of the previous pupil remains
    // whatever the file holds.
    init();
    const PupilDocumentReadResult read = readPupilDocument(file);
    switch (read.status) {
    case PupilDocumentStatus::InvalidFormat:
        AppServices::instance()->ShowOKDialog(QStringLiteral("Ungültiges Format"),
                                      QStringLiteral("Dies ist kein gültiges Schülerdokument!"), QStringLiteral("OK"));
        // Whatever the window holds now is not what that file held: never write it there unasked.
        f.clear();
        break;
    case PupilDocumentStatus::ReadFailed:
        AppServices::instance()->ShowOKDialog(QStringLiteral("Schüler nicht geöffnet"), read.error, QString());
        f.clear();
        break;
    case PupilDocumentStatus::Ok: {
        const PupilDocumentData& data = read.data;
        // Only names and gender present in the document are set. Each setText or setCurrentIndex
        // runs the handlers from createControls, which also write to s and set dirty.
        if (data.vorname)
            m_prenameEditField->setText(*data.vorname);
        if (data.name)
            m_nameEditField->setText(*data.name);
        if (data.geschlecht)
            m_sexPopupMenu->setCurrentIndex(*data.geschlecht);
        applyPupilDocument(data, *s);
        // Setting the fields marked the window changed; what was read is not a change.
        dirty = false;
        break;
    }
    }
    // The list is built in every case, so a failed open shows the fresh record's categories.
    initListBox();
}

bool HeadRatingWindow::Event_CancelClose()
{
    // With nothing changed, the window closes without asking.
    if (!dirty)
        return false;
    const int answer = AppServices::instance()->ShowMessageDialog(
        QStringLiteral("Änderungen sichern?"),
        QStringLiteral("Das Dokument enthält ungesicherte Änderungen! Sollen Sie diese vor dem Schließen "
                       "gesichert werden?"),
        QStringLiteral("Sichern"), QStringLiteral("Nicht sichern"), QStringLiteral("Abbrechen"), this);
    // -1 cancels the close. Answer 1 saves, and a cancelled or failed save keeps the window open;
    // any other answer closes without saving.
    if (answer == -1)
        return true;
    if (answer == 1)
        return !saveDocument();
    return false;
}

void HeadRatingWindow::closeEvent(QCloseEvent* event)
{
    // An accepted close deletes the window, because of WA_DeleteOnClose.
    if (Event_CancelClose())
        event->ignore();
    else
        event->accept();
}

// ---------------------------------------------------------------------------------------
// The transfer

TransferRow HeadRatingWindow::transferRow(QTreeWidgetItem* row) const
{
    CustomListboxCell* cell = m_katListBox->cellTag(row, kRatingColumn);
    // A category row stands for all criteria of that category, as the record's SGN list; a
    // criterion row stands for its own SGN. Any other row gives an empty TransferRow.
    if (auto* category = dynamic_cast<RatingResultCell*>(cell))
        return {category->pMainCat, category->pSubCat, s->getSGNs2Cat(category->pMainCat, category->pSubCat)};
    if (auto* criterion = dynamic_cast<RatingCell*>(cell))
        return {criterion->pMainCat, criterion->pSubCat, criterion->pSGN};
    return {};
}

namespace {
KopfnotenSentenceFetch databaseSentences()
{
    // The sentence database is looked up each time the fetch runs, not when the function is made.
    return [](const QList<KopfnotenSentenceKey>& wanted, bool useDu) {
        return fetchKopfnotenSentences(AppServices::instance()->phrases().pSentenceDB, wanted, useDu);
    };
}

QString withBeeps(const TransferText& transfer)
{
    // Beeps as often as the transfer text asks, then hands back only the text.
    for (int i = 0; i < transfer.beeps; ++i)
        QApplication::beep();
    return transfer.text;
}
} // namespace

QString HeadRatingWindow::getTransferSentences(QTreeWidgetItem* row)
{
    // The du preference is read on each call, so a change applies at the next transfer or drag.
    return withBeeps(transferRowText(*s, transferRow(row), AppServices::instance()->prefs().pUseDuSentences,
                                     databaseSentences()));
}

QString HeadRatingWindow::getTransferSentences()
{
    QList<TransferRow> rows;
    // The selected rows in list order, from top to bottom.
    for (QTreeWidgetItemIterator it(m_katListBox, QTreeWidgetItemIterator::Selected); *it; ++it)
        rows.append(transferRow(*it));
    return withBeeps(transferSelectionText(*s, rows, AppServices::instance()->prefs().pUseDuSentences, databaseSentences()));
}

void HeadRatingWindow::DoTransfer()
{
    // Used by both the transfer button and the transfer menu item.
    AppServices::instance()->link().TransferSentence(getTransferSentences());
}

// ---------------------------------------------------------------------------------------
// Menu commands

bool HeadRatingWindow::menuAction(const QString& itemName)
{
    // Each command this window knows returns true even when saving is cancelled or fails; false
    // leaves the item to other handlers.
    if (itemName == u"kFileMenuSchuelersichern") {
        saveDocument();
        return true;
    }
    if (itemName == u"kFileMenuSchuelersichernunter") {
        saveDocumentAs();
        return true;
    }
    if (itemName == u"kFileMenuDrucken") {
        // The same print window serves both print commands: true for Drucken and false for
        // Leerformular drucken.
        PrintKopfnotenformularWindow::instance()->PrintWindow(*s, true);
        return true;
    }
    if (itemName == u"kFileMenuLeerformulardrucken") {
        PrintKopfnotenformularWindow::instance()->PrintWindow(*s, false);
        return true;
    }
    if (itemName == u"TransferMenuItem") {
        DoTransfer();
        return true;
    }
    return false;
}

void HeadRatingWindow::enableMenuItems()
{
    // All five commands are enabled whenever this window handles the menu, whatever its state.
    Menu* menu = Menu::instance();
    menu->item(QStringLiteral("TransferMenuItem"))->setEnabled(true);
    menu->item(QStringLiteral("kFileMenuSchuelersichern"))->setEnabled(true);
    menu->item(QStringLiteral("kFileMenuSchuelersichernunter"))->setEnabled(true);
    menu->item(QStringLiteral("kFileMenuDrucken"))->setEnabled(true);
    menu->item(QStringLiteral("kFileMenuLeerformulardrucken"))->setEnabled(true);
}
