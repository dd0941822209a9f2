#pragma once

#include "controls/WidthBoundLabel.h"

#include <QString>

// A label for a name the program fills in, a file's or a program's: a name longer than the
// label is shortened with "…" and shown whole in the label's help tag, so that no name,
// however long, asks its window for more room. It is shortened anew whenever the label's
// width or font changes.
class NameLabel : public WidthBoundLabel {
    Q_OBJECT

public:
    // shortening: where the "…" goes, in the middle or at the end.
    explicit NameLabel(Qt::TextElideMode shortening, QWidget* parent = nullptr);

    // whole is what the help tag shows where it is more than the name (a file's path);
    // without it, the help tag shows the name where it is shortened.
    void setName(const QString& name, const QString& whole = QString());

protected:
    void fitToWidth(int room) override;

private:

    Qt::TextElideMode m_shortening;
    QString m_name;
    QString m_whole;
};
