#include "pupilrecord/PupilDocument.h"

#include "foundation/FailureReason.h"
#include "foundation/SaveFileCommit.h"
#include "foundation/TextNumber.h"
#include "pupilrecord/Schueler.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kRoot = QStringLiteral("KobalundKopfnoten");

// XML 1.0 cannot carry control characters, lone surrogates or U+FFFE/U+FFFF, not even
// as references; the writer drops them and flags an error. A name pasted with such a
// character must still be saved, so they are left out beforehand.
QString xmlSafe(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe.append(c);
            safe.append(text[++i]);
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF)
            || (u >= 0xE000 && u <= 0xFFFD);
        if (allowed)
            safe.append(c);
    }
    return safe;
}

bool isElement(QStringView name, const char16_t* wanted)
{
    return name.compare(QStringView(wanted), Qt::CaseInsensitive) == 0;
}

// The text of the element's first child node; none when the element is empty or starts
// with something other than text. Leaves the reader on the element's end.
std::optional<QString> firstChildText(QXmlStreamReader& xml)
{
    QString text;
    bool hasText = false;
    bool collecting = true;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            // The reader may split one text node (around references); join the pieces.
            if (collecting) {
                text += xml.text();
                hasText = true;
            }
            break;
        case QXmlStreamReader::StartElement:
            collecting = false;
            xml.skipCurrentElement();
            break;
        case QXmlStreamReader::EndElement:
            return hasText ? std::optional<QString>(text) : std::nullopt;
        default:
            collecting = false;
            break;
        }
    }
    return std::nullopt;
}

PupilDocumentReadResult invalidFormat()
{
    PupilDocumentReadResult result;
    result.status = PupilDocumentStatus::InvalidFormat;
    return result;
}

} // namespace

QString proposedPupilFileName(const Schueler& s)
{
    QString fileName = s.getName() + QStringLiteral(", ") + s.getVorname() + QLatin1String(kPupilDocumentExtension);
    fileName.replace(u'/', u'-');
    return fileName;
}

bool writePupilDocument(const QString& path, const Schueler& s, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Die Datei „%1“ konnte nicht gesichert werden: %2")
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(failureReason(file));

    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeTextElement(QStringLiteral("Version"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("Vorname"), xmlSafe(s.getVorname()));
    xml.writeTextElement(QStringLiteral("Name"), xmlSafe(s.getName()));
    xml.writeTextElement(QStringLiteral("Geschlecht"), QString::number(s.getGeschlecht()));
    xml.writeTextElement(QStringLiteral("Kopfnoten"), s.getKopfnotenString());
    xml.writeEndElement();
    xml.writeEndDocument();

    if (xml.hasError()) {
        const QString reason = failureReason(file);
        file.cancelWriting();
        return fail(reason);
    }
    QString reason;
    return commitSaveFile(file, &reason) || fail(reason);
}

PupilDocumentReadResult readPupilDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PupilDocumentReadResult result;
        result.status = PupilDocumentStatus::ReadFailed;
        result.error = QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden: %2")
                           .arg(QDir::toNativeSeparators(path), failureReason(file));
        return result;
    }
    // Read one byte past the limit, so a file that grows or reports no size is caught too.
    const QByteArray bytes = file.read(kPupilDocumentMaxSize + 1);
    if (bytes.size() > kPupilDocumentMaxSize)
        return invalidFormat();

    QXmlStreamReader xml(bytes);
    // A prefixed root ("x:KobalundKopfnoten") is another element, not ours.
    xml.setNamespaceProcessing(false);
    if (!xml.readNextStartElement() || !isElement(xml.qualifiedName(), u"KobalundKopfnoten"))
        return invalidFormat();

    PupilDocumentData data;
    while (xml.readNextStartElement()) {
        const QString element = xml.qualifiedName().toString();
        const std::optional<QString> text = firstChildText(xml);
        if (!text)
            continue;
        if (isElement(element, u"Vorname")) {
            data.vorname = *text;
        } else if (isElement(element, u"Name")) {
            data.name = *text;
        } else if (isElement(element, u"Klasse")) {
            data.klasse = leadingInteger(*text);
        } else if (isElement(element, u"Geschlecht")) {
            // The gender menu has two items; any other number means the first.
            const int gender = leadingInteger(*text);
            data.geschlecht = gender == 1 ? 1 : 0;
        } else if (isElement(element, u"Kopfnoten")) {
            data.kopfnoten = *text;
        }
    }
    // A damaged tail makes the whole file suspect, also after a complete root.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return invalidFormat();

    PupilDocumentReadResult result;
    result.data = data;
    return result;
}

void applyPupilDocument(const PupilDocumentData& data, Schueler& s)
{
    if (data.vorname)
        s.setVorname(*data.vorname);
    if (data.name)
        s.setName(*data.name);
    if (data.klasse)
        s.setKlasse(*data.klasse);
    if (data.geschlecht)
        s.setGeschlecht(*data.geschlecht);
    if (data.kopfnoten)
        s.setKopfnoten(*data.kopfnoten);
}
