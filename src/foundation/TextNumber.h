#pragma once

#include <QStringView>

// "Text becomes a number": the decimal number at the start of the text
// ("12.9abc" -> 12.9, "-2.5" -> -2.5); a text that does not begin with one gives 0.
// Qt's toDouble() rejects trailing text, so this is ours.
double leadingNumber(QStringView text);

// The same number cut toward zero ("12.9" -> 12, "-2.5" -> -2, "abc" -> 0).
int leadingInteger(QStringView text);
