// The program's pictures, drawn with QPainter: a logo (a rain cloud over a
// catchment outlet), a banner with the program's name, the header band the
// banner sits in, and the background drawing of a storm: a rainfall bar chart
// over the runoff hydrograph it produces.
//
// A picture may be told which part of its box something else covers (a
// frame of buttons over the storm drawing, the banner over the header band),
// and is then drawn around that part.
#pragma once

#include <QIcon>
#include <QRectF>
#include <QWidget>

class QPainter;

enum class Picture { Logo, Banner, Strip, Hydrograph, HeaderBand };

// Draws `picture` stretched to `box`; `covered` (in the same coordinates) is
// the part of the box that something else covers, or a null rectangle.
// HeaderBand takes the banner's box as `covered` and continues the banner's
// colours and trace to both ends of the band.
void drawPicture(QPainter& painter, Picture picture, const QRect& box, const QRect& covered = QRect());

// Where the storm drawing puts its rainfall bars (hanging from the top of the
// `rain` box) and its runoff hydrograph (axes at the left and bottom of the
// `runoff` box). With a covered part, the bars go above it and the hydrograph
// below it; a box left too low for either is empty and that part is not drawn.
struct HydrographLayout {
    QRectF rain;
    QRectF runoff;
};
HydrographLayout hydrographLayout(const QRectF& box, const QRectF& covered = QRectF());

// The program's window icon: the logo.
QIcon programIcon();

// A picture stretched to its box.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(Picture picture, QWidget* parent = nullptr);

    // The part of the box another control covers, in the box's coordinates.
    void setCovered(const QRect& covered);
    QRect covered() const { return covered_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
    QRect covered_;
};
