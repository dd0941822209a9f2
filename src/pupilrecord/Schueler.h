#pragma once

#include <QList>
#include <QString>

class MessageSeam;

// The window that owns a pupil record: the record marks it dirty and has it
// redraw a category's result cell after every recomputation.
class SchuelerOwner {
public:
    virtual ~SchuelerOwner() = default;
    virtual void setDirty(bool dirty) = 0;
    // sub is empty for a main category.
    virtual void refreshListCellRating(const QString& main, const QString& sub, double value) = 0;
};

// Where edited criterion weights and texts are written through. They belong to the
// phrase database, not to the pupil, so every record built later sees them.
class CriterionStore {
public:
    virtual ~CriterionStore() = default;
    virtual void PutGewicht2SGN(const QString& main, const QString& sub, const QString& sgn, double weight) = 0;
    virtual void PutSatz2SGN(const QString& main, const QString& sub, const QString& sgn, const QString& text) = 0;
};

// One pupil's head grades: names, gender, class level and the criteria table of
// parallel columns (one row per main category, sub category and criterion), with
// the ratings of the criteria and the computed results of the categories.
//
// A row with an SGN is a criterion row; otherwise it is a sub category row when it
// has a sub category, else a main category row. Keys compare without case. Rows are
// only appended, so an index stays valid for the record's life.
class Schueler {
public:
    // Any of the three may be null: a record without owner tells nobody about its
    // changes, one without store keeps edited criteria to itself.
    explicit Schueler(SchuelerOwner* owner = nullptr, CriterionStore* store = nullptr,
                      MessageSeam* messages = nullptr);

    Schueler(const Schueler&) = delete;
    Schueler& operator=(const Schueler&) = delete;

    // Appends one row; its take-over flag starts ticked. Does not mark the owner dirty.
    void AddKNTableRow(int id, const QString& main, const QString& sub, const QString& sgn, const QString& text,
                       double weight, double rating, bool editable);
    // Each non-empty key is looked up from the first row of the whole table and the
    // last one given decides; a key that matches nothing gives -1. Three empty keys give 0.
    int findIndex(const QString& main, const QString& sub, const QString& sgn) const;
    void setRating(const QString& main, const QString& sub, const QString& sgn, double value);
    double getRating(const QString& main, const QString& sub, const QString& sgn) const;
    // Pipe lists ("a|b|c"; empty: none), in table order.
    QString getSubCats2MainCat(const QString& main) const;
    QString getSGNs2Cat(const QString& main, const QString& sub) const;
    QString getSatz2SGN(const QString& sgn) const;
    void setName(const QString& text);
    void setVorname(const QString& text);
    void setGeschlecht(int value);
    void setKlasse(int value);
    QString getName() const { return name; }
    QString getVorname() const { return vorname; }
    int getGeschlecht() const { return geschlecht; }
    int getKlasse() const { return klasse; }
    // One school-mark digit per criterion, in table order, by position.
    void setKopfnoten(const QString& text);
    void calcRating(const QString& main, const QString& sub);
    QString getKopfnotenString() const;
    void setGewicht(const QString& main, const QString& sub, const QString& sgn, double value);
    double getGewicht(const QString& main, const QString& sub, const QString& sgn) const;
    void setOwnerDirty(bool dirty);
    void setOwnerListCellRating(const QString& main, const QString& sub, double value);
    void setUebernahme(const QString& main, const QString& sub, const QString& sgn, bool value);
    bool getUebernahme(const QString& main, const QString& sub, const QString& sgn) const;
    bool getSatzAenderbar(const QString& main, const QString& sub, const QString& sgn) const;
    void setSatz(const QString& main, const QString& sub, const QString& sgn, const QString& text);

    qsizetype rowCount() const { return KNMainCatsCol.size(); }

private:
    bool isRow(int index) const { return index >= 0 && index < rowCount(); }

    QString name;
    int geschlecht = 0; // 0 male, 1 female: the index of the gender menu
    int klasse = 0;
    QString vorname;
    QList<int> KNIDCol;
    QList<QString> KNMainCatsCol;
    QList<double> KNRatingCol; // criterion: rating 0..5; category: its result
    QList<QString> KNSatzgruppenCol;
    QList<QString> KNSubCatsCol;
    QList<QString> KNSatzCol;
    QList<double> KNGewichtCol;
    SchuelerOwner* pOwnerWindow = nullptr;
    QList<bool> KNUebernahmeCol;
    QList<bool> KNSatzAenderbarCol;

    CriterionStore* m_store = nullptr;
    MessageSeam* m_messages = nullptr;
};

// One criterion of the head-grade table as the database delivers it (all text).
struct KopfnotenCriterion {
    QString kategorie;
    QString unterkategorie;
    QString satzgruppennr;
    QString satz;
    QString gewicht;
    QString aenderbar;
};

// Appends the criteria, in the order given (ascending SGN), with a main category row
// before each new main category and a sub category row before each new sub category.
void buildKopfnotenTable(Schueler& s, const QList<KopfnotenCriterion>& criteria);
