#pragma once

#include "phrases/CategoryTree.h"
#include "phrases/SentenceDatabase.h"
#include "platform/Platform.h"

#include <QString>
#include <QStringView>

#include <memory>

class PhraseDatabaseOpening;
class PreferencesClass;

// How saving an edited phrase list ended. The list is written only when exactly one
// phrase group matches its place, section and class level.
enum class PutSentencesResult {
    Stored,
    NoSuchGroup,
    SeveralGroups,
    DatabaseError,
};

// How the phrase-table import ended.
enum class ImportEnd {
    Cancelled,          // the user cancelled the first question; nothing changed
    DatabaseNotCreated, // the old database is closed, the new one could not be made
    Completed,          // the new database is written and closed: the program must quit now
};

// The phrase library: the open phrase database with every query and update the
// windows make of it, sentence composition, sentence numbers and the import.
// Text lists are lines joined by "\n" without a trailing one; empty means none.
class PhraseLibrary {
public:
    // The default phrase database in the application's folder.
    static inline const QString kDefaultDatabaseName = QStringLiteral("Rurudevazodudazirir2010.fhd");

    PhraseLibrary(const Platform& platform, PreferencesClass& prefs);
    ~PhraseLibrary();
    PhraseLibrary(const PhraseLibrary&) = delete;
    PhraseLibrary& operator=(const PhraseLibrary&) = delete;

    // Opening and creating the database.
    // The stored name in the application's folder, else a file the user picks; with the
    // key, then without. A picked file that opened has its name stored in the preferences.
    // A file without the phrase table is no phrase database and stays untouched.
    bool OpenSentenceDBwithName(const QString& fileName);
    // Starts opening the stored name's file in the application's folder on a thread of
    // its own, for the next OpenSentenceDBwithName to take; false when there is no such
    // file (that call then asks the user for one). An opening of that file begun before
    // is kept.
    bool openInBackground(const QString& fileName);
    // The start-up's opening, begun before the application object exists because the key
    // derivation takes longer than all the start-up does before it needs the database:
    // the file the preferences name. Null when there is no such file.
    static std::unique_ptr<PhraseDatabaseOpening> beginStartUpOpening();
    // Takes over an opening begun before the library existed.
    void keepOpening(std::unique_ptr<PhraseDatabaseOpening> opening);
    // The last OpenSentenceDBwithName failed because another program held the file.
    bool databaseInUse() const { return m_databaseInUse; }
    // The user's pick of a phrase database; empty when cancelled.
    QString ChooseDB();
    // How the preferences name a database file: by its name when it lies beside the
    // application, as the start-up looks for it there; by its full path elsewhere, so
    // that the next start opens that very file.
    static QString storedDatabaseName(const QString& path);
    // A plain file name lies in the application's folder. False when the file cannot be
    // opened with the key or one of the requested statements failed (its message shown).
    bool CreateDB(const QString& path, bool newFile, bool createSaetze, bool createStandardsaetze,
                  bool createKopfnotensaetze);
    bool SentenceDBisEditable() const;

    // Composition for one pupil: "#male/female#" alternatives, "_" for the first name,
    // "_s" for its genitive. Pure functions.
    static QString QX_formSentence(QStringView sentenceTemplate, bool isMale, const QString& firstName);
    static QString QX_getPart(QStringView part, bool isMale);

    // The category tree of one class level ("1" to "10"). The first two fill the
    // properties below and return 0.
    int GetCategories(const QString& classLevel);
    int GetSuperCategories(const QString& classLevel);
    QString GetMainCats(const QString& classLevel, const QString& superCategory);
    QString GetSubCats(const QString& classLevel, const QString& superCategory, const QString& mainCategory);
    QString GetSubCatSections(const QString& classLevel, const QString& superCategory,
                              const QString& mainCategory, const QString& subCategory);

    // The variants of one phrase group, one per line, or numbered ("12-1  text", every
    // line ended by "\n"). The line form takes "main : sub N" and ignores the super category.
    QString GetSentences2Category(const QString& superCategory, const QString& mainCategory,
                                  const QString& subCategory, const QString& section, int classLevel,
                                  bool useDu, bool numbered);
    QString GetSentences2Category(const QString& categoryLine, int classLevel, bool useDu, bool numbered);
    // The numbered form of a group's variants as stored (separated by carriage returns);
    // empty when there are none. The phrase-list print numbers them the same way.
    static QString numberedVariants(const QString& storedVariants, qint64 groupNr);
    PutSentencesResult PutSentences2Category(const QString& superCategory, const QString& mainCategory,
                                             const QString& subCategory, const QString& section,
                                             int classLevel, bool useDu, const QString& variants);
    // The line form splits "main: sub N" at the first ":".
    PutSentencesResult PutSentences2Category(const QString& categoryLine, int classLevel, bool useDu,
                                             const QString& variants);

    // Sentence numbers ("group-variant") and the random variant.
    QString GetSentences2CatNumber(int groupNr, const QString& classLevel, bool useDu);
    QString getSentence2Number(int groupNr, int variantNr, const QString& classLevel, bool useDu);
    // Each usable number as " text", or " ***number: ...*** " when it finds nothing;
    // the address form comes from the preferences.
    QString getSentences2NumList(const QString& numberList, const QString& classLevel);
    QString GetRandSentence2Category(const QString& superCategory, const QString& mainCategory,
                                     const QString& subCategory, const QString& section, int classLevel,
                                     bool useDu);

    // Standard sentences. GetStdCategories fills pStdQXCategories and returns 0.
    int GetStdCategories();
    QString GetSentences2CategoryStd(const QString& category);
    QString GetAppendices2StdSentences(const QString& category, int sentenceNr);

    // Head grades. A rating of 1 to 5 selects the sentence of school mark 6 - rating,
    // a rating below 1 the criterion text. The updates show "FEHLER" when the database
    // rejects them and return whether the row was written.
    QString GetKopfnotenMainCats();
    QString GetKopfnotenSubCats(const QString& mainCategory);
    QString getKopfnotenSentence(const QString& sgn, int rating, bool isMale, bool useDu);
    bool PutGewicht2SGN(const QString& mainCategory, const QString& subCategory, const QString& sgn, double weight);
    bool PutSatz2SGN(const QString& mainCategory, const QString& subCategory, const QString& sgn,
                     const QString& text);

    // The import of the three tab-separated tables; leads the user through its dialogs.
    ImportEnd ImportSentencesFromTabDelimFile();
    bool InsertDBRec(const QString& superCategory, const QString& mainCategory, const QString& subCategory,
                     int section, int firstClassLevel, int lastClassLevel, int groupNr,
                     const QString& variants, const QString& duVariants);
    bool InsertStdDBRec(const QString& category, int categoryNr, int sentenceNr, int appendixNr,
                        const QString& text);
    bool InsertKopfnotenDBRec(const QString& mainCategory, const QString& subCategory, int sgn, int sentenceNr,
                              const QString& text, const QString& duText, const QString& editable);

    const Platform& platform() const { return m_platform; }
    PreferencesClass& prefs() { return m_prefs; }

    // The open phrase database; closed when none is open. Other windows read it directly.
    SentenceDatabase pSentenceDB;
    // Results of GetCategories (category lines and, line by line, their super categories),
    // GetSuperCategories and GetStdCategories.
    QString pQXCategories;
    QString pQXCategoriesSuperCat;
    QString pQXSuperCategories;
    QString pStdQXCategories;

private:
    QString readVariants(const QString* superCategory, const QString& mainCategory, const QString& subCategory,
                         const QString& section, int classLevel, bool useDu, bool numbered);
    PutSentencesResult writeVariants(const QString* superCategory, const QString& mainCategory,
                                     const QString& subCategory, const QString& section, int classLevel,
                                     bool useDu, const QString& variants);
    void reportDatabaseError(const QString& explanation);

    Platform m_platform;
    PreferencesClass& m_prefs;
    CategoryTree m_tree;
    bool m_databaseInUse = false;
    std::unique_ptr<PhraseDatabaseOpening> m_opening;
    std::unique_ptr<PhraseDatabaseOpening> m_abandonedOpening;
};
