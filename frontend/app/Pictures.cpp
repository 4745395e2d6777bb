/*
 * Draws the program's pictures with QPainter from code alone: a logo, a banner, a strip and a
 * hydrograph. drawPicture picks the drawing for a Picture value, clips it to the box and restores
 * the painter afterwards. PictureBox repaints its picture over its whole rect on each paint event,
 * and programIcon paints the logo into a pixmap for the window icon. StormBars feeds the
 * hydrograph and the strip; runoff shapes the hydrograph and the banner's trace.
 */
#include "app/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>

namespace {
// Rainfall depths of a small storm, one bar per five-minute step, and the
// hydrograph shape it gives: a gamma-like rise and recession.
constexpr std::array<double, 12> StormBars{0.10, 0.18, 0.32, 0.62, 1.00, 0.72, 0.44, 0.30, 0.20, 0.14, 0.09, 0.05};

// x runs from 0 to 9; the curve is 0 at t = 0, peaks at exactly 1 when x = 3 (t = 1/3), and falls
// to about 0.14 at t = 1.
double runoff(double t)  // t in 0..1 across the drawing
{
    const double x = t * 9.0;
    return std::pow(x / 3.0, 2.2) * std::exp(2.2 * (1.0 - x / 3.0));
}

void drawHydrograph(QPainter& p, const QRectF& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, QColor(214, 226, 238));
    sky.setColorAt(1.0, QColor(236, 240, 244));
    p.fillRect(r, sky);

    // Rainfall bars hang from the top edge, as a hyetograph is drawn.
    const double barWidth = r.width() * 0.5 / StormBars.size();
    const double barTop = r.top() + r.height() * 0.04;
    p.setPen(QPen(QColor(40, 70, 130), 1));
    p.setBrush(QColor(70, 110, 180));
    for (std::size_t i = 0; i < StormBars.size(); ++i) {
        // The deepest bar (1.00) hangs down 32% of the height.
        const double h = StormBars[i] * r.height() * 0.32;
        p.drawRect(QRectF(r.left() + r.width() * 0.06 + i * barWidth, barTop, barWidth * 0.85, h));
    }

    // The runoff hydrograph rises from the bottom, lagging the rainfall.
    const QPointF origin(r.left() + r.width() * 0.06, r.bottom() - r.height() * 0.08);
    const double w = r.width() * 0.88;
    const double h = r.height() * 0.5;
    // 120 straight segments approximate the curve; its peak stands h, half the height, above the
    // baseline.
    QPainterPath curve(origin);
    for (int i = 1; i <= 120; ++i) {
        const double t = i / 120.0;
        curve.lineTo(origin.x() + t * w, origin.y() - runoff(t) * h);
    }
    // The fill copies the curve, drops to the baseline at its right end and closes back along the
    // baseline to the origin.
    QPainterPath area = curve;
    area.lineTo(origin.x() + w, origin.y());
    area.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 120, 110));
    p.drawPath(area);
    p.setBrush(Qt::NoBrush);
    // The line thickens with taller boxes but is never thinner than 1.5.
    p.setPen(QPen(QColor(30, 90, 40), std::max(1.5, r.height() / 150.0)));
    p.drawPath(curve);

    // Axes.
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.drawLine(origin, QPointF(origin.x() + w, origin.y()));
    p.drawLine(origin, QPointF(origin.x(), origin.y() - h * 1.1));
}

void drawLogo(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor(24, 60, 110));
    // Sizes come from the shorter side, so the logo keeps its proportions in a box that is not
    // square.
    const double u = std::min(r.width(), r.height());
    const QPointF c = r.center();
    // A cloud of three circles.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 240, 248));
    p.drawEllipse(QPointF(c.x() - u * 0.16, c.y() - u * 0.16), u * 0.16, u * 0.14);
    p.drawEllipse(QPointF(c.x() + u * 0.06, c.y() - u * 0.22), u * 0.2, u * 0.18);
    p.drawEllipse(QPointF(c.x() + u * 0.24, c.y() - u * 0.13), u * 0.13, u * 0.11);
    // The rectangle fills the flat base under the three circles.
    p.drawRect(QRectF(c.x() - u * 0.3, c.y() - u * 0.14, u * 0.64, u * 0.12));
    // Rain streaks.
    p.setPen(QPen(QColor(120, 180, 240), std::max(1.0, u / 40.0)));
    for (int i = 0; i < 5; ++i) {
        const double x = c.x() - u * 0.24 + i * u * 0.12;
        p.drawLine(QPointF(x, c.y() + u * 0.04), QPointF(x - u * 0.05, c.y() + u * 0.2));
    }
    // The outlet: a channel line at the foot.
    p.setPen(QPen(QColor(90, 200, 140), std::max(1.5, u / 25.0)));
    p.drawLine(QPointF(r.left() + u * 0.12, r.bottom() - u * 0.16), QPointF(r.right() - u * 0.12, r.bottom() - u * 0.16));
}

void drawStrip(QPainter& p, const QRectF& r)
{
    QLinearGradient band(r.topLeft(), r.topRight());
    band.setColorAt(0.0, QColor(24, 60, 110));
    band.setColorAt(1.0, QColor(90, 130, 180));
    p.fillRect(r, band);
    // Storm bars along the strip, lighter towards the right.
    for (int i = 0; i * 14 < r.width(); ++i) {
        const double depth = StormBars[static_cast<std::size_t>(i) % StormBars.size()];
        p.fillRect(QRectF(r.left() + i * 14 + 3, r.top(), 8, depth * r.height() * 0.7),
                   QColor(255, 255, 255, 40 + static_cast<int>(60 * depth)));
    }
}

void drawBanner(QPainter& p, const QRectF& r)
{
    QLinearGradient band(r.topLeft(), r.topRight());
    band.setColorAt(0.0, QColor(24, 60, 110));
    band.setColorAt(1.0, QColor(90, 130, 180));
    p.fillRect(r, band);
    // A faint hydrograph trace along the band.
    QPainterPath trace(QPointF(r.left(), r.bottom() - 2));
    for (int i = 1; i <= 80; ++i) {
        const double t = i / 80.0;
        trace.lineTo(r.left() + t * r.width(), r.bottom() - 2 - runoff(t) * r.height() * 0.6);
    }
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.drawPath(trace);

    QFont font = p.font();
    font.setBold(true);
    // The text is 45% of the band's height, at least 8 pixels.
    font.setPixelSize(std::max(8, static_cast<int>(r.height() * 0.45)));
    p.setFont(font);
    p.setPen(Qt::white);
    // The text starts 40% of the band's height in from the left edge.
    p.drawText(r.adjusted(r.height() * 0.4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Mero2000"));
}
} // namespace

void drawPicture(QPainter& painter, Picture picture, const QRect& box)
{
    // save and restore keep the clip and antialiasing from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(box);
    switch (picture) {
    case Picture::Logo: drawLogo(painter, box); break;
    case Picture::Banner: drawBanner(painter, box); break;
    case Picture::Strip: drawStrip(painter, box); break;
    case Picture::Hydrograph: drawHydrograph(painter, box); break;
    }
    painter.restore();
}

PictureBox::PictureBox(Picture picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter, picture_, rect());
}

QIcon programIcon()
{
    QPixmap pixmap(64, 64);
    QPainter painter(&pixmap);
    drawPicture(painter, Picture::Logo, pixmap.rect());
    // The painter is ended before the pixmap is handed to QIcon, so the drawing is finished when
    // the icon takes it.
    painter.end();
    return QIcon(pixmap);
}
