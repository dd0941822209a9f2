#pragma once

#include <QWidget>

class QPainter;
class Schueler;

// Prints a pupil's rating form ("Beurteilungsbogen") on one landscape page: for each
// head-grade main category a block with its name, its result bar and one table per
// sub category listing the criteria with their weights and a cross under the rating.
// The blank form leaves out the pupil's name, the bars and the crosses.
//
// The window itself is never shown. It carries the form's template (bar canvases and
// labels) as the layout reference; printing draws straight onto the page and neither
// shows nor reads them.
class PrintKopfnotenformularWindow : public QWidget {
    Q_OBJECT

public:
    // The one rating-form window, created hidden on the first call and kept.
    static PrintKopfnotenformularWindow* instance();

    // Asks for page set-up (landscape, fresh for every print) and printer, then prints
    // the form of record: filled when withData is true, blank otherwise. Cancelling
    // either dialog prints nothing; a printer that cannot be had or fails is reported.
    void PrintWindow(const Schueler& record, bool withData);
    // The whole form on page, measured in points from the top-left of its drawing area.
    void PrintPage(QPainter& page, const Schueler& record, bool withData);
    // One sub category's table with its top-left corner at (x, y).
    void PrintSubTable(QPainter& page, int x, int y, int width, int rowHeight, const Schueler& record,
                       const QString& mainCategory, const QString& subCategory, bool withData);
    void PrintRatingBar(QPainter& page, int x, int y, int width, int height, double value, int segments,
                        int labelSize);

    // The printed document's title, which a print into a file proposes as its name:
    // "Nachname, Vorname Beurteilungsbogen", for the blank form "Beurteilungsbogen".
    static QString documentTitle(const Schueler& record, bool withData);

private:
    PrintKopfnotenformularWindow();
    void createControls();
};
