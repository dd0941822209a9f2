#pragma once

#include <QtGlobal>

#include <memory>

class QPainter;
class QPaintDevice;
class QTextDocument;

// The printed phrase list, page by page: a part of the print text as the body, a header,
// two rules and the page number, all starting at the same left margin. Positions are in
// points on the device's page, which the device measures in its own pixels.
class PhraseListPages {
public:
    // Lays a copy of text out for pages of device with margin points around them.
    PhraseListPages(const QTextDocument& text, QPaintDevice& device, int margin);
    ~PhraseListPages();

    int count() const;
    // Draws page (1 for the first) with painter, which paints on the device.
    void paint(QPainter& painter, int page) const;

private:
    std::unique_ptr<QTextDocument> m_text;
    qreal m_unit;   // device pixels per point
    qreal m_width;  // page size in points
    qreal m_height;
    int m_margin;
};
