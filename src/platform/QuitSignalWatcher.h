#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a Qt signal on the event loop, so a quit requested from
// outside takes the program's orderly way out. Signal handlers may only write to a pipe;
// the notifier picks the byte up on the main thread.
class QuitSignalWatcher : public QObject {
    Q_OBJECT

public:
    explicit QuitSignalWatcher(QObject* parent = nullptr);
    ~QuitSignalWatcher() override;

signals:
    void quitRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};
