/*
 * Builds a fixed-size about box on demand. instance() keeps a guarded pointer that turns null when
 * the box deletes itself on close, so the next call builds a fresh one. The controls are placed at
 * fixed rectangles through LockedEdges. The background is painted white with a picture over it.
 * The link bar opens the product page through the optional web opener, and an event filter makes
 * its caption bold on hover.
 */
#include "AboutDialog.h"

#include "controls/LockedEdges.h"
#include "controls/Pictures.h"
#include "foundation/MakerSite.h"
#include "foundation/VersionInfo.h"
#include "platform/Platform.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

AboutDialog* AboutDialog::instance(const VersionInfo* version, WebOpener* web)
{
    // QPointer becomes null when the closed box is deleted, so a dangling pointer is never
    // returned.
    static QPointer<AboutDialog> box;
    if (!box)
        box = new AboutDialog(version, web);
    return box;
}

AboutDialog::AboutDialog(const VersionInfo* version, WebOpener* web)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint)
    , m_web(web)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("Über dieses Programm..."));
    setFixedSize(484, 238);
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the about box is no reason to end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The box is white on a dark desktop too, so its lines are black, not the desktop's text colour.
    QPalette lines = palette();
    lines.setColor(QPalette::WindowText, Qt::black);
    setPalette(lines);
    createControls();
    // Without version information the label keeps its "-".
    if (version)
        m_versionInfoText->setText(version->pShortVersion + QStringLiteral(" Build ") +
                                   QString::number(version->pNonReleaseVersion));
}

void AboutDialog::createControls()
{
    auto* edges = new LockedEdges(this, size());
    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    edges->lock(m_canvas, QRect(65, 110, 371, 46), {});
    m_canvas->setPixmap(Pictures::QxSchriftzug1());

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    edges->lock(m_okButton, QRect(194, 177, 113, 22), {});
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);

    m_staticText2 = new QLabel(QStringLiteral("Formulierungshilfen für Zeugnisse und Kopfnoten"), this);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    edges->lock(m_staticText2, QRect(21, 143, 446, 36), {});
    m_staticText2->setAlignment(Qt::AlignCenter);
    m_staticText2->setWordWrap(true);
    QFont authorFont(QStringLiteral("Geneva"));
    authorFont.setPointSize(9);
    m_staticText2->setFont(authorFont);

    m_bevelButton = new QPushButton(QStringLiteral("Ein Programm von VQZ \u2013 ") + MakerSite::address(), this);
    m_bevelButton->setObjectName(QStringLiteral("BevelButton1"));
    edges->lock(m_bevelButton, QRect(-2, 217, 486, 22), {});
    // Without focus and auto-default, pressing Enter still triggers the OK button, which is the
    // default.
    m_bevelButton->setFocusPolicy(Qt::NoFocus);
    m_bevelButton->setAutoDefault(false);
    QFont linkFont = m_bevelButton->font();
    linkFont.setPointSize(9);
    m_bevelButton->setFont(linkFont);
    // The dialog watches the bar's events itself; see eventFilter.
    m_bevelButton->installEventFilter(this);
    connect(m_bevelButton, &QPushButton::clicked, this, &AboutDialog::BevelButton1_Action);

    m_versionInfoText = new QLabel(QStringLiteral("-"), this);
    m_versionInfoText->setObjectName(QStringLiteral("VersionInfoText"));
    edges->lock(m_versionInfoText, QRect(329, 191, 142, 18), {});
    m_versionInfoText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont versionFont = m_versionInfoText->font();
    versionFont.setPointSize(10);
    m_versionInfoText->setFont(versionFont);
    edges->growForTexts();
}

void AboutDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // White is filled first, so transparent parts of the background picture stay white whatever
    // the palette.
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(0, 0, Pictures::about_bg_vqz());
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The link bar's caption turns bold under the pointer, like a link.
    if (watched == m_bevelButton && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        QFont font = m_bevelButton->font();
        font.setBold(event->type() == QEvent::Enter);
        m_bevelButton->setFont(font);
    }
    // The event is never consumed, so the button still gets Enter and Leave for its own hover
    // drawing.
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::BevelButton1_Action()
{
    // Without a web opener the link bar does nothing.
    if (m_web)
        m_web->openUrl(MakerSite::productPage());
}
