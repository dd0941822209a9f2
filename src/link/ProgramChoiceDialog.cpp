#include "link/ProgramChoiceDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Themes carry some programs' icons only in small sizes, and some programs have none: each
// icon is drawn into a square of the list's icon size, so the rows and names line up. The
// square has the screen's pixels, so that a scaled desktop shows it whole and sharp.
QIcon squareIcon(const QString& name, const QSize& size, qreal pixelRatio)
{
    const QIcon icon = QDir::isAbsolutePath(name) ? QIcon(name) : QIcon::fromTheme(name);
    QPixmap square(size * pixelRatio);
    square.setDevicePixelRatio(pixelRatio);
    square.fill(Qt::transparent);
    const QPixmap picture = icon.pixmap(size, pixelRatio);
    if (!picture.isNull()) {
        const QSizeF drawn = picture.deviceIndependentSize().scaled(QSizeF(size), Qt::KeepAspectRatio);
        QPainter painter(&square);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF corner((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2);
        painter.drawPixmap(QRectF(corner, drawn), picture, QRectF(picture.rect()));
    }
    return QIcon(square);
}
}

int ProgramChoiceDialog::choose(const QString& title, const QString& prompt, const QList<ProgramEntry>& programs)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("programs"));
    list->setIconSize(QSize(32, 32));
    for (const ProgramEntry& program : programs)
        list->addItem(new QListWidgetItem(squareIcon(program.icon, list->iconSize(), list->devicePixelRatioF()), program.name));
    layout->addWidget(list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* other = buttons->addButton(QStringLiteral("Andere Datei..."), QDialogButtonBox::ActionRole);
    other->setObjectName(QStringLiteral("otherFile"));
    layout->addWidget(buttons);
    dialog.resize(420, 480);

    constexpr int otherFileChosen = 2;
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(other, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(otherFileChosen); });

    switch (dialog.exec()) {
    case QDialog::Accepted:
        // OK with no program selected chooses none.
        return list->currentRow();
    case otherFileChosen:
        return kOtherFile;
    default:
        return -1;
    }
}
