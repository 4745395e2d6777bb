#include "platform/Pictures.h"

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

// The blues of the logo, the strip, the banner and the header band: dark at
// their left end, light at their right end.
const QColor DarkBlue(24, 60, 110);
const QColor LightBlue(90, 130, 180);

double runoff(double t)  // t in 0..1 across the drawing
{
    const double x = t * 9.0;
    return std::pow(x / 3.0, 2.2) * std::exp(2.2 * (1.0 - x / 3.0));
}

// The part of a free gap the storm drawing leaves empty next to the covered
// part and next to the picture's edge, and the lowest gap it draws in.
constexpr double GapMargin = 0.1;
constexpr double LowestGap = 24.0;  // pixels

void drawHydrograph(QPainter& p, const QRectF& r, const QRectF& covered)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, QColor(214, 226, 238));
    sky.setColorAt(1.0, QColor(236, 240, 244));
    p.fillRect(r, sky);
    const HydrographLayout layout = hydrographLayout(r, covered);

    // Rainfall bars hang from the top edge, as a hyetograph is drawn.
    if (!layout.rain.isEmpty()) {
        const QRectF& rain = layout.rain;
        const double barWidth = rain.width() / StormBars.size();
        p.setPen(QPen(QColor(40, 70, 130), 1));
        p.setBrush(QColor(70, 110, 180));
        for (std::size_t i = 0; i < StormBars.size(); ++i)
            p.drawRect(QRectF(rain.left() + i * barWidth, rain.top(), barWidth * 0.85, StormBars[i] * rain.height()));
    }

    // The runoff hydrograph rises from the bottom, lagging the rainfall.
    if (!layout.runoff.isEmpty()) {
        const QRectF& runoffBox = layout.runoff;
        const QPointF origin = runoffBox.bottomLeft();
        const double w = runoffBox.width();
        const double h = runoffBox.height() / 1.1;  // the axis stands a tenth above the peak
        QPainterPath curve(origin);
        for (int i = 1; i <= 120; ++i) {
            const double t = i / 120.0;
            curve.lineTo(origin.x() + t * w, origin.y() - runoff(t) * h);
        }
        QPainterPath area = curve;
        area.lineTo(origin.x() + w, origin.y());
        area.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 160, 120, 110));
        p.drawPath(area);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 90, 40), std::max(1.5, r.height() / 150.0)));
        p.drawPath(curve);

        // Axes.
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.drawLine(origin, QPointF(origin.x() + w, origin.y()));
        p.drawLine(origin, runoffBox.topLeft());
    }
}

void drawLogo(QPainter& p, const QRectF& r)
{
    p.fillRect(r, DarkBlue);
    const double u = std::min(r.width(), r.height());
    const QPointF c = r.center();
    // A cloud of three circles.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 240, 248));
    p.drawEllipse(QPointF(c.x() - u * 0.16, c.y() - u * 0.16), u * 0.16, u * 0.14);
    p.drawEllipse(QPointF(c.x() + u * 0.06, c.y() - u * 0.22), u * 0.2, u * 0.18);
    p.drawEllipse(QPointF(c.x() + u * 0.24, c.y() - u * 0.13), u * 0.13, u * 0.11);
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
    band.setColorAt(0.0, DarkBlue);
    band.setColorAt(1.0, LightBlue);
    p.fillRect(r, band);
    // Storm bars along the strip, lighter towards the right.
    for (int i = 0; i * 14 < r.width(); ++i) {
        const double depth = StormBars[static_cast<std::size_t>(i) % StormBars.size()];
        p.fillRect(QRectF(r.left() + i * 14 + 3, r.top(), 8, depth * r.height() * 0.7),
                   QColor(255, 255, 255, 40 + static_cast<int>(60 * depth)));
    }
}

// The faint hydrograph trace along the banner `r`: its height at t, where t
// runs from 0 at the banner's left end to 1 at its right end (and beyond).
double traceY(const QRectF& r, double t)
{
    return r.bottom() - 2 - runoff(t) * r.height() * 0.6;
}

void drawTrace(QPainter& p, const QRectF& banner, double fromT, double toT)
{
    const int steps = std::max(1, static_cast<int>(std::ceil((toT - fromT) * 80)));
    QPainterPath trace(QPointF(banner.left() + fromT * banner.width(), traceY(banner, fromT)));
    for (int i = 1; i <= steps; ++i) {
        const double t = fromT + (toT - fromT) * i / steps;
        trace.lineTo(banner.left() + t * banner.width(), traceY(banner, t));
    }
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.drawPath(trace);
}

void drawBanner(QPainter& p, const QRectF& r)
{
    QLinearGradient band(r.topLeft(), r.topRight());
    band.setColorAt(0.0, DarkBlue);
    band.setColorAt(1.0, LightBlue);
    p.fillRect(r, band);
    drawTrace(p, r, 0.0, 1.0);

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, static_cast<int>(r.height() * 0.45)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r.adjusted(r.height() * 0.4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Mero2000"));
}

// The band behind the banner, across the whole width of the page: dark before
// the banner, its gradient under it, light after it, with the banner's trace
// running on to the band's right end. The trace is drawn from the banner's
// left end, so it joins wherever the banner is cut off by its frame.
void drawHeaderBand(QPainter& p, const QRectF& r, const QRectF& banner)
{
    if (banner.isEmpty() || r.width() <= 0) {
        p.fillRect(r, DarkBlue);
        return;
    }
    QLinearGradient band(QPointF(banner.left(), r.top()), QPointF(banner.right(), r.top()));
    band.setColorAt(0.0, DarkBlue);
    band.setColorAt(1.0, LightBlue);
    p.fillRect(r, band);
    if (r.right() > banner.left())
        drawTrace(p, banner, 0.0, (r.right() - banner.left()) / banner.width());
}
} // namespace

HydrographLayout hydrographLayout(const QRectF& box, const QRectF& covered)
{
    const double left = box.left() + box.width() * 0.06;
    const double rainWidth = box.width() * 0.5;
    const double runoffWidth = box.width() * 0.88;
    HydrographLayout layout;
    if (covered.isNull() || !covered.intersects(box)) {
        layout.rain = QRectF(left, box.top() + box.height() * 0.04, rainWidth, box.height() * 0.32);
        const double runoffHeight = box.height() * 0.55;
        layout.runoff = QRectF(left, box.bottom() - box.height() * 0.08 - runoffHeight, runoffWidth, runoffHeight);
        return layout;
    }
    // The bars keep to the gap above the covered part, the hydrograph to the
    // gap below it, each clear of both edges of its gap.
    const double above = covered.top() - box.top();
    if (above >= LowestGap)
        layout.rain = QRectF(left, box.top() + above * GapMargin, rainWidth, above * (1 - 2 * GapMargin));
    const double below = box.bottom() - covered.bottom();
    if (below >= LowestGap)
        layout.runoff = QRectF(left, covered.bottom() + below * GapMargin, runoffWidth, below * (1 - 2 * GapMargin));
    return layout;
}

void drawPicture(QPainter& painter, Picture picture, const QRect& box, const QRect& covered)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(box);
    switch (picture) {
    case Picture::Logo: drawLogo(painter, box); break;
    case Picture::Banner: drawBanner(painter, box); break;
    case Picture::Strip: drawStrip(painter, box); break;
    case Picture::Hydrograph: drawHydrograph(painter, box, covered); break;
    case Picture::HeaderBand: drawHeaderBand(painter, box, covered); break;
    }
    painter.restore();
}

PictureBox::PictureBox(Picture picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void PictureBox::setCovered(const QRect& covered)
{
    if (covered == covered_)
        return;
    covered_ = covered;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter, picture_, rect(), covered_);
}

QIcon programIcon()
{
    QPixmap pixmap(64, 64);
    QPainter painter(&pixmap);
    drawPicture(painter, Picture::Logo, pixmap.rect());
    painter.end();
    return QIcon(pixmap);
}
