#pragma once

#include <QObject>
#include <QString>

class SentenceWindow;
struct SentenceWindowControls;

// The tab "Standardisierte Form": a category of the standard sentences, one of its
// sentences and, optionally, one of that sentence's appendices make the completed
// standard sentence, composed for the pupil in a field the teacher may still edit.
// The sentences do not depend on the class level or the address form.
class StandardForm : public QObject {
    Q_OBJECT

public:
    StandardForm(SentenceWindow& window, const SentenceWindowControls& ui);

    // Refills the categories from the library's last standard-category query and starts
    // over from the first one.
    void InitStdCategoriesPopUp();
    void FillSentenceListBoxStd();
    // The chosen category; empty when none is chosen.
    QString getCategoryStd() const;
    void FillSentenceListBoxStdAppendix();
    // The chosen sentence with "." or with ", " and the chosen appendix, composed for the
    // pupil; empty when no sentence (or an empty one) is chosen.
    QString formCompleteStdSentence() const;
    void FillCompleteStdSentence(const QString& text);
    // The field's present text, with the teacher's edits: the tab's transfer text.
    QString GetCompleteStdSentence() const;

private:
    void StdCategoriesPopupMenu_Change();
    void StandardSentencesListBox_Change();
    void StandardAppendicesListBox_Change();
    void StandardSentencesListBox_DoubleClick();
    void StandardAppendicesListBox_DoubleClick();

    SentenceWindow& m_window;
    const SentenceWindowControls& m_ui;
};
