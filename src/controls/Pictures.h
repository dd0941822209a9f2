#pragma once

#include <QPixmap>

// The program's pictures, read from the resources folder on first use and kept. A
// missing or unreadable file gives a null pixmap and is looked for again at the next
// call. All but the about backdrop and the book cover have their white left out.
namespace Pictures {
QPixmap about_bg_vqz();
QPixmap QxSchriftzug1();
QPixmap closeLock();
QPixmap openlock();
QPixmap uebernhmenicon();
QPixmap Action();
QPixmap PromoPicture1();
}
