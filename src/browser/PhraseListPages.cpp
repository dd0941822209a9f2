/*
 * Lays a private copy of the print text out in pages of the printer and draws each page: a
 * two-line header, a rule, the page's slice of the body, a page number and a lower rule. The
 * constructor turns the device's pixel size into points through its logical DPI and gives the copy
 * a page size equal to the body area. paint then moves the painter so that only the slice for the
 * asked page appears, starting below the header. count must be read after construction, since it
 * is the layout made there.
 */
#include "browser/PhraseListPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace {
constexpr int kHeaderPoints = 10;
}

PhraseListPages::PhraseListPages(const QTextDocument& text, QPaintDevice& device, int margin)
    : m_text(text.clone())
    , m_unit(device.logicalDpiX() / 72.0)
    , m_width(device.width() / m_unit)
    , m_height(device.height() / m_unit)
    , m_margin(margin)
{
    // Without the document's own margin the body lines up with header, footer and rules.
    m_text->setDocumentMargin(0);
    m_text->documentLayout()->setPaintDevice(&device);
    // The body area leaves one margin on each side and two at top and bottom, where header and
    // footer sit; with margin 40 on a 595 × 842 point page it is 515 × 682 points, given in device
    // pixels because the layout runs on the device.
    m_text->setPageSize(QSizeF((m_width - 2 * margin) * m_unit, (m_height - 4 * margin) * m_unit));
}

PhraseListPages::~PhraseListPages() = default;

int PhraseListPages::count() const
{
    return m_text->pageCount();
}

void PhraseListPages::paint(QPainter& painter, int page) const
{
    // With margin 40 the rules sit 60 points from the top and from the bottom, and the page number
    // 20 points above the bottom edge.
    const int ruleDistance = qRound(m_margin * 3 / 2.0);
    const int footerDistance = qRound(m_margin / 2.0);
    const auto at = [this](qreal x, qreal y) { return QPointF(x * m_unit, y * m_unit); };

    painter.save();
    QFont headerFont = painter.font();
    headerFont.setPointSize(kHeaderPoints);
    painter.setFont(headerFont);
    painter.setPen(QPen(Qt::black, m_unit));
    const qreal lineSpacing = painter.fontMetrics().lineSpacing();

    painter.drawText(at(m_margin, m_margin), QStringLiteral("Kobalund 11"));
    painter.drawText(at(m_margin, m_margin) + QPointF(0, lineSpacing), QStringLiteral("       Ein Programm von VQZ"));
    painter.drawLine(at(m_margin, ruleDistance), at(m_width - m_margin, ruleDistance));

    // Qt has broken the text into pages; this page shows through a window of one page block.
    const QSizeF block = m_text->pageSize();
    // Page 2 with a block height h shows the layout's range from h to 2h.
    const QRectF shown(0, (page - 1) * block.height(), block.width(), block.height());
    painter.save();
    painter.translate(at(m_margin, 2 * m_margin) - shown.topLeft());
    m_text->drawContents(&painter, shown);
    painter.restore();

    painter.drawText(at(m_margin, m_height - footerDistance), QStringLiteral("Seite ") + QString::number(page));
    painter.drawLine(at(m_margin, m_height - ruleDistance), at(m_width - m_margin, m_height - ruleDistance));
    painter.restore();
}
