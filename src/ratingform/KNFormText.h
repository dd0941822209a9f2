#pragma once

#include <QLabel>

// A label of the rating form's template, always in text size 9.
class KNFormText : public QLabel {
    Q_OBJECT

public:
    explicit KNFormText(QWidget* parent = nullptr);
};
