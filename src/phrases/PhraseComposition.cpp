// Composition of a phrase template for one pupil (static members of PhraseLibrary).
#include "PhraseLibrary.h"

QString PhraseLibrary::QX_getPart(QStringView part, bool isMale)
{
    if (part.startsWith(u'#'))
        part = part.mid(1);
    if (part.endsWith(u'#'))
        part.chop(1);
    const qsizetype firstSlash = part.indexOf(u'/');
    if (isMale)
        return (firstSlash < 0 ? part : part.left(firstSlash)).toString();
    if (firstSlash < 0)
        return QString();
    const QStringView rest = part.mid(firstSlash + 1);
    const qsizetype secondSlash = rest.indexOf(u'/');
    return (secondSlash < 0 ? rest : rest.left(secondSlash)).toString();
}

QString PhraseLibrary::QX_formSentence(QStringView sentenceTemplate, bool isMale, const QString& firstName)
{
    // "#" alternates between opening and closing an alternative; an alternative left
    // open at the end drops out together with the rest of the template.
    QString resolved;
    resolved.reserve(sentenceTemplate.size());
    qsizetype openedAt = -1;
    qsizetype literalFrom = 0;
    for (qsizetype i = 0; i < sentenceTemplate.size(); ++i) {
        if (sentenceTemplate[i] != u'#')
            continue;
        if (openedAt < 0) {
            resolved.append(sentenceTemplate.mid(literalFrom, i - literalFrom));
            openedAt = i;
        } else {
            resolved.append(QX_getPart(sentenceTemplate.mid(openedAt, i - openedAt + 1), isMale));
            openedAt = -1;
            literalFrom = i + 1;
        }
    }
    if (openedAt < 0)
        resolved.append(sentenceTemplate.mid(literalFrom));

    if (firstName.isEmpty())
        return resolved;

    // "_s" is the genitive: the name and "s", or only an apostrophe after a name ending in
    // a hissing sound ("Ines'", "Max'", "Fritz'"), as German writes it.
    // The inserted name is never scanned again.
    const bool apostrophe = QStringView(u"sßxz").contains(firstName.back().toLower());
    QString result;
    result.reserve(resolved.size() + 8 * firstName.size());
    qsizetype from = 0;
    for (qsizetype i = resolved.indexOf(u'_'); i >= 0; i = resolved.indexOf(u'_', from)) {
        result.append(QStringView(resolved).mid(from, i - from));
        result.append(firstName);
        from = i + 1;
        if (apostrophe && from < resolved.size() && (resolved[from] == u's' || resolved[from] == u'S')) {
            result.append(u'\'');
            ++from;
        }
    }
    result.append(QStringView(resolved).mid(from));
    return result;
}
