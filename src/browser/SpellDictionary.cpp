#include "browser/SpellDictionary.h"

#include <enchant.h>

SpellDictionary::SpellDictionary(const QString& languageTag)
    : m_broker(enchant_broker_init())
{
    if (!m_broker || load(languageTag))
        return;
    const QString language = languageTag.section(QLatin1Char('_'), 0, 0);
    for (const QString& tag : installedTags()) {
        if (tag.section(QLatin1Char('_'), 0, 0) == language && load(tag))
            return;
    }
}

SpellDictionary::~SpellDictionary()
{
    if (m_dict)
        enchant_broker_free_dict(m_broker, m_dict);
    if (m_broker)
        enchant_broker_free(m_broker);
}

bool SpellDictionary::load(const QString& languageTag)
{
    m_dict = enchant_broker_request_dict(m_broker, languageTag.toUtf8().constData());
    if (m_dict)
        m_languageTag = languageTag;
    return m_dict != nullptr;
}

QStringList SpellDictionary::installedTags() const
{
    QStringList tags;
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

bool SpellDictionary::isCorrect(const QString& word)
{
    if (!m_dict)
        return true;
    const auto known = m_known.constFind(word);
    if (known != m_known.cend())
        return *known;
    const QByteArray utf8 = word.toUtf8();
    // A negative answer is Enchant's own error: better no underline than a false one.
    const bool correct = enchant_dict_check(m_dict, utf8.constData(), utf8.size()) <= 0;
    m_known.insert(word, correct);
    return correct;
}

QStringList SpellDictionary::suggestions(const QString& word, int count) const
{
    QStringList result;
    if (!m_dict)
        return result;
    const QByteArray utf8 = word.toUtf8();
    size_t found = 0;
    char** list = enchant_dict_suggest(m_dict, utf8.constData(), utf8.size(), &found);
    if (!list)
        return result;
    for (size_t i = 0; i < found && result.size() < count; ++i)
        result.append(QString::fromUtf8(list[i]));
    enchant_dict_free_string_list(m_dict, list);
    return result;
}

void SpellDictionary::addToPersonalList(const QString& word)
{
    if (!m_dict)
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add(m_dict, utf8.constData(), utf8.size());
    accept(word);
}

void SpellDictionary::ignore(const QString& word)
{
    if (!m_dict)
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add_to_session(m_dict, utf8.constData(), utf8.size());
    accept(word);
}

void SpellDictionary::accept(const QString& word)
{
    m_known.insert(word, true);
    emit wordsChanged();
}
