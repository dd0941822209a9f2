#include "browser/SentenceWindow.h"

#include "browser/ListBox.h"
#include "browser/NumberTabs.h"
#include "browser/OrientationOutline.h"
#include "browser/OutlineListBox.h"
#include "browser/PhraseEditor.h"
#include "browser/PrintSentencesWindow.h"
#include "browser/StandardForm.h"
#include "controls/ControlFonts.h"
#include "controls/ExtendedEditField.h"
#include "controls/Menu.h"
#include "controls/TransferButton.h"
#include "foundation/AppServices.h"
#include "foundation/PreferencesClass.h"
#include "foundation/TextNumber.h"
#include "link/TargetLink.h"
#include "phrases/PhraseLibrary.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>

namespace {

QPointer<SentenceWindow>& theWindow()
{
    static QPointer<SentenceWindow> window;
    return window;
}

// Shown as the only phrase when the "Du" form of a section holds none.
const QString kNoDuPhrasesNotice = QStringLiteral(
    "*** Keine Formulierungen zu diesem Kriterium vorhanden! Sie haben bei den Voreinstellungen die Du-Form "
    "eingestellt! ***");

// The empty rows after the phrases, where the edit mode takes new phrases.
constexpr int kBlankRows = 5;

// The tab "Orientierungsentwurf".
constexpr int kOutlineTab = 3;

PreferencesClass& prefs()
{
    return AppServices::instance()->prefs();
}

} // namespace

SentenceWindow* SentenceWindow::instance()
{
    QPointer<SentenceWindow>& window = theWindow();
    if (!window)
        window = new SentenceWindow;
    return window;
}

SentenceWindow::SentenceWindow()
{
    setObjectName(QStringLiteral("SentenceWindow"));
    setWindowTitle(QStringLiteral("Kobalund - Satzbausteine"));

    QWidget* content = Menu::instance()->buildWindowFrame(
        this, QSize(SentenceWindowControls::kWidth, SentenceWindowControls::kHeight),
        QSize(SentenceWindowControls::kMinimumWidth, SentenceWindowControls::kMinimumHeight));
    content->setObjectName(QStringLiteral("SentenceWindowContent"));
    m_ui.create(content);
    setMaximumSize(32000, 32000);

    bindEvents();
    SexPopupMenu_Open();
    ClassesPopupMenu_Open();
    LockBevelButton_Open();
    Event_Open();
}

SentenceWindow::~SentenceWindow() = default;

PhraseLibrary& SentenceWindow::phrases()
{
    return AppServices::instance()->phrases();
}

void SentenceWindow::bindEvents()
{
    m_numberTabs = std::make_unique<NumberTabs>(*this, m_ui);
    m_outline = std::make_unique<OrientationOutline>(*this, m_ui);
    m_standardForm = std::make_unique<StandardForm>(*this, m_ui);
    m_phraseEditor = std::make_unique<PhraseEditor>(*this, m_ui);
    connect(m_ui.TabPanel1, &QTabWidget::currentChanged, this, &SentenceWindow::TabPanel1_Change);
    connect(m_ui.SuperCatListBox, &QListWidget::itemSelectionChanged, this, &SentenceWindow::SuperCatListBox_Change);
    connect(m_ui.MainCatListBox, &QListWidget::itemSelectionChanged, this, &SentenceWindow::MainCatListBox_Change);
    connect(m_ui.SubCatListBox, &QListWidget::itemSelectionChanged, this, &SentenceWindow::SubCatListBox_Change);
    connect(m_ui.SubCatSectionListBox, &QListWidget::itemSelectionChanged, this,
            &SentenceWindow::SubCatSectionListBox_Change);
    connect(m_ui.SentenceListBox, &QListWidget::itemSelectionChanged, this, &SentenceWindow::SentenceListBox_Change);
    connect(m_ui.SentenceListBox, &QListWidget::doubleClicked, this, &SentenceWindow::SentenceListBox_DoubleClick);
    m_ui.SentenceListBox->setDragText(
        [this](int row) { return composeForPupil(m_ui.SentenceListBox->item(row)->text()); });
    connect(m_ui.PrenameEditField, &QLineEdit::textChanged, this, &SentenceWindow::PrenameEditField_TextChange);
    connect(m_ui.SexPopupMenu, &QComboBox::currentIndexChanged, this, &SentenceWindow::SexPopupMenu_Change);
    connect(m_ui.ClassesPopupMenu, &QComboBox::currentIndexChanged, this, &SentenceWindow::ClassesPopupMenu_Change);
    connect(m_ui.LockBevelButton, &QToolButton::clicked, this, &SentenceWindow::LockBevelButton_Action);
    m_ui.TransferNumListButton->setTextSource([this] { return GetTransferSentence(); });
    connect(m_ui.TransferNumListButton, &TransferButton::transferRequested, this, &SentenceWindow::DoTransfer);
    TabPanel1_Change();
}

void SentenceWindow::Event_Open()
{
    pOrientingListBoxNeedsUpdate = true;
    // At start-up the window is built while the phrase database still opens; the
    // start-up fills the lists once it is open.
    if (phrases().pSentenceDB.isOpen())
        getContent(prefs().GetLastClass());
    UpdateListFont();
    ShowTargetProcessName();
}

void SentenceWindow::Show()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void SentenceWindow::enterEvent(QEnterEvent* event)
{
    Event_MouseEnter();
    QWidget::enterEvent(event);
}

void SentenceWindow::Event_MouseEnter()
{
    // The window's own pointer, which its controls show unless they have one of their
    // own: text fields keep their text cursor, which an application-wide one would hide.
    setCursor(Qt::ArrowCursor);
}

void SentenceWindow::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(AppServices::instance()->isQuitting())) {
        event->ignore();
        return;
    }
    // Closed while the program quits: should another window stop the quit, the
    // accessor builds a fresh phrase window at its next use.
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

bool SentenceWindow::Event_CancelClose(bool appQuitting)
{
    if (appQuitting)
        return false;
    // Without a global menu bar a hidden window could not be called back; minimised it
    // keeps all its content and comes back through "Satzbausteine öffnen".
    showMinimized();
    return true;
}

void SentenceWindow::ShowTargetProcessName()
{
    m_ui.TargetProcNameField->setName(prefs().GetTargetProcessName());
}

void SentenceWindow::ShowBusyGettingTargetName()
{
    m_ui.TargetProcNameField->setName(QStringLiteral("Zielanwendung wird gesucht...."));
}

void SentenceWindow::UpdateListFont()
{
    SetListFont(prefs().GetListFontName(), prefs().GetListFontSize());
}

void SentenceWindow::SetListFont(const QString& fontName, int fontSize)
{
    const QFont font = namedFont(fontName, fontSize);
    QWidget* const lists[] = {m_ui.SentenceListBox, m_ui.SentenceFromListField, m_ui.SuperCatListBox,
                              m_ui.MainCatListBox,  m_ui.SubCatListBox,         m_ui.SubCatSectionListBox,
                              m_ui.OrientingListBox};
    for (QWidget* list : lists) {
        list->setFont(font);
        list->repaint();
    }
}

void SentenceWindow::LockBevelButton_Open()
{
    AppServices::instance()->link().SetLinkLock(m_ui.LockBevelButton, prefs().GetLinkLocked());
}

void SentenceWindow::LockBevelButton_Action()
{
    AppServices::instance()->link().ToggleLinkLock();
}

void SentenceWindow::TabPanel1_Change()
{
    // The tabs' controls lie on the window itself, placed by window coordinates; the
    // shown tab decides which of them are visible.
    const int shown = m_ui.TabPanel1->currentIndex();
    for (const auto& [control, tab] : std::as_const(m_ui.tabControls))
        control->setVisible(tab == shown);
    // The edit mode lives on the tab "Satzliste" only.
    if (shown >= 1 && m_phraseEditor->IsSentenceListEditable())
        m_phraseEditor->SetSentenceListEditable(false);
    if (shown == kOutlineTab && pOrientingListBoxNeedsUpdate)
        m_outline->InitOrientingListBox();
}

// The pupil bar.

QString SentenceWindow::getName() const
{
    const QString name = m_ui.PrenameEditField->text();
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QString SentenceWindow::getSex() const
{
    return m_ui.SexPopupMenu->currentIndex() < 0 ? QString() : m_ui.SexPopupMenu->currentText();
}

QString SentenceWindow::getClass() const
{
    return m_ui.ClassesPopupMenu->currentText();
}

QString SentenceWindow::composeForPupil(const QString& phraseTemplate) const
{
    const bool isMale = getSex().compare(QLatin1String("m"), Qt::CaseInsensitive) == 0;
    return PhraseLibrary::QX_formSentence(phraseTemplate, isMale, getName());
}

void SentenceWindow::PrenameEditField_TextChange()
{
    updateSentenceFromList();
    updateSentence2Number();
    m_standardForm->FillCompleteStdSentence(m_standardForm->formCompleteStdSentence());
}

void SentenceWindow::SexPopupMenu_Open()
{
    const QSignalBlocker blocker(m_ui.SexPopupMenu);
    m_ui.SexPopupMenu->setCurrentIndex(0);
}

void SentenceWindow::SexPopupMenu_Change()
{
    if (!AppServices::instance()->isStartingUp()) {
        updateSentenceFromList();
        updateSentence2Number();
    }
    m_standardForm->FillCompleteStdSentence(m_standardForm->formCompleteStdSentence());
}

void SentenceWindow::ClassesPopupMenu_Open()
{
    const QSignalBlocker blocker(m_ui.ClassesPopupMenu);
    m_ui.ClassesPopupMenu->setCurrentIndex(std::clamp(prefs().GetLastClass(), 1, m_ui.ClassesPopupMenu->count()) - 1);
}

void SentenceWindow::ClassesPopupMenu_Change()
{
    if (!AppServices::instance()->isStartingUp())
        getContent(m_ui.ClassesPopupMenu->currentIndex() + 1);
}

bool SentenceWindow::getContent(int classLevel)
{
    prefs().SetLastClass(classLevel);
    const QString levelText = QString::number(classLevel);
    PhraseLibrary& library = phrases();
    if (library.GetCategories(levelText) == 0)
        library.GetStdCategories();
    // The outline is built while its tab is shown, else when the tab is next chosen.
    if (m_ui.TabPanel1->currentIndex() == kOutlineTab)
        m_outline->InitOrientingListBox();
    else
        pOrientingListBoxNeedsUpdate = true;
    m_standardForm->InitStdCategoriesPopUp();
    library.GetSuperCategories(levelText);
    InitSuperCatList();
    return true;
}

void SentenceWindow::updateSentence2Number()
{
    m_numberTabs->updateSentence2Number();
}

// The category cascade. Each level's rows carry their names as item data; the queries
// take the names from there.

bool SentenceWindow::fillLevel(ListBox* list, const QString& entries)
{
    const QSignalBlocker blocker(list);
    list->clear();
    for (const QString& name : entries.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        auto* item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, name);
    }
    if (list->count() == 0)
        return false;
    list->setCurrentRow(0);
    return true;
}

void SentenceWindow::clearLevelsFrom(ListBox* list)
{
    const std::pair<ListBox*, QString*> levels[] = {{m_ui.MainCatListBox, &pQXMainCategories},
                                                    {m_ui.SubCatListBox, &pQXSubCategories},
                                                    {m_ui.SubCatSectionListBox, &pQXSubCatSections}};
    bool below = false;
    for (const auto& [level, result] : levels) {
        below = below || level == list;
        if (!below)
            continue;
        const QSignalBlocker blocker(level);
        level->clear();
        result->clear();
    }
}

QString SentenceWindow::selectedKey(const ListBox* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

QString SentenceWindow::getCurrSuperCategory() const
{
    return selectedKey(m_ui.SuperCatListBox);
}

QString SentenceWindow::getCurrMainCategory() const
{
    return selectedKey(m_ui.MainCatListBox);
}

QString SentenceWindow::getCurrSubCategory() const
{
    return selectedKey(m_ui.SubCatListBox);
}

QString SentenceWindow::getCurrSection() const
{
    return selectedKey(m_ui.SubCatSectionListBox);
}

void SentenceWindow::InitSuperCatList()
{
    if (fillLevel(m_ui.SuperCatListBox, phrases().pQXSuperCategories))
        SuperCatListBox_Change();
    else
        clearLevelsFrom(m_ui.MainCatListBox);
}

void SentenceWindow::InitMainCatList()
{
    if (fillLevel(m_ui.MainCatListBox, pQXMainCategories))
        MainCatListBox_Change();
    else
        clearLevelsFrom(m_ui.SubCatListBox);
}

void SentenceWindow::InitSubCatList()
{
    if (fillLevel(m_ui.SubCatListBox, pQXSubCategories))
        SubCatListBox_Change();
    else
        clearLevelsFrom(m_ui.SubCatSectionListBox);
}

void SentenceWindow::InitSubCatSectionList()
{
    if (fillLevel(m_ui.SubCatSectionListBox, pQXSubCatSections))
        SubCatSectionListBox_Change();
}

void SentenceWindow::SuperCatListBox_Change()
{
    const QString superCategory = getCurrSuperCategory();
    if (superCategory.isEmpty()) {
        clearLevelsFrom(m_ui.MainCatListBox);
        return;
    }
    pQXMainCategories = phrases().GetMainCats(getClass(), superCategory);
    InitMainCatList();
}

void SentenceWindow::MainCatListBox_Change()
{
    const QString superCategory = getCurrSuperCategory();
    const QString mainCategory = getCurrMainCategory();
    if (superCategory.isEmpty() || mainCategory.isEmpty()) {
        clearLevelsFrom(m_ui.SubCatListBox);
        return;
    }
    pQXSubCategories = phrases().GetSubCats(getClass(), superCategory, mainCategory);
    InitSubCatList();
}

void SentenceWindow::SubCatListBox_Change()
{
    const QString superCategory = getCurrSuperCategory();
    const QString mainCategory = getCurrMainCategory();
    const QString subCategory = getCurrSubCategory();
    if (superCategory.isEmpty() || mainCategory.isEmpty() || subCategory.isEmpty()) {
        clearLevelsFrom(m_ui.SubCatSectionListBox);
        return;
    }
    pQXSubCatSections = phrases().GetSubCatSections(getClass(), superCategory, mainCategory, subCategory);
    InitSubCatSectionList();
}

void SentenceWindow::SubCatSectionListBox_Change()
{
    // The address form is read at each choice; the preferences may have changed it.
    FillSentenceListBox(getCurrSuperCategory(), getCurrMainCategory(), getCurrSubCategory(), getCurrSection(),
                        prefs().pUseDuSentences);
}

// The phrase list.

void SentenceWindow::FillSentenceListBox(const QString& superCategory, const QString& mainCategory,
                                         const QString& subCategory, const QString& section, bool useDu)
{
    // Ends an open cell edit first, which stores it under the list's former keys.
    m_phraseEditor->SetSentenceListEditable(false);
    if (superCategory.isEmpty() || mainCategory.isEmpty() || subCategory.isEmpty() || section.isEmpty())
        return;
    const int classLevel = leadingInteger(getClass());
    QString text = phrases().GetSentences2Category(superCategory, mainCategory, subCategory, section, classLevel,
                                                   useDu, false);
    pCurrCategory = mainCategory + QStringLiteral(" : ") + subCategory;
    pCurrCatSection = section;
    pCurrClass = classLevel;
    pCurrUseDu = useDu;
    m_phraseEditor->listFetched({superCategory, mainCategory, subCategory, section});
    if (useDu && QString(text).remove(QLatin1Char('\n')).isEmpty())
        text = kNoDuPhrasesNotice;
    InitSentenceList(text);
}

void SentenceWindow::InitSentenceList(const QString& text)
{
    // A new list selects nothing, and the transfer text stays as it was.
    const QSignalBlocker blocker(m_ui.SentenceListBox);
    m_ui.SentenceListBox->clear();
    if (!text.isEmpty())
        m_ui.SentenceListBox->addItems(text.split(QLatin1Char('\n')));
    for (int blank = 0; blank < kBlankRows; ++blank)
        m_ui.SentenceListBox->addItem(QString());
}

void SentenceWindow::SentenceListBox_Change()
{
    updateSentenceFromList();
}

void SentenceWindow::updateSentenceFromList()
{
    const QList<QListWidgetItem*> selected = m_ui.SentenceListBox->selectedItems();
    if (selected.isEmpty())
        return;
    const QString phrase = composeForPupil(selected.first()->text());
    QTextEdit* field = m_ui.SentenceFromListField;
    // With the Alt key the phrase joins the collected ones. Most window managers keep
    // Alt+click for moving windows, so Shift does the same.
    if (QGuiApplication::keyboardModifiers() & (Qt::AltModifier | Qt::ShiftModifier))
        field->setPlainText(field->toPlainText() + QLatin1Char(' ') + phrase);
    else
        field->setPlainText(phrase);
}

void SentenceWindow::SentenceListBox_DoubleClick()
{
    // In the edit mode a double click opens the cell.
    if (!m_phraseEditor->IsSentenceListEditable())
        sentenceDoubleClick(m_ui.SentenceListBox);
}

void SentenceWindow::sentenceDoubleClick(QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    AppServices::instance()->link().TransferSentence(composeForPupil(selected.first()->text()));
}

// The transfer.

QString SentenceWindow::GetTransferSentence()
{
    switch (m_ui.TabPanel1->currentIndex()) {
    case 0:
        // Already composed when the phrase was selected, with the teacher's own edits.
        return m_ui.SentenceFromListField->toPlainText();
    case 1:
        // Composed once more, for alternatives and names typed into the field by hand.
        return composeForPupil(m_ui.SentenceEditField->toPlainText());
    case 2:
        return composeForPupil(phrases().getSentences2NumList(m_ui.NumListEditField->toPlainText(), getClass()));
    case kOutlineTab:
        return composeForPupil(m_outline->doOrientingListSentences());
    case 4:
        return m_standardForm->GetCompleteStdSentence();
    default:
        return QString();
    }
}

void SentenceWindow::DoTransfer()
{
    AppServices::instance()->link().TransferSentence(GetTransferSentence());
}

bool SentenceWindow::menuAction(const QString& itemName)
{
    if (itemName == QLatin1String("TransferMenuItem"))
        return _TransferMenuItem_Action();
    if (itemName == QLatin1String("PrintSentenceListItem"))
        return _PrintSentenceListItem_Action();
    // "Schließen" goes on to the application, which closes the front window.
    return false;
}

// Neither command stops here: the application has no handler of its own for them.

bool SentenceWindow::_TransferMenuItem_Action()
{
    DoTransfer();
    return false;
}

bool SentenceWindow::_PrintSentenceListItem_Action()
{
    PrintSentencesWindow* printWindow = PrintSentencesWindow::instance();
    printWindow->show();
    printWindow->raise();
    printWindow->activateWindow();
    // The address form the phrase list was fetched in, set anew at every opening.
    printWindow->pUseDuSentences = pCurrUseDu;
    return false;
}

void SentenceWindow::enableMenuItems()
{
    Menu::instance()->item(QStringLiteral("TransferMenuItem"))->setEnabled(true);
    // Available while a window that answers it is in front: this one only.
    Menu::instance()->item(QStringLiteral("PrintSentenceListItem"))->setEnabled(true);
}
