#pragma once

#include <QObject>

class QKeyEvent;
class SentenceWindow;
struct SentenceWindowControls;

// The tabs "Nummerneingabe" and "Nummernliste" of the phrase window: a phrase looked up
// by its sentence number (group number "-" variant number) and shown composed for the
// pupil, the variant number stepped by arrows, and the keys of the number fields.
// The number list itself is read only when its transfer text is built.
class NumberTabs : public QObject {
    Q_OBJECT

public:
    NumberTabs(SentenceWindow& window, const SentenceWindowControls& ui);

    // The numbers as typed; an empty text or one that does not begin with a number is 0.
    qint32 getCatNo() const;
    qint32 getSubNo() const;
    // Looks the typed sentence number up, in the other address form too when the chosen
    // one has no such phrase (with a message), and shows the phrase composed for the pupil.
    void updateSentence2Number();

    void LittleArrows1_Up();
    void LittleArrows1_Down();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CatNoEditField_KeyDown(const QKeyEvent& key);
    void CatNoEditField_TextChange();
    bool SubNoEditField_KeyDown(const QKeyEvent& key);
    void SubNoEditField_TextChange();
    void SubNoEditField_LostFocus();
    bool NumListEditField_KeyDown(const QKeyEvent& key);

    // Return leaves no control of the window with the focus; the key goes on as usual.
    bool returnTakesFocusAway(const QKeyEvent& key);
    void showVariantNumber(int number);

    SentenceWindow& m_window;
    const SentenceWindowControls& m_ui;
    // How many characters can be typed into the variant number; the arrows go beyond.
    int m_typedVariantLength;
};
