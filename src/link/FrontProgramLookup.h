#pragma once

#include "platform/Platform.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Asks the scripts which program is in front: its creator code and its name, both
// scripts at once and without waiting for them. Answers once, when both have answered.
// Dropping the lookup ends its scripts; it then never answers.
class FrontProgramLookup {
public:
    using Answer = std::function<void(const QString& creator, const QString& name)>;

    FrontProgramLookup(ScriptRunner& scripts, Answer answer);

private:
    void answerOnceBothAre();

    Answer m_answer;
    std::optional<QString> m_creator;
    std::optional<QString> m_name;
    std::unique_ptr<RunningScript> m_creatorScript;
    std::unique_ptr<RunningScript> m_nameScript;
};
