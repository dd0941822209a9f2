#include "link/ProgramChoiceDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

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
    for (const ProgramEntry& program : programs) {
        const QIcon icon = QDir::isAbsolutePath(program.icon) ? QIcon(program.icon) : QIcon::fromTheme(program.icon);
        list->addItem(new QListWidgetItem(icon, program.name));
    }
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
