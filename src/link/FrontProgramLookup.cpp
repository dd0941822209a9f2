#include "link/FrontProgramLookup.h"

FrontProgramLookup::FrontProgramLookup(ScriptRunner& scripts, Answer answer)
    : m_answer(std::move(answer))
{
    m_creatorScript = scripts.start(QStringLiteral("getFrontprocess"), {}, [this](const QString& creator) {
        m_creator = creator;
        answerOnceBothAre();
    });
    m_nameScript = scripts.start(QStringLiteral("getFrontprocessname"), {}, [this](const QString& name) {
        m_name = name;
        answerOnceBothAre();
    });
}

void FrontProgramLookup::answerOnceBothAre()
{
    if (m_creator && m_name)
        m_answer(*m_creator, *m_name);
}
