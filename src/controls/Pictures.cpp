/*
 * Each picture function holds its own static CachedPicture and passes it to load, which reads the
 * file from the resources folder on the first successful call and returns the kept pixmap on every
 * call after that.
 */
#include "Pictures.h"

#include "platform/AppPaths.h"

#include <QBitmap>

namespace {
struct CachedPicture {
    const char* fileName;
    bool whiteTransparent;
    QPixmap pixmap;
};

QPixmap load(CachedPicture& picture)
{
    // A stored pixmap is never null, so a non-null one means the file was already read.
    if (!picture.pixmap.isNull())
        return picture.pixmap;
    QPixmap loaded(AppPaths::resourceFile(QString::fromLatin1(picture.fileName)));
    // A failed read is not stored, so the next call tries the file again.
    if (loaded.isNull())
        return loaded;
    if (picture.whiteTransparent)
        loaded.setMask(loaded.createMaskFromColor(Qt::white));
    picture.pixmap = loaded;
    return loaded;
}
}

namespace Pictures {

QPixmap about_bg_vqz()
{
    static CachedPicture picture{"about_bg_vqz.png", false, {}};
    return load(picture);
}

QPixmap QxSchriftzug1()
{
    static CachedPicture picture{"QxSchriftzug.png", true, {}};
    return load(picture);
}

QPixmap closeLock()
{
    static CachedPicture picture{"closeLock.png", true, {}};
    return load(picture);
}

QPixmap openlock()
{
    static CachedPicture picture{"openlock.png", true, {}};
    return load(picture);
}

QPixmap uebernhmenicon()
{
    static CachedPicture picture{"uebernhmen-icon.png", true, {}};
    return load(picture);
}

QPixmap Action()
{
    static CachedPicture picture{"Action.png", true, {}};
    return load(picture);
}

QPixmap PromoPicture1()
{
    static CachedPicture picture{"PromoPicture1.png", false, {}};
    return load(picture);
}

}
