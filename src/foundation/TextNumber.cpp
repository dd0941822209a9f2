/*
 * Finds the number at the start of a text by scanning its sign, digits and decimal point, then
 * hands that prefix to Qt for conversion.
 */
#include "TextNumber.h"

#include <QString>

#include <cmath>
#include <limits>

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digitsStart = i;
    // Only ASCII digits count, since isDigit() also accepts digits of other scripts.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    bool hasDigits = i > digitsStart;
    // A point is taken only with digits on one side: "5." and ".5" parse, while "-.x" gives 0.
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        if (j > i + 1 || hasDigits) {
            hasDigits = hasDigits || j > i + 1;
            i = j;
        }
    }
    if (!hasDigits)
        return 0.0;
    bool ok = false;
    const double value = text.left(i).toString().toDouble(&ok);
    return ok ? value : 0.0;
}

int leadingInteger(QStringView text)
{
    const double value = std::trunc(leadingNumber(text));
    // Clamping first keeps the cast in range; a double outside int's range cannot be converted.
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
