/*
 * Ties the number fields of the phrase window to the phrase lookup. Every text change in the group
 * or variant number field looks the phrase up again and replaces the sentence field with it. An
 * event filter on the three number fields sends key presses to per-field handlers and turns a
 * focus loss of the variant field into focus for the group field. The arrows step the variant
 * number only by setting the field's text, so they reach the lookup through the same change signal
 * as typing. When they do, they widen the field's length limit if the number needs it, and the
 * change handler restores the limit once the text fits again.
 */
#include "browser/NumberTabs.h"

#include "browser/LittleArrows.h"
#include "browser/SentenceWindow.h"
#include "browser/SentenceWindowControls.h"
#include "controls/ExtendedEditField.h"
#include "foundation/AppServices.h"
#include "foundation/PreferencesClass.h"
#include "foundation/TextNumber.h"
#include "phrases/PhraseLibrary.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextEdit>

#include <cmath>

NumberTabs::NumberTabs(SentenceWindow& window, const SentenceWindowControls& ui)
    : m_window(window), m_ui(ui), m_typedVariantLength(ui.SubNoEditField->maxLength())
{
    connect(m_ui.CatNoEditField, &QLineEdit::textChanged, this, &NumberTabs::CatNoEditField_TextChange);
    connect(m_ui.SubNoEditField, &QLineEdit::textChanged, this, &NumberTabs::SubNoEditField_TextChange);
    connect(m_ui.LittleArrows1, &LittleArrows::up, this, &NumberTabs::LittleArrows1_Up);
    connect(m_ui.LittleArrows1, &LittleArrows::down, this, &NumberTabs::LittleArrows1_Down);
    for (QWidget* control : {static_cast<QWidget*>(m_ui.CatNoEditField), static_cast<QWidget*>(m_ui.SubNoEditField),
                             static_cast<QWidget*>(m_ui.NumListEditField)})
        control->installEventFilter(this);
}

bool NumberTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == m_ui.CatNoEditField)
            return CatNoEditField_KeyDown(key);
        if (watched == m_ui.SubNoEditField)
            return SubNoEditField_KeyDown(key);
        if (watched == m_ui.NumListEditField)
            return NumListEditField_KeyDown(key);
    } else if (event->type() == QEvent::FocusOut && watched == m_ui.SubNoEditField) {
        // A menu or another window in front leaves the field its window's focus.
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            SubNoEditField_LostFocus();
    }
    // Every key handler also returns false, so no key is ever withheld from its field. The filter
    // only adds to the field's own handling.
    return false;
}

qint32 NumberTabs::getCatNo() const
{
    return leadingInteger(m_ui.CatNoEditField->text());
}

qint32 NumberTabs::getSubNo() const
{
    return leadingInteger(m_ui.SubNoEditField->text());
}

void NumberTabs::updateSentence2Number()
{
    QString phrase;
    const qint32 groupNr = getCatNo();
    const qint32 variantNr = getSubNo();
    // When either number is 0 the lookup is skipped, and the sentence field is then filled from an
    // empty phrase.
    if (groupNr > 0 && variantNr > 0) {
        AppServices* app = AppServices::instance();
        PhraseLibrary& library = app->phrases();
        const bool useDu = app->prefs().GetUseDu();
        phrase = library.getSentence2Number(groupNr, variantNr, m_window.getClass(), useDu);
        if (phrase.isEmpty()) {
            // The same sentence number is tried in the other address form before giving up. The
            // message tells which case happened: nothing found, or the other form used.
            phrase = library.getSentence2Number(groupNr, variantNr, m_window.getClass(), !useDu);
            QString text;
            if (phrase.isEmpty())
                text = QStringLiteral("Eine Formulierung mit dieser Nummer ist nicht vorhanden.");
            else if (useDu)
                text = QStringLiteral("Eine „Du“-Formulierungen mit dieser Nummer ist nicht vorhanden. Die "
                                      "korrespondierende normale Formulierung wird verwendet.");
            else
                text = QStringLiteral("Eine Formulierungen mit dieser Nummer ist nicht vorhanden. Die "
                                      "korrespondierende „Du“-Formulierung wird verwendet.");
            app->ShowOKSheetDialog(QStringLiteral("Nummer ungültig!"), text, QStringLiteral("OK"));
        }
    }
    // Whatever the teacher typed into the field gives way to the phrase of the numbers.
    m_ui.SentenceEditField->setPlainText(m_window.composeForPupil(phrase));
}

void NumberTabs::LittleArrows1_Up()
{
    // The leading number of the text is rounded to an integer before the step: from 12, Up shows
    // 13.
    showVariantNumber(int(std::lround(leadingNumber(m_ui.SubNoEditField->text()) + 1)));
}

void NumberTabs::LittleArrows1_Down()
{
    // Down stops at 1: from 1 or 2 it shows 1.
    showVariantNumber(std::max(1, int(std::lround(leadingNumber(m_ui.SubNoEditField->text()) - 1))));
}

void NumberTabs::showVariantNumber(int number)
{
    ExtendedEditField* field = m_ui.SubNoEditField;
    const QString text = QString::number(number);
    // The field's limit is for typing: stepped past 99 it shows 100, not "10".
    if (text.size() > field->maxLength())
        field->setMaxLength(int(text.size()));
    // A change like typing: the field's change handler looks the phrase up.
    field->setText(text);
}

bool NumberTabs::returnTakesFocusAway(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return) {
        if (QWidget* focused = m_window.focusWidget())
            focused->clearFocus();
    }
    return false;
}

bool NumberTabs::CatNoEditField_KeyDown(const QKeyEvent& key)
{
    return returnTakesFocusAway(key);
}

void NumberTabs::CatNoEditField_TextChange()
{
    updateSentence2Number();
}

bool NumberTabs::SubNoEditField_KeyDown(const QKeyEvent& key)
{
    return returnTakesFocusAway(key);
}

void NumberTabs::SubNoEditField_TextChange()
{
    ExtendedEditField* field = m_ui.SubNoEditField;
    // Back within the typing limit (after the arrows went beyond it), the limit holds again.
    if (field->maxLength() != m_typedVariantLength && field->text().size() <= m_typedVariantLength)
        field->setMaxLength(m_typedVariantLength);
    updateSentence2Number();
}

void NumberTabs::SubNoEditField_LostFocus()
{
    // Not to a field that its tab hides: typing would go where nobody sees it.
    if (m_ui.CatNoEditField->isVisible())
        m_ui.CatNoEditField->setFocus();
}

bool NumberTabs::NumListEditField_KeyDown(const QKeyEvent& key)
{
    return returnTakesFocusAway(key);
}
