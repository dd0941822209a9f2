#pragma once

#include <QString>

class QTextStream;
class VersionInfo;

// The nine user settings. Get and set store and return values unchanged; only
// Read() interprets text. A new object holds the settings of a first launch.
class PreferencesClass {
public:
    PreferencesClass() = default;

    // The ten lines of the preferences file, each ended by "\n".
    void Write(QTextStream& stream, const VersionInfo& version) const;
    // Takes settings from the lines of a preferences file; stops at the first empty line.
    void Read(QTextStream& stream);

    void SetConnectionType(const QString& value) { pConnectionType = value; }
    QString GetConnectionType() const { return pConnectionType; }
    void SetLastClass(int value) { pLastClass = value; }
    int GetLastClass() const { return pLastClass; }
    bool GetLinkLocked() const { return pLinkLocked; }
    void SetLinkLocked(bool value) { pLinkLocked = value; }
    QString GetTargetProcessName() const { return pTargetProcessname; }
    void SetTargetProcessname(const QString& value) { pTargetProcessname = value; }
    static QString BoolAsString(bool value);
    QString GetTargetProcessCreator() const { return pTargetProcessCreator; }
    void SetTargetProcessCreator(const QString& value) { pTargetProcessCreator = value; }
    void SetListFontName(const QString& value) { pListFontName = value; }
    void SetListFontSize(int value) { pListFontSize = value; }
    QString GetListFontName() const { return pListFontName; }
    int GetListFontSize() const { return pListFontSize; }
    QString GetSentencesDBName() const { return pSentencesDBName; }
    void SetSentencesDBName(const QString& value) { pSentencesDBName = value; }
    bool GetUseDu() const { return pUseDuSentences; }
    void SetUseDu(bool value) { pUseDuSentences = value; }

    // "ConnectGeneric" or "ConectCustom" (one n: the stored files spell it so).
    QString pConnectionType = QStringLiteral("ConnectGeneric");
    int pLastClass = 1;
    bool pLinkLocked = false;
    QString pTargetProcessname;
    QString pTargetProcessCreator;
    // "System" stands for the platform's system font.
    QString pListFontName = QStringLiteral("System");
    int pListFontSize = 11;
    QString pSentencesDBName = QStringLiteral("Rurudevazodudazirir2010.fhd");
    bool pUseDuSentences = false;
};
