/*
 * Wraps one Enchant broker and the dictionary it hands out. The constructor tries the requested
 * tag first, then each installed tag of the same language in sorted order. Every query gives a
 * harmless answer when no dictionary was found: every word is correct, and there are no
 * suggestions.
 */
#include "browser/SpellHandle.h"

#include <enchant.h>

SpellHandle::SpellHandle(const QString& languageTag)
    : m_broker(enchant_broker_init())
{
    // A failed broker means no dictionary is ever requested and the handle stays unavailable; when
    // the exact tag loads, the search is skipped.
    if (!m_broker || load(languageTag))
        return;
    // The language is the part before the first underscore: "de_AT" gives "de", and a tag without
    // an underscore is its own language.
    const QString language = languageTag.section(QLatin1Char('_'), 0, 0);
    for (const QString& tag : installedTags()) {
        if (tag.section(QLatin1Char('_'), 0, 0) == language && load(tag))
            return;
    }
}

SpellHandle::~SpellHandle()
{
    // The dictionary goes back to the broker that made it, so it is freed while the broker still
    // exists.
    if (m_dict)
        enchant_broker_free_dict(m_broker, m_dict);
    if (m_broker)
        enchant_broker_free(m_broker);
}

bool SpellHandle::load(const QString& languageTag)
{
    // A failed request leaves m_dict null and keeps the last tag, so the search can go on to the
    // next tag.
    m_dict = enchant_broker_request_dict(m_broker, languageTag.toUtf8().constData());
    if (m_dict)
        m_languageTag = languageTag;
    return m_dict != nullptr;
}

QStringList SpellHandle::installedTags() const
{
    QStringList tags;
    // Enchant calls the lambda once for each installed dictionary and passes &tags back as its
    // last argument; only the tag is kept.
    enchant_broker_list_dicts(
        m_broker,
        [](const char* tag, const char*, const char*, const char*, void* list) {
            static_cast<QStringList*>(list)->append(QString::fromUtf8(tag));
        },
        &tags);
    // Enchant lists in its providers' order; sorted, the same dictionary wins each start.
    tags.sort();
    return tags;
}

bool SpellHandle::isCorrect(const QString& word) const
{
    if (!m_dict)
        return true;
    const QByteArray utf8 = word.toUtf8();
    // A negative answer is Enchant's own error: better no underline than a false one.
    return enchant_dict_check(m_dict, utf8.constData(), utf8.size()) <= 0;
}

QStringList SpellHandle::suggestions(const QString& word) const
{
    QStringList result;
    if (!m_dict)
        return result;
    const QByteArray utf8 = word.toUtf8();
    size_t found = 0;
    // found receives the number of entries; the list belongs to Enchant and is given back after it
    // is copied.
    char** list = enchant_dict_suggest(m_dict, utf8.constData(), utf8.size(), &found);
    if (!list)
        return result;
    for (size_t i = 0; i < found; ++i)
        result.append(QString::fromUtf8(list[i]));
    enchant_dict_free_string_list(m_dict, list);
    return result;
}

void SpellHandle::addToPersonalList(const QString& word)
{
    if (!m_dict)
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add(m_dict, utf8.constData(), utf8.size());
}

void SpellHandle::ignore(const QString& word)
{
    if (!m_dict)
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add_to_session(m_dict, utf8.constData(), utf8.size());
}
