#pragma once

#include <QWidget>

class QToolButton;

// A narrow pair of up and down arrows that steps a value; never takes the focus.
class LittleArrows : public QWidget {
    Q_OBJECT

public:
    explicit LittleArrows(QWidget* parent = nullptr);

signals:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
