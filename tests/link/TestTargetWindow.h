#pragma once

#include "link/TargetView.h"

#include <QStringList>
#include <QToolButton>
#include <QWidget>

// A window that shows the target the way the phrase window and the head-grade windows
// do, and logs each call the link makes on it as "<tag>:busy" or "<tag>:show".
class TestTargetWindow : public QWidget, public TargetView {
public:
    TestTargetWindow(const QString& tag, QStringList* log, bool phraseWindow = false)
        : m_tag(tag)
        , m_log(log)
        , m_lock(new QToolButton(this))
    {
        if (phraseWindow)
            setObjectName(QStringLiteral("SentenceWindow"));
        m_lock->setCheckable(true);
    }

    void ShowTargetProcessName() override { m_log->append(m_tag + QStringLiteral(":show")); }
    void ShowBusyGettingTargetName() override { m_log->append(m_tag + QStringLiteral(":busy")); }
    QAbstractButton* LockBevelButton() override { return m_lock; }

private:
    QString m_tag;
    QStringList* m_log;
    QToolButton* m_lock;
};
