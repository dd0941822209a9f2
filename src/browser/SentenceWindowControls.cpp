/*
 * Builds every control of the window on the given content widget in one pass. Each control goes
 * through the local add helper, which names it, parents it to the content, sets an optional font
 * size, hands its design-size rectangle and locked edges to the LockedEdges object, and records it
 * in tabControls with its tab index unless it belongs to the window itself. After placement, the
 * tab panel gets its five pages, tooltips are set and a fixed keyboard focus chain is linked. Once
 * the dictionary has loaded in the background, a spell checker is attached to each of the four
 * text areas. Every member pointer stays null until create has run.
 */
#include "browser/SentenceWindowControls.h"

#include "browser/ListBox.h"
#include "browser/LittleArrows.h"
#include "browser/OutlineListBox.h"
#include "browser/SpellChecker.h"
#include "browser/SpellDictionary.h"
#include "controls/ButtonPicture.h"
#include "controls/ControlFonts.h"
#include "controls/ExtendedEditField.h"
#include "controls/LockedEdges.h"
#include "controls/NameLabel.h"
#include "controls/Pictures.h"
#include "controls/TransferButton.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

// Short edge names, so that each lock set in the add calls reads as, for example, L | T | R | B.
constexpr Qt::Edges L = Qt::LeftEdge;
constexpr Qt::Edges T = Qt::TopEdge;
constexpr Qt::Edges R = Qt::RightEdge;
constexpr Qt::Edges B = Qt::BottomEdge;
// The empty edge set, passed for controls that are locked to no edge.
constexpr Qt::Edges kNoEdges = {};
// The font size a control keeps when the layout gives it none.
constexpr int kStandardSize = 0;

// The first five values follow the order in which the pages are added to TabPanel1, so a control's
// Tab value is its page index. kWindow (5) marks controls outside the tabs and is never stored in
// tabControls.
enum Tab { kSatzliste, kNummerneingabe, kNummernliste, kOrientierungsentwurf, kStandardisierteForm, kWindow };

// The text can be neither selected nor clicked. By default it is left-aligned and vertically
// centred in its fixed rectangle.
QLabel* label(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* control = new QLabel(text);
    control->setAlignment(alignment);
    control->setTextInteractionFlags(Qt::NoTextInteraction);
    return control;
}

// Top-aligned, so that wrapped lines start at the top of the fixed rectangle instead of centring
// vertically.
QLabel* wrappingLabel(const QString& text)
{
    QLabel* control = label(text, Qt::AlignLeft | Qt::AlignTop);
    control->setWordWrap(true);
    return control;
}

// Tab moves the focus instead of inserting a tab character, which lets the focus chain pass
// through the area. Lines wrap at the widget width, so no horizontal scroll bar is ever needed.
QTextEdit* textArea(const QString& text = QString())
{
    auto* control = new QTextEdit;
    control->setPlainText(text);
    control->setTabChangesFocus(true);
    control->setLineWrapMode(QTextEdit::WidgetWidth);
    control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return control;
}

// A maxLength of 0 or less leaves the field's own limit. The number fields pass 3 and 2.
ExtendedEditField* textField(int maxLength = 0)
{
    auto* control = new ExtendedEditField;
    if (maxLength > 0)
        control->setMaxLength(maxLength);
    return control;
}

QComboBox* popupMenu(const QStringList& items)
{
    auto* control = new QComboBox;
    control->addItems(items);
    return control;
}

// The category lists keep a selected row; the phrase and standard-form lists let it go.
ListBox* listBox(bool userCanClearSelection)
{
    auto* control = new ListBox;
    control->setUserCanClearSelection(userCanClearSelection);
    return control;
}

// With NoFocus the button takes no keyboard focus, by click or by Tab, so it stays out of the
// focus chain.
QToolButton* bevelButton()
{
    auto* control = new QToolButton;
    control->setFocusPolicy(Qt::NoFocus);
    return control;
}

// Each entry becomes one line of the tooltip: {"a", "b"} gives "a\nb". fromUtf8 keeps the umlauts
// in the source strings intact.
QString helpTag(std::initializer_list<const char*> lines)
{
    QStringList text;
    for (const char* line : lines)
        text.append(QString::fromUtf8(line));
    return text.join(QLatin1Char('\n'));
}

} // namespace

void SentenceWindowControls::create(QWidget* content)
{
    // The content is resized to the design size before LockedEdges gets that same size, so every
    // rectangle below is given in design coordinates.
    content->resize(kWidth, kHeight);
    edges = new LockedEdges(content, QSize(kWidth, kHeight));

    // Generic, so each call returns the control with its own type, and the members take it without
    // a cast. With kStandardSize (0) the inherited font is kept. Only controls on a tab are
    // recorded in tabControls.
    const auto add = [&](auto* control, const char* name, Tab tab, QRect geometry, Qt::Edges locks, int size) {
        control->setObjectName(QLatin1String(name));
        control->setParent(content);
        if (size != kStandardSize)
            control->setFont(systemFont(size));
        edges->lock(control, geometry, locks);
        if (tab != kWindow)
            tabControls.append({control, tab});
        return control;
    };

    // The panel itself is kWindow. Its pages stay empty widgets, and the controls of a tab are
    // children of the content placed over the panel, which is why they are tracked in tabControls.
    TabPanel1 = add(new QTabWidget, "TabPanel1", kWindow, {4, 36, 702, 303}, L | T | R | B, 11);
    // The caption order must match the Tab enum, or the controls would be shown with the wrong
    // page.
    for (const char* caption : {"Satzliste", "Nummerneingabe", "Nummernliste", "Orientierungsentwurf",
                                "Standardisierte Form"})
        TabPanel1->addTab(new QWidget, QString::fromUtf8(caption));
    // Neither the tab bar nor the panel takes focus, keeping both out of the Tab key chain linked
    // at the end.
    TabPanel1->tabBar()->setFocusPolicy(Qt::NoFocus);
    TabPanel1->setFocusPolicy(Qt::NoFocus);

    // The four category lists share one row at y 66. They keep their selection, unlike the phrase
    // list below.
    SuperCatListBox = add(listBox(false), "SuperCatListBox", kSatzliste, {13, 66, 140, 81}, L | T, 11);
    MainCatListBox = add(listBox(false), "MainCatListBox", kSatzliste, {152, 66, 186, 81}, T, 11);
    SubCatListBox = add(listBox(false), "SubCatListBox", kSatzliste, {337, 66, 327, 81}, L | T | R, 11);
    SubCatSectionListBox = add(listBox(false), "SubCatSectionListBox", kSatzliste, {663, 66, 35, 81}, T | R, 10);
    // The user may clear this list's selection, and its rows are striped.
    SentenceListBox = add(listBox(true), "SentenceListBox", kSatzliste, {13, 146, 685, 130}, L | T | R | B, 11);
    SentenceListBox->setStriped(true);
    StaticText2 = add(label(QStringLiteral("Satznummer:")), "StaticText2", kNummerneingabe, {13, 70, 77, 16},
                      kNoEdges, 10);
    SentenceEditField = add(textArea(), "SentenceEditField", kNummerneingabe, {13, 94, 686, 237}, L | T | R | B, 12);
    NumListEditField = add(textArea(QStringLiteral(" ")), "NumListEditField", kNummernliste, {13, 98, 680, 235},
                           L | T | R | B, kStandardSize);
    StaticText6 = add(wrappingLabel(QStringLiteral("Bitte geben Sie die gewünschten Satznummern durch Komma "
                                                   "getrennt ein (Beispiel: 1-2, 3-2, 10-9....):")),
                      "StaticText6", kNummernliste, {15, 66, 678, 26}, L | R, 10);

    // Five columns, with one width percentage per header label, in header order.
    OrientingListBox = add(new OutlineListBox, "OrientingListBox", kOrientierungsentwurf, {14, 66, 687, 230},
                           L | T | R | B, 11);
    OrientingListBox->setColumnCount(5);
    OrientingListBox->setHeaderLabels({QStringLiteral("Kategorie"), QStringLiteral("Kriterium"),
                                       QStringLiteral("Stufe"), QStringLiteral("von"), QStringLiteral("bis")});
    OrientingListBox->setColumnPercents({20, 52, 15, 6, 6});

    StaticText8 = add(wrappingLabel(QStringLiteral("Handhabung:\nKriterium anklicken und Beurteilungsstufe "
                                                   "eintippen. Pfeiltasten um nach oben/unten zu wechseln.")),
                      "StaticText8", kOrientierungsentwurf, {15, 299, 684, 38}, L | R | B, 10);
    // Sits on the Satzliste tab just below SentenceListBox, which ends at y 276.
    SentenceFromListField = add(textArea(), "SentenceFromListField", kSatzliste, {13, 281, 685, 50}, L | R | B, 9);
    StaticText9 = add(label(QStringLiteral("Kriterium:")), "StaticText9", kStandardisierteForm, {18, 67, 54, 16},
                      kNoEdges, 10);
    // Starts with no items.
    StdCategoriesPopupMenu = add(popupMenu({}), "StdCategoriesPopupMenu", kStandardisierteForm,
                                 {83, 67, 226, 18}, kNoEdges, 10);
    StandardSentencesListBox = add(listBox(true), "StandardSentencesListBox", kStandardisierteForm,
                                   {18, 109, 678, 65}, L | T | R, 10);
    StandardAppendicesListBox = add(listBox(true), "StandardAppendicesListBox", kStandardisierteForm,
                                    {18, 198, 678, 52}, L | T | R, 10);
    // Sits right of SubNoEditField, which ends at x 173.
    LittleArrows1 = add(new LittleArrows, "LittleArrows1", kNummerneingabe, {177, 68, 13, 23}, kNoEdges,
                        kStandardSize);
    StaticText10 = add(label(QStringLiteral("Standardisierte Form:")), "StaticText10", kStandardisierteForm,
                       {18, 90, 168, 16}, kNoEdges, 10);
    StaticText11 = add(label(QStringLiteral("Standardisierte Form mit Ergänzung (optional):")), "StaticText11",
                       kStandardisierteForm, {18, 180, 300, 16}, kNoEdges, 10);
    CompleteStdSentenceEditField = add(textArea(), "CompleteStdSentenceEditField", kStandardisierteForm,
                                       {19, 261, 677, 72}, L | T | R | B, 10);
    // The dash between CatNoEditField (x 94 to 127) and SubNoEditField (x 140 to 173), so the row
    // reads as a number such as 10-9 from StaticText6's example.
    Label1 = add(label(QStringLiteral("-"), Qt::AlignCenter), "Label1", kNummerneingabe, {129, 68, 8, 20}, L | T,
                 11);
    // At most three digits before the dash and two after it.
    CatNoEditField = add(textField(3), "CatNoEditField", kNummerneingabe, {94, 67, 33, 22}, kNoEdges,
                         kStandardSize);
    SubNoEditField = add(textField(2), "SubNoEditField", kNummerneingabe, {140, 67, 33, 22}, kNoEdges,
                         kStandardSize);

    // The controls from here on are kWindow: a header row at y 5 to 10 and a footer row at y 343
    // to 348, none of them recorded in tabControls.
    PrenameEditField = add(textField(), "PrenameEditField", kWindow, {65, 10, 124, 20}, L, 12);
    StaticText1 = add(label(QStringLiteral("Vorname:")), "StaticText1", kWindow, {10, 10, 58, 18}, kNoEdges, 11);
    SexPopupMenu = add(popupMenu({QStringLiteral("m"), QStringLiteral("w")}), "SexPopupMenu", kWindow,
                       {278, 5, 57, 24}, kNoEdges, 12);
    StaticText3 = add(label(QStringLiteral("Geschlecht:"), Qt::AlignRight | Qt::AlignVCenter), "StaticText3",
                      kWindow, {191, 10, 78, 18}, kNoEdges, 11);
    StaticText4 = add(label(QStringLiteral("Klasse:"), Qt::AlignRight | Qt::AlignVCenter), "StaticText4", kWindow,
                      {338, 10, 48, 18}, kNoEdges, 11);
    StaticText7 = add(label(QStringLiteral("in Anwendung:"), Qt::AlignRight | Qt::AlignVCenter), "StaticText7",
                      kWindow, {139, 348, 76, 16}, L | B, 9);
    TargetProcNameField = add(new NameLabel(Qt::ElideRight), "TargetProcNameField", kWindow, {236, 348, 435, 16},
                              L | R | B, 10);
    TargetProcNameField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TargetProcNameField->setTextInteractionFlags(Qt::NoTextInteraction);
    // Starts with " -" until a name is set.
    TargetProcNameField->setName(QStringLiteral(" -"));
    {
        // Made bold after add, building on the size-10 font that add set. Done before add, the
        // bold would be replaced by add's setFont.
        QFont bold = TargetProcNameField->font();
        bold.setBold(true);
        TargetProcNameField->setFont(bold);
    }
    // Items "1" to "10", ten in all.
    QStringList levels;
    for (int level = 1; level <= 10; ++level)
        levels.append(QString::number(level));
    ClassesPopupMenu = add(popupMenu(levels), "ClassesPopupMenu", kWindow, {393, 5, 47, 24}, kNoEdges, 12);

    LockBevelButton = add(bevelButton(), "LockBevelButton", kWindow, {671, 343, 26, 26}, R | B, 12);
    // Checkable, so the button holds an on or off state between clicks.
    LockBevelButton->setCheckable(true);
    LockBevelButton->setToolButtonStyle(Qt::ToolButtonIconOnly);

    TransferNumListButton = add(new TransferButton, "TransferNumListButton", kWindow, {5, 343, 135, 26}, L | B, 11);
    TransferNumListButton->setText(QStringLiteral("Übernehmen"));
    TransferNumListButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TransferNumListButton->setIcon(Pictures::uebernhmenicon());

    ActionsButton = add(bevelButton(), "ActionsButton", kWindow, {665, 8, 32, 20}, T | R, 11);
    ActionsButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ButtonPicture::show(ActionsButton, Pictures::Action());
    // The button part clicks, and its arrow opens the menu. The menu starts empty and is parented
    // to the button, so it is deleted with the button.
    ActionsButton->setPopupMode(QToolButton::MenuButtonPopup);
    ActionsButton->setMenu(new QMenu(ActionsButton));
    // Called only after every control is placed and has its text and font.
    edges->growForTexts();

    SuperCatListBox->setToolTip(QStringLiteral("Kategorie hier auswählen"));
    MainCatListBox->setToolTip(QStringLiteral("Kriterium hier auswählen"));
    SubCatListBox->setToolTip(QStringLiteral("Unterkriterium hier auswählen"));
    SubCatSectionListBox->setToolTip(QStringLiteral("Stufe hier auswählen"));
    SentenceListBox->setToolTip(helpTag({"Gewünschten Satz anklicken.",
                                         "Zusätzlich Alt- oder Umschalttaste gedrückt halten um diesen Satz zum "
                                         "Übernahme-Text hinzuzunehmen (\"Sammelbox\")."}));
    OrientingListBox->setToolTip(helpTag({"Kriterium (Zeile) anklicken und Beurteilungsstufe per Tastatur "
                                          "eintippen. ",
                                          "Mit den Pfeiltasten die Zeile wechseln."}));
    SentenceFromListField->setToolTip(
        helpTag({"Übernahme-Text. ", "Der Text kann hier vor der Übernahme noch modifiziert werden."}));
    SexPopupMenu->setToolTip(QStringLiteral("Menü zur Auswahl des Geschlechtes (männlich/weiblich)"));
    ClassesPopupMenu->setToolTip(QStringLiteral("Menü zur Auswahl der Klassenstufe"));
    TransferNumListButton->setToolTip(helpTag(
        {"Formulierungen zu ausgewählten Kriterien in Bericht übernehmen:",
         "A) Diesen Button an die gewünschte Stelle im Bericht schieben und Maustaste loslassen. ",
         "B) Alternativ unter Mac: diesen Button anklicken um die Formulierungen in der gewählten "
         "Zielanwendung einzusetzen)",
         "C) Diesen Button anklicken, um Formulierungen in die Zwischenablage zu kopieren - dann in "
         "Zielanwendung das Kommando „Einsetzen” oder „Einfügen” wählen (empfohlen für Linux)."}));
    ActionsButton->setToolTip(QStringLiteral("Menü mit Sonderfunktionen"));

    QWidget* const focusOrder[] = {PrenameEditField,         SexPopupMenu,          ClassesPopupMenu,
                                   SuperCatListBox,          MainCatListBox,        SubCatListBox,
                                   SubCatSectionListBox,     SentenceListBox,       SentenceFromListField,
                                   CatNoEditField,           SubNoEditField,        SentenceEditField,
                                   NumListEditField,         OrientingListBox,      StdCategoriesPopupMenu,
                                   StandardSentencesListBox, StandardAppendicesListBox, CompleteStdSentenceEditField};
    // Links each entry to the one before it: 18 entries give 17 links. The buttons, labels and
    // LittleArrows1 are left out of the chain.
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);

    // The areas are empty at first; what is typed before the dictionary arrives is checked then.
    const QList<QTextEdit*> checkedAreas{SentenceEditField, NumListEditField, SentenceFromListField,
                                         CompleteStdSentenceEditField};
    // The watcher is parented to content, so the callback does not run if the content is destroyed
    // before loading ends. The lambda holds the list and a pointer to the name field, not their
    // texts.
    SpellDictionary::loadInBackground(content, [checkedAreas, name = PrenameEditField](auto dictionary) {
        for (QTextEdit* area : checkedAreas) {
            // One checker per area, all sharing one dictionary. The checker is parented to the
            // area's document.
            auto* checker = new SpellChecker(area, dictionary);
            // The name typed before the dictionary arrived is applied first, and the connection
            // keeps it current. Each keystroke in the name field rehighlights all four areas.
            checker->setPupilName(name->text());
            QObject::connect(name, &QLineEdit::textChanged, checker, &SpellChecker::setPupilName);
        }
    });
}
