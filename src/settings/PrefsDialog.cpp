/*
 * The preferences dialog. instance() keeps at most one, and because the dialog deletes itself on
 * close, each opening after a close builds a new one. Event_Open fills it from PreferencesClass.
 * The chosen target process and database are held in the p-members until SaveButton_Action writes
 * everything back, refreshes the SentenceWindow and, when the database or the address form
 * changed, reopens the phrase database through reopenSentenceDB. Cancel only closes, so nothing
 * chosen is kept.
 */
#include "PrefsDialog.h"

#include "browser/SentenceWindow.h"
#include "controls/LockedEdges.h"
#include "controls/NameLabel.h"
#include "foundation/AppServices.h"
#include "foundation/PreferencesClass.h"
#include "foundation/TextNumber.h"
#include "link/TargetLink.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// These are the exact values written to the stored connection type; Event_Open matches the stored
// value against them without regard to letter case.
const QString kConnectCustom = QStringLiteral("ConectCustom");
const QString kConnectGeneric = QStringLiteral("ConnectGeneric");
// Added as the last entry of the font menu, and chosen when the stored font is not installed; it
// is saved as the font name like any family.
const QString kSystemFont = QStringLiteral("System");

PreferencesClass& prefs()
{
    return AppServices::instance()->prefs();
}

// Positions are given in window coordinates, also for controls inside a group box, which
// is placed before them.
template <typename Control>
Control* place(LockedEdges& edges, Control* control, const char* name, const QRect& windowGeometry)
{
    control->setObjectName(QLatin1String(name));
    const QWidget* container = control->parentWidget();
    // Only a container that is not the window gets the shift: a control at window position (23,
    // 318) inside a group box at (13, 297) is placed at (10, 21).
    edges.lock(control, container->isWindow() ? windowGeometry : windowGeometry.translated(-container->pos()), {});
    return control;
}

QLabel* label(LockedEdges& edges, const QString& text, const char* name, QWidget* container,
              const QRect& windowGeometry)
{
    auto* control = place(edges, new QLabel(text, container), name, windowGeometry);
    control->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return control;
}

NameLabel* nameLabel(LockedEdges& edges, Qt::TextElideMode shortening, const char* name, QWidget* container,
                     const QRect& windowGeometry)
{
    auto* control = place(edges, new NameLabel(shortening, container), name, windowGeometry);
    control->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return control;
}

QLabel* note(LockedEdges& edges, const QString& text, const char* name, QWidget* container,
             const QRect& windowGeometry)
{
    QLabel* control = label(edges, text, name, container, windowGeometry);
    // Top-aligned, so wrapped notes start at the top of their box.
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setWordWrap(true);
    QFont font = control->font();
    font.setPixelSize(9);
    control->setFont(font);
    return control;
}

QPushButton* button(LockedEdges& edges, const QString& caption, const char* name, QWidget* container,
                    const QRect& windowGeometry)
{
    auto* control = place(edges, new QPushButton(caption, container), name, windowGeometry);
    // Keeps Return away from whichever button has focus; only the Save button, made the default,
    // answers it.
    control->setAutoDefault(false);
    return control;
}

} // namespace

PrefsDialog* PrefsDialog::instance()
{
    static QPointer<PrefsDialog> dialog;
    if (!dialog)
        dialog = new PrefsDialog;
    return dialog;
}

PrefsDialog::PrefsDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PrefsDialog"));
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    setFixedSize(464, 456);
    // Application-modal, so the other windows take no input while preferences are edited.
    setWindowModality(Qt::ApplicationModal);
    // Combined with the QPointer in instance(), a closed dialog is deleted, and the next opening
    // starts again from the stored preferences.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this dialog never counts toward quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
    // Measured before the names of the database and the target are filled in: a long name
    // is shortened in its label, it never widens the dialog.
    m_edges->growForTexts();
    Event_Open();
}

void PrefsDialog::Show()
{
    show();
    raise();
    // Brings an already open dialog to the front and gives it focus.
    activateWindow();
}

void PrefsDialog::createControls()
{
    // Needs the fixed size set in the constructor, so it is created after setFixedSize and before
    // any control.
    m_edges = new LockedEdges(this, size());
    LockedEdges& edges = *m_edges;
    m_groupBox1 =
        place(edges, new QGroupBox(QStringLiteral("Textübernahme:"), this), "GroupBox1", QRect(13, 297, 438, 106));
    m_customTransferRadioButton = place(edges, new QRadioButton(QStringLiteral("Anwendungsspezifisch"), m_groupBox1),
                                        "CustomTransferRadioButton", QRect(23, 318, 295, 20));
    m_genericTransferRadioButton = place(edges, new QRadioButton(QStringLiteral("Allgemein"), m_groupBox1),
                                         "GenericTransferRadioButton", QRect(22, 363, 243, 20));
    // No word processor offers an insertion interface of its own here: the specific way
    // pastes like the general one.
    m_staticText1 = note(edges,
                         QStringLiteral("Setzt die Texte wie „Allgemein“ über die Zwischenablage in das Fenster "
                                        "der Textverarbeitung ein."),
                         "StaticText1", m_groupBox1, QRect(50, 336, 391, 24));
    m_staticText2 = note(edges, QStringLiteral("Setzt die Texte über die Zwischenablage in jedes Programm ein."),
                         "StaticText2", m_groupBox1, QRect(50, 382, 390, 20));

    m_targatAppGroupBox = place(edges, new QGroupBox(QStringLiteral("Übernehmen in Anwendung:"), this),
                                "TargatAppGroupBox", QRect(13, 207, 439, 83));
    m_staticText4 =
        label(edges, QStringLiteral("Zielanwendung:"), "StaticText4", m_targatAppGroupBox, QRect(25, 230, 102, 20));
    m_selectTargetButton =
        button(edges, QStringLiteral("Auswahl"), "SelectTargetButton", m_targatAppGroupBox, QRect(355, 231, 80, 20));
    m_selectTargetButton->setToolTip(QStringLiteral("Klicken Sie hier um ein gerade laufendes Programm als Ziel für "
                                                    "das Einsetzen der Textbausteine auszuwählen."));
    m_targetProcessName =
        nameLabel(edges, Qt::ElideRight, "TargetProcessName", m_targatAppGroupBox, QRect(131, 230, 215, 21));
    m_staticText5 = note(edges,
                         QStringLiteral("Optional! Hier das Programm wählen, in welches die Beurteilungen durch "
                                        "einfachen Mausklick übernommen werden sollen. "),
                         "StaticText5", m_targatAppGroupBox, QRect(25, 255, 410, 25));

    m_saveButton = button(edges, QStringLiteral("Sichern"), "SaveButton", this, QRect(357, 414, 88, 22));
    m_saveButton->setDefault(true);
    m_cancelButton = button(edges, QStringLiteral("Abbrechen"), "CancelButton", this, QRect(238, 414, 107, 22));

    m_staticText3 =
        label(edges, QStringLiteral("Schrift für Satzliste:"), "StaticText3", this, QRect(25, 106, 134, 22));
    m_groupBox2 =
        place(edges, new QGroupBox(QStringLiteral("Darstellung:"), this), "GroupBox2", QRect(13, 81, 439, 55));
    // The label lies inside the group's frame without belonging to it; the later group
    // box must not cover it.
    m_staticText3->raise();
    // Empty until InitFontPopUp fills it.
    m_fontPopupMenu = place(edges, new QComboBox(m_groupBox2), "FontPopupMenu", QRect(163, 106, 190, 22));
    m_fSizePopupMenu = place(edges, new QComboBox(m_groupBox2), "FSizePopupMenu", QRect(360, 106, 65, 20));
    m_fSizePopupMenu->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                                QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("16"),
                                QStringLiteral("18"), QStringLiteral("24")});
    // Index 2 is "10", the size shown until InitFSizePopUp selects the stored one.
    m_fSizePopupMenu->setCurrentIndex(2);

    m_groupBox4 =
        place(edges, new QGroupBox(QStringLiteral("Formulierungen:"), this), "GroupBox4", QRect(13, 143, 431, 56));
    m_useDuCheckBox = place(edges, new QCheckBox(QStringLiteral("\"Du-Form\""), m_groupBox4), "UseDuCheckBox",
                            QRect(25, 167, 100, 22));
    m_useDuCheckBox->setToolTip(QStringLiteral("Formulierungen in \"Du\"-Form verwenden.\nACHTUNG: Die \"Du\"-Form ist "
                                               "nur bei den Formulierungshilfen der Normalform verfügbar."));
    m_staticText7 = note(edges,
                         QStringLiteral("Formulierungen in der Du-Form verwenden. Nur teilweise und nur in "
                                        "Datenbanken vor 2010 vorhanden!"),
                         "StaticText7", m_groupBox4, QRect(139, 167, 296, 23));

    m_groupBox5 = place(edges, new QGroupBox(QStringLiteral("Formulierungshilfen-Datenbank:"), this), "GroupBox5",
                        QRect(13, 14, 439, 59));
    m_staticText6 = label(edges, QStringLiteral("Datenbank-Name:"), "StaticText6", m_groupBox5, QRect(25, 40, 150, 22));
    m_selectDBButton = button(edges, QStringLiteral("Auswahl"), "SelectDBButton", m_groupBox5, QRect(355, 42, 80, 20));
    m_selectDBButton->setToolTip(QStringLiteral("Klicken Sie hier, um die Satzbaustein-Datenbank auszuwählen."));
    // A file name's end tells one version of a database from the next.
    m_sentencesDBNameStaticText =
        nameLabel(edges, Qt::ElideMiddle, "SentencesDBNameStaticText", m_groupBox5, QRect(156, 40, 192, 22));

    connect(m_selectTargetButton, &QPushButton::clicked, this, &PrefsDialog::SelectTargetButton_Action);
    connect(m_saveButton, &QPushButton::clicked, this, &PrefsDialog::SaveButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &PrefsDialog::CancelButton_Action);
    // clicked, not toggled: only the user's tick warns, not the one the opening sets.
    connect(m_useDuCheckBox, &QCheckBox::clicked, this, &PrefsDialog::UseDuCheckBox_Action);
    connect(m_selectDBButton, &QPushButton::clicked, this, &PrefsDialog::SelectDBButton_Action);
}

void PrefsDialog::Event_Open()
{
    // Starts unchanged, so Save reopens the database only after a new choice in this dialog.
    pDBChanged = false;
    const QString connectionType = prefs().GetConnectionType();
    m_customTransferRadioButton->setChecked(connectionType.compare(kConnectCustom, Qt::CaseInsensitive) == 0);
    // A stored type that matches neither value leaves both buttons unchecked, and Save then keeps
    // the stored type as it is.
    m_genericTransferRadioButton->setChecked(connectionType.compare(kConnectGeneric, Qt::CaseInsensitive) == 0);
    InitFontPopUp(prefs().GetListFontName());
    InitFSizePopUp(prefs().GetListFontSize());
    // Working copies: the stored preferences change only on Save.
    pProcCreator = prefs().GetTargetProcessCreator();
    pProcName = prefs().GetTargetProcessName();
    pSentencesDBName = prefs().GetSentencesDBName();
    SetTargetProcNameField(pProcName);
    SetSentenceDBNameField(pSentencesDBName);
    m_useDuCheckBox->setChecked(prefs().GetUseDu());
}

void PrefsDialog::InitFontPopUp(const QString& fontName)
{
    m_fontPopupMenu->clear();
    const QStringList families = QFontDatabase::families();
    m_fontPopupMenu->addItems(families);
    // The last installed font of that name, in any letter case, counts; none selects "System".
    // QStringList::lastIndexOf has no case-insensitive form.
    const auto match = std::find_if(families.crbegin(), families.crend(), [&fontName](const QString& family) {
        return family.compare(fontName, Qt::CaseInsensitive) == 0;
    });
    m_fontPopupMenu->addItem(kSystemFont);
    // The reverse distance turns back into a forward index: with three families and a match in the
    // last one, 3 - 0 - 1 gives 2; without a match the appended "System" entry at count - 1 is
    // chosen.
    m_fontPopupMenu->setCurrentIndex(match != families.crend() ? int(families.crend() - match - 1)
                                                                : m_fontPopupMenu->count() - 1);
}

void PrefsDialog::InitFSizePopUp(int fontSize)
{
    int index = 0;
    for (int row = 0; row < m_fSizePopupMenu->count(); ++row) {
        // A later matching row replaces an earlier one; with no match index 0, size 8, is chosen.
        if (leadingNumber(m_fSizePopupMenu->itemText(row)) == fontSize)
            index = row;
    }
    m_fSizePopupMenu->setCurrentIndex(index);
}

void PrefsDialog::SetTargetProcNameField(const QString& procName)
{
    m_targetProcessName->setName(procName);
}

void PrefsDialog::SetSentenceDBNameField(const QString& dbName)
{
    // A database outside the application's folder is stored by its path; the field shows
    // its name and the path as its help tag.
    m_sentencesDBNameStaticText->setName(QFileInfo(dbName).fileName(), dbName);
}

void PrefsDialog::SelectDBButton_Action()
{
    const QString path = AppServices::instance()->phrases().ChooseDB();
    // An empty path, as from a cancelled choice, leaves the database as it was.
    if (path.isEmpty())
        return;
    pSentencesDBName = PhraseLibrary::storedDatabaseName(path);
    SetSentenceDBNameField(pSentencesDBName);
    // Set even when the same file is chosen again, so Save reopens it anyway.
    pDBChanged = true;
}

void PrefsDialog::UseDuCheckBox_Action(bool checked)
{
    if (!checked)
        return;
    AppServices::instance()->ShowOKSheetDialog(
        QStringLiteral("ACHTUNG!"),
        QStringLiteral("Sie haben die Verwendung der Formulierungen in \"Du\"-Form gewählt. Bitte beachten Sie, "
                       "dass diese nur bei den Formulierungen der Kategorie \"Normalform\" zur Verfügung stehen!"),
        QStringLiteral("OK"));
}

void PrefsDialog::SelectTargetButton_Action()
{
    // After a successful choice the creator and name are read back from the preferences, not from
    // the dialog.
    if (!AppServices::instance()->link().SelectTargetApp())
        return;
    pProcCreator = prefs().GetTargetProcessCreator();
    pProcName = prefs().GetTargetProcessName();
    SetTargetProcNameField(pProcName);
}

void PrefsDialog::CancelButton_Action()
{
    // Closing also deletes the dialog, so nothing chosen here survives a cancel.
    close();
}

void PrefsDialog::SaveButton_Action()
{
    AppServices& app = *AppServices::instance();
    PreferencesClass& stored = prefs();

    if (m_customTransferRadioButton->isChecked())
        stored.SetConnectionType(kConnectCustom);
    else if (m_genericTransferRadioButton->isChecked())
        stored.SetConnectionType(kConnectGeneric);
    stored.SetListFontName(m_fontPopupMenu->currentText());
    // The size entries are plain numbers, so "10" is stored as 10.
    stored.SetListFontSize(leadingInteger(m_fSizePopupMenu->currentText()));
    stored.SetTargetProcessCreator(pProcCreator);
    stored.SetTargetProcessname(pProcName);
    stored.SetSentencesDBName(pSentencesDBName);
    // The result decides, below, how the address form is written.
    const bool written = app.SavePrefs(stored);

    SentenceWindow* phraseWindow = SentenceWindow::instance();
    // The phrase window takes the new font and target before any database is reopened.
    phraseWindow->UpdateListFont();
    phraseWindow->ShowTargetProcessName();
    stored.SetLinkLocked(true);
    // The link lock is switched on with every save and applied to the phrase window's lock button.
    app.link().SetLinkLock(phraseWindow->LockBevelButton(), stored.GetLinkLocked());

    // Compared before SetUseDu, so the stored value still holds what was in effect when the dialog
    // opened.
    const bool addressFormChanged = stored.GetUseDu() != m_useDuCheckBox->isChecked();
    if (addressFormChanged) {
        stored.SetUseDu(m_useDuCheckBox->isChecked());
        // The teacher was told a moment ago that this file cannot be written.
        if (written)
            app.SavePrefs(stored);
        else
            app.WritePrefs(stored, nullptr);
    }

    // reopenSentenceDB is called only when something affecting the phrases changed, and it also
    // returns true when the previous database was opened again.
    if ((pDBChanged || addressFormChanged) && reopenSentenceDB()) {
        hide();
        // The window may have been closed for good by a quit that another window stopped.
        phraseWindow = SentenceWindow::instance();
        if (phraseWindow->getContent(stored.GetLastClass()))
            phraseWindow->updateSentence2Number();
    }
    // Close deletes the dialog in every case, whatever the reopen gave.
    close();
}

bool PrefsDialog::reopenSentenceDB()
{
    AppServices& app = *AppServices::instance();
    PhraseLibrary& library = app.phrases();
    // Taken before Close, which would leave nothing to fall back on.
    const QString previousFile = library.pSentenceDB.DatabaseFile();
    // Pending changes are written before the file is closed, so switching databases loses none of
    // them.
    library.pSentenceDB.Commit();
    library.pSentenceDB.Close();
    // This is the name Save has just stored.
    const QString wanted = prefs().GetSentencesDBName();
    if (library.OpenSentenceDBwithName(wanted))
        return true;

    // Left without a database, every list of the program would stay empty: the file
    // that was open a moment ago takes over again, and the teacher is told.
    const bool previousOpen = !previousFile.isEmpty() && library.OpenSentenceDBwithName(previousFile);
    if (previousOpen) {
        // The stored name is set back to the reopened file, so the next start opens the database
        // that actually works.
        prefs().SetSentencesDBName(PhraseLibrary::storedDatabaseName(library.pSentenceDB.DatabaseFile()));
        app.SavePrefs(prefs());
    }
    const QString text =
        QStringLiteral("Die Datenbank „%1“ konnte nicht geöffnet werden. ").arg(QFileInfo(wanted).fileName())
        + (previousOpen ? QStringLiteral("Die bisherige Datenbank wird weiter verwendet.")
                        : QStringLiteral("Die bisherige Datenbank ließ sich auch nicht wieder öffnen. Bitte wählen "
                                         "Sie in den Voreinstellungen eine andere Datenbank aus."));
    app.ShowOKDialog(QStringLiteral("Formulierungshilfen nicht geöffnet!"), text, QString());
    // True when the previous database is in use again, so the caller still refreshes the phrase
    // window.
    return previousOpen;
}
