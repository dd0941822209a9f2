/*
 * Both fonts start from the application's font and take a pixel size only when it is positive;
 * namedFont changes the family unless the name is "System".
 */
#include "controls/ControlFonts.h"

#include <QApplication>

QFont systemFont(int pixelSize)
{
    QFont font = QApplication::font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

QFont namedFont(const QString& name, int pixelSize)
{
    QFont font = systemFont(pixelSize);
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(name);
    return font;
}
