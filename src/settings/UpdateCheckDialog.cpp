/*
 * Builds and fills the update-check dialog: a fixed-size, application-modal window holding two
 * version lines, a wrapped message and three buttons. instance() keeps at most one alive; because
 * the dialog deletes itself on close, the guarded pointer then turns null and the next call builds
 * a fresh one. SetContent is meant to follow creation: it sets the labels and message from the
 * three versions and stores pDownloadURL, which alone decides whether "Download" is shown and what
 * DownloadButton_Action later opens.
 */
#include "UpdateCheckDialog.h"

#include "controls/LockedEdges.h"
#include "foundation/AppServices.h"
#include "foundation/MakerSite.h"
#include "foundation/VersionInfo.h"
#include "platform/Platform.h"
#include "settings/INetSupport.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Makes a left-aligned, vertically centred label whose text cannot be selected or clicked into;
// the rectangle goes to edges.lock with an empty last argument instead of being set on the widget
// here.
QLabel* label(LockedEdges& edges, const QString& text, QWidget* parent, const char* name, const QRect& geometry)
{
    auto* control = new QLabel(text, parent);
    control->setObjectName(QLatin1String(name));
    edges.lock(control, geometry, {});
    control->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    control->setTextInteractionFlags(Qt::NoTextInteraction);
    return control;
}

// Makes a named push button placed through edges in the same way as the labels.
QPushButton* pushButton(LockedEdges& edges, const QString& caption, QWidget* parent, const char* name,
                        const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    edges.lock(button, geometry, {});
    // Neither Return nor Escape stands for a button here.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// The QPointer turns null once the dialog deletes itself on close, so a later call builds a new
// one instead of returning a dangling pointer.
UpdateCheckDialog* UpdateCheckDialog::instance()
{
    static QPointer<UpdateCheckDialog> dialog;
    if (!dialog)
        dialog = new UpdateCheckDialog;
    return dialog;
}

// CustomizeWindowHint with only the title and close hints leaves the window with a close box and
// no minimise or maximise box.
UpdateCheckDialog::UpdateCheckDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("UpdateCheckDialog"));
    setWindowTitle(QStringLiteral("Aktualisierungen"));
    // The coordinates in createControls fit this size: the right-hand buttons span x 356 to 466
    // and end at y 204, leaving a 20-pixel margin to 486 x 224.
    setFixedSize(486, 224);
    // Blocks input to every other window of the application while the dialog is open.
    setWindowModality(Qt::ApplicationModal);
    // Every check starts from a new dialog; nothing of an earlier one remains.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this dialog never counts toward ending the application when it is the last window
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
}

// Every control is handed to one LockedEdges created with the dialog's size; growForTexts runs
// last, once all of them are known.
void UpdateCheckDialog::createControls()
{
    auto* edges = new LockedEdges(this, size());
    m_downloadButton =
        pushButton(*edges, QStringLiteral("Download"), this, "DownloadButton", QRect(356, 77, 110, 22));
    connect(m_downloadButton, &QPushButton::clicked, this, &UpdateCheckDialog::DownloadButton_Action);

    m_staticText1 = label(*edges, QStringLiteral("Ihre Version:"), this, "StaticText1", QRect(79, 47, 100, 20));
    m_staticText2 = label(*edges, QStringLiteral("Neueste Version:"), this, "StaticText2", QRect(79, 79, 119, 20));
    m_appVersionText = label(*edges, QStringLiteral("-"), this, "AppVersionText", QRect(210, 47, 100, 20));
    m_latestVersionText = label(*edges, QStringLiteral("-"), this, "LatestVersionText", QRect(210, 79, 100, 20));

    // The message gets three lines of height, top-aligned and word-wrapped in an 11-pixel font, so
    // that a two-line answer fits.
    m_messageText = label(*edges, QStringLiteral("-"), this, "MessageText", QRect(79, 111, 387, 63));
    m_messageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_messageText->setWordWrap(true);
    QFont messageFont = m_messageText->font();
    messageFont.setPixelSize(11);
    m_messageText->setFont(messageFont);

    m_closeWindowButton =
        pushButton(*edges, QStringLiteral("Schließen"), this, "CloseWindowButton", QRect(356, 182, 110, 22));
    connect(m_closeWindowButton, &QPushButton::clicked, this, &UpdateCheckDialog::CloseWindowButton_Action);

    // An empty named widget at the top left; nothing is drawn into it here.
    m_canvas1 = new QWidget(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    edges->lock(m_canvas1, QRect(20, 15, 37, 35), {});

    m_staticText3 =
        label(*edges, QStringLiteral("Kobalund Aktualisierungen:"), this, "StaticText3", QRect(79, 15, 387, 20));

    m_separator1 = new QFrame(this);
    m_separator1->setObjectName(QStringLiteral("Separator1"));
    edges->lock(m_separator1, QRect(79, 38, 387, 3), {});
    m_separator1->setFrameShape(QFrame::HLine);
    m_separator1->setFrameShadow(QFrame::Sunken);

    // The caption is the maker's address after one space; NoFocus keeps a click from moving
    // keyboard focus onto it.
    m_bevelButton1 =
        pushButton(*edges, QLatin1Char(' ') + MakerSite::address(), this, "BevelButton1", QRect(79, 182, 211, 22));
    m_bevelButton1->setFocusPolicy(Qt::NoFocus);
    QFont linkFont = m_bevelButton1->font();
    linkFont.setPixelSize(10);
    m_bevelButton1->setFont(linkFont);
    connect(m_bevelButton1, &QPushButton::clicked, this, &UpdateCheckDialog::BevelButton1_Action);
    edges->growForTexts();
}

// Any null version yields only the "no information" text and leaves both version labels unchanged.
// Otherwise, if compareVersions(latest, current) is at most zero, nothing is offered. When it is
// positive and current compares below updateFrom, the message points to ordering from the maker.
// Only when neither holds and downloadURL is a web address is the address kept and "Download"
// offered.
void UpdateCheckDialog::SetContent(const VersionInfo* latest, const VersionInfo* updateFrom,
                                   const VersionInfo* current, const QString& downloadURL)
{
    // Cleared first, so "Download" stays hidden unless this call takes the web-address branch.
    pDownloadURL.clear();
    if (!latest || !updateFrom || !current) {
        m_messageText->setText(QStringLiteral("Keine Update-Information verfügbar\n"));
    } else {
        m_appVersionText->setText(current->pShortVersion);
        m_latestVersionText->setText(latest->pShortVersion);
        if (INetSupport::compareVersions(*latest, *current) <= 0) {
            m_messageText->setText(QStringLiteral("Keine Aktualisierungen verfügbar.\n"));
        } else {
            QString message = QStringLiteral("Es steht eine aktualisierte Version zur Verfügung!\n");
            // When current is not below updateFrom but downloadURL is no web address, the message
            // keeps only its first line.
            if (INetSupport::compareVersions(*current, *updateFrom) < 0) {
                message += QStringLiteral("Bestellen Sie Ihr Update über ") + MakerSite::address();
            } else if (!INetSupport::webAddress(downloadURL).isEmpty()) {
                // Only a web address is offered: the reply comes from the network.
                pDownloadURL = downloadURL;
                message += QStringLiteral("Klicken Sie auf \"Download\" um die neueste Version auf Ihren Computer "
                                          "herunterzuladen.\n");
            }
            m_messageText->setText(message);
        }
    }
    // Both enabled and visible follow the same test, so a hidden button can never be triggered.
    m_downloadButton->setEnabled(!pDownloadURL.isEmpty());
    m_downloadButton->setVisible(!pDownloadURL.isEmpty());
}

// The stored text is parsed again, and nothing is opened if it gives an empty address.
void UpdateCheckDialog::DownloadButton_Action()
{
    const QUrl url = INetSupport::webAddress(pDownloadURL);
    if (!url.isEmpty())
        AppServices::instance()->platform().web->openUrl(url);
}

void UpdateCheckDialog::CloseWindowButton_Action()
{
    close();
}

// Opens the maker's page through AppServices; the dialog stays open.
void UpdateCheckDialog::BevelButton1_Action()
{
    AppServices::instance()->ShowVQZhomepage();
}
