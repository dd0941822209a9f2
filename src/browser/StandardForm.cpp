/*
 * Drives the standard-sentence tab. The category combo fills the sentence list, the chosen
 * sentence fills its appendix list, and each change rebuilds the completed sentence in the edit
 * field from the selections. Lists are filled under signal blockers, and the next handler is then
 * called by hand once, not once for every row change. Phrase texts come from the application's
 * phrase library; composing for the pupil and double-clicks are passed to the owning sentence
 * window.
 */
#include "browser/StandardForm.h"

#include "browser/ListBox.h"
#include "browser/SentenceWindow.h"
#include "browser/SentenceWindowControls.h"
#include "foundation/AppServices.h"
#include "phrases/PhraseLibrary.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

QString selectedText(const ListBox* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // Only the first selected item counts; a list with no selection gives an empty string, which
    // formCompleteStdSentence takes as no choice.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Rows of a list from a text list, empty lines included, without raising its change
// handler; the list keeps no selection.
void fillRows(ListBox* list, const QString& lines)
{
    const QSignalBlocker blocker(list);
    list->clear();
    // An empty text must give an empty list, because splitting it would give one empty row.
    if (!lines.isEmpty())
        list->addItems(lines.split(u'\n'));
}

} // namespace

StandardForm::StandardForm(SentenceWindow& window, const SentenceWindowControls& ui)
    : m_window(window), m_ui(ui)
{
    connect(m_ui.StdCategoriesPopupMenu, &QComboBox::currentIndexChanged, this,
            &StandardForm::StdCategoriesPopupMenu_Change);
    connect(m_ui.StandardSentencesListBox, &QListWidget::itemSelectionChanged, this,
            &StandardForm::StandardSentencesListBox_Change);
    connect(m_ui.StandardAppendicesListBox, &QListWidget::itemSelectionChanged, this,
            &StandardForm::StandardAppendicesListBox_Change);
    connect(m_ui.StandardSentencesListBox, &QListWidget::doubleClicked, this,
            &StandardForm::StandardSentencesListBox_DoubleClick);
    connect(m_ui.StandardAppendicesListBox, &QListWidget::doubleClicked, this,
            &StandardForm::StandardAppendicesListBox_DoubleClick);
    // A dragged row carries its own sentence only, composed: no "." and no appendix.
    for (ListBox* list : {m_ui.StandardSentencesListBox, m_ui.StandardAppendicesListBox})
        list->setDragText([this, list](int row) { return m_window.composeForPupil(list->item(row)->text()); });
}

void StandardForm::InitStdCategoriesPopUp()
{
    QComboBox* popup = m_ui.StdCategoriesPopupMenu;
    {
        const QSignalBlocker blocker(popup);
        popup->clear();
        popup->addItems(AppServices::instance()->phrases().pStdQXCategories.split(u'\n', Qt::SkipEmptyParts));
        // Resetting to -1 under the blocker makes the later setCurrentIndex(0) a real change even
        // if the index was already 0, so currentIndexChanged fires.
        popup->setCurrentIndex(-1);
    }
    if (popup->count() > 0) {
        // Unblocked, this raises StdCategoriesPopupMenu_Change, which fills both lists and the
        // field from the first category.
        popup->setCurrentIndex(0);
        return;
    }
    // No categories (another database may have had some): nothing left to choose from.
    fillRows(m_ui.StandardSentencesListBox, QString());
    fillRows(m_ui.StandardAppendicesListBox, QString());
    FillCompleteStdSentence(QString());
}

QString StandardForm::getCategoryStd() const
{
    return m_ui.StdCategoriesPopupMenu->currentIndex() < 0 ? QString() : m_ui.StdCategoriesPopupMenu->currentText();
}

void StandardForm::FillSentenceListBoxStd()
{
    // The guard runs before the query, because getCategoryStd() would otherwise ask the library
    // for an empty category.
    if (m_ui.StdCategoriesPopupMenu->currentIndex() < 0) {
        AppServices::instance()->platform().messages->showPlain(QStringLiteral("Runtime ERROR: FillStdSentenceListBox"));
        return;
    }
    const QString sentences = AppServices::instance()->phrases().GetSentences2CategoryStd(getCategoryStd());
    // A category without sentences shows none, rather than those of the one chosen before.
    fillRows(m_ui.StandardSentencesListBox, sentences);
    if (sentences.isEmpty()) {
        // The appendix list must be emptied here, because no sentence change follows to refill it.
        fillRows(m_ui.StandardAppendicesListBox, QString());
        return;
    }
    {
        const QSignalBlocker blocker(m_ui.StandardSentencesListBox);
        // Row 0 is chosen under a blocker, and the handler is then called once directly, so the
        // appendices and the field are filled exactly once.
        m_ui.StandardSentencesListBox->setCurrentRow(0);
    }
    StandardSentencesListBox_Change();
}

void StandardForm::FillSentenceListBoxStdAppendix()
{
    if (m_ui.StdCategoriesPopupMenu->currentIndex() < 0) {
        AppServices::instance()->platform().messages->showPlain(
            QStringLiteral("Runtime ERROR: FillSentenceListBoxStdAppendix"));
        return;
    }
    // Sentences are numbered by their place in the list, as they are stored: 1, 2, 3...
    const QList<QListWidgetItem*> selected = m_ui.StandardSentencesListBox->selectedItems();
    // Example: the third row gives sentence number 3; with no selection the number is 0.
    const int sentenceNr = selected.isEmpty() ? 0 : m_ui.StandardSentencesListBox->row(selected.first()) + 1;
    fillRows(m_ui.StandardAppendicesListBox,
             AppServices::instance()->phrases().GetAppendices2StdSentences(getCategoryStd(), sentenceNr));
}

QString StandardForm::formCompleteStdSentence() const
{
    const QString sentence = selectedText(m_ui.StandardSentencesListBox);
    if (sentence.isEmpty())
        return QString();
    const QString appendix = selectedText(m_ui.StandardAppendicesListBox);
    // Example: the sentence "Er arbeitet sorgfältig" with the appendix "wenn er will" gives "Er
    // arbeitet sorgfältig, wenn er will"; without an appendix it gives "Er arbeitet sorgfältig.".
    // In both cases the result is then composed.
    return m_window.composeForPupil(appendix.isEmpty() ? sentence + u'.'
                                                       : sentence + QStringLiteral(", ") + appendix);
}

void StandardForm::FillCompleteStdSentence(const QString& text)
{
    // setPlainText replaces any edits the teacher made in the field.
    m_ui.CompleteStdSentenceEditField->setPlainText(text);
}

QString StandardForm::GetCompleteStdSentence() const
{
    return m_ui.CompleteStdSentenceEditField->toPlainText();
}

void StandardForm::StdCategoriesPopupMenu_Change()
{
    FillSentenceListBoxStd();
    // The field is rebuilt only after the lists, because it reads their new selections.
    FillCompleteStdSentence(formCompleteStdSentence());
}

void StandardForm::StandardSentencesListBox_Change()
{
    FillSentenceListBoxStdAppendix();
    FillCompleteStdSentence(formCompleteStdSentence());
}

void StandardForm::StandardAppendicesListBox_Change()
{
    FillCompleteStdSentence(formCompleteStdSentence());
}

void StandardForm::StandardSentencesListBox_DoubleClick()
{
    m_window.sentenceDoubleClick(m_ui.StandardSentencesListBox);
}

void StandardForm::StandardAppendicesListBox_DoubleClick()
{
    m_window.sentenceDoubleClick(m_ui.StandardAppendicesListBox);
}
