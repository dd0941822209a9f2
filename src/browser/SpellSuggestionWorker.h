#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class SpellHandle;

// Lives on the suggestions' worker thread with a dictionary handle of its own, which it
// opens, uses and frees there and nowhere else.
class SpellSuggestionWorker : public QObject {
    Q_OBJECT

public:
    explicit SpellSuggestionWorker(const QString& languageTag);
    ~SpellSuggestionWorker() override;

    // One word at a time, so that a word asked for later can go first.
    void suggest(quint64 round, const QString& word);

signals:
    void suggested(quint64 round, const QString& word, const QStringList& suggestions);

private:
    QString m_languageTag;
    std::unique_ptr<SpellHandle> m_handle;
};
