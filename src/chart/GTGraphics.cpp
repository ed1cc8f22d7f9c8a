/*
 * Wraps a QPainter with the chart drawing state: font name, text size in pixels, colour and pen
 * sizes. A font is rebuilt from that state for each measure and each text, sized in pixels
 * whatever the device's dpi. Lines are clipped to a square of half-side GTMaxCoordinate, and
 * rectangles and points are normalised and clamped before they reach the painter. Each drawing
 * call saves and restores the painter around its work, so pen, font and hint changes do not carry
 * over to the next call.
 */
#include "chart/GTGraphics.h"

#include "chart/GTGeneralPurpose.h"
#include "chart/GTPicture.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ridod {

namespace {

double clampCoordinate(double v)
{
    // NaN would pass through std::clamp, so it becomes 0 first. Infinities clamp to
    // ±GTMaxCoordinate.
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, -GTMaxCoordinate, GTMaxCoordinate);
}

// Cuts the line to the square of half-side GTMaxCoordinate; nothing when it
// lies wholly outside or has an end that is not a number.
std::optional<QLineF> clipLine(double x1, double y1, double x2, double y2)
{
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2))
        return std::nullopt;
    const double m = GTMaxCoordinate;
    // In the common case all four ends are already inside, and the line is drawn unchanged.
    if (std::fabs(x1) <= m && std::fabs(y1) <= m && std::fabs(x2) <= m && std::fabs(y2) <= m)
        return QLineF(x1, y1, x2, y2);
    // Infinite ends would make dx or dy infinite or NaN in the clipping below, so those ends are
    // clamped instead.
    if (std::isinf(x1) || std::isinf(y1) || std::isinf(x2) || std::isinf(y2))
        return QLineF(clampCoordinate(x1), clampCoordinate(y1), clampCoordinate(x2), clampCoordinate(y2));
    // Liang-Barsky against the square.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    // The four entries stand for the left, right, top and bottom edges. The point at parameter t
    // lies inside edge i when p[i]*t <= q[i].
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + m, m - x1, y1 + m, m - y1};
    for (int i = 0; i < 4; ++i) {
        // A line parallel to an edge is kept only if it lies on the inner side of that edge.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return std::nullopt;
            continue;
        }
        // Entering edges (p < 0) raise t0 and leaving edges lower t1. For example, a line from x =
        // -2e6 to 0 gets r = 0.5 at the left edge, so it starts at x = -1e6.
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        // When the entry parameter passes the exit parameter, the line misses the square entirely.
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy);
}

QRectF normalisedRect(double x, double y, double w, double h)
{
    // A negative width or height is turned around, so (10, 10, -4, -4) becomes the rectangle from
    // (6, 6) to (10, 10).
    const double left = clampCoordinate(std::min(x, x + w));
    const double right = clampCoordinate(std::max(x, x + w));
    const double top = clampCoordinate(std::min(y, y + h));
    const double bottom = clampCoordinate(std::max(y, y + h));
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace

QFont GTMakeFont(const QString& name, double size, const QPaintDevice* device)
{
    // "System" matches case-insensitively and gives the platform's general UI font. Any other name
    // is used as a family name.
    QFont font = name.compare(GTSystemFontName(), Qt::CaseInsensitive) == 0
                     ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                     : QFont(name);
    // A point is a 72nd of an inch, for the painter as for the charts.
    const auto pointsPerInch = static_cast<double>(GTPointsPerInch);
    // Dividing by the device's logical dpi gives the point size that renders `size` pixels. On a
    // 96-dpi device a 12-pixel text becomes 9 points, and a device with no dpi is treated as 72.
    const double dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : pointsPerInch;
    // A NaN size becomes the minimum size.
    const double pixels = std::isnan(size) ? GTMinTextSize : std::clamp(size, GTMinTextSize, GTMaxTextSize);
    font.setPointSizeF(pixels * pointsPerInch / dpi);
    return font;
}

QImage GTNewChartImage(int width, int height, const QColor& fill)
{
    // Zero or negative sizes become 1, so the image always has at least one pixel.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(GTDotsPerMeter72);
    image.setDotsPerMeterY(GTDotsPerMeter72);
    image.fill(fill);
    return image;
}

GTGraphics::GTGraphics(QPainter& painter, double width, double height)
    : myPainter(&painter)
    , mySurfaceWidth(width)
    , mySurfaceHeight(height)
{}

// The owned painter is built before myPainter takes its address. This depends on myOwnedPainter
// being declared before myPainter.
GTGraphics::GTGraphics(QImage& image)
    : myOwnedPainter(std::make_unique<QPainter>(&image))
    , myPainter(myOwnedPainter.get())
    , mySurfaceWidth(image.width())
    , mySurfaceHeight(image.height())
{}

GTGraphics::~GTGraphics() = default;

std::unique_ptr<GTGraphics> GTGraphics::newMeasuringSurface()
{
    // The image is stored in the surface itself. Because myOwnedImage is declared first, it is
    // destroyed after the painter that draws on it.
    auto image = std::make_unique<QImage>(GTNewChartImage(1, 1, Qt::transparent));
    auto g = std::make_unique<GTGraphics>(*image);
    g->myOwnedImage = std::move(image);
    return g;
}

QFont GTGraphics::currentFont() const
{
    // The font is built afresh each time, so a textFont or textSize change takes effect on the
    // very next measure or draw.
    return GTMakeFont(myTextFont, myTextSize, myPainter->device());
}

double GTGraphics::textHeight() const
{
    // QFontMetrics gives whole-pixel height and ascent, while stringWidth below uses fractional
    // metrics.
    return QFontMetrics(currentFont(), myPainter->device()).height();
}

double GTGraphics::textAscent() const
{
    return QFontMetrics(currentFont(), myPainter->device()).ascent();
}

double GTGraphics::stringWidth(const QString& text) const
{
    return QFontMetricsF(currentFont(), myPainter->device()).horizontalAdvance(text);
}

void GTGraphics::drawLine(double x1, double y1, double x2, double y2)
{
    // The negated test also rejects a NaN pen width, and a zero width draws nothing.
    if (!(myPenWidth > 0.0))
        return;
    const auto line = clipLine(x1, y1, x2, y2);
    if (!line)
        return;
    myPainter->save();
    // With antialiasing off and square caps, a 1-pixel line covers whole pixels, including its two
    // end points.
    myPainter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(myForeColor, std::min(myPenWidth, GTMaxCoordinate));
    pen.setCapStyle(Qt::SquareCap);
    myPainter->setPen(pen);
    myPainter->drawLine(*line);
    myPainter->restore();
}

void GTGraphics::drawString(const QString& text, double x, double y)
{
    if (text.isEmpty())
        return;
    myPainter->save();
    myPainter->setFont(currentFont());
    myPainter->setPen(myForeColor);
    myPainter->drawText(QPointF(clampCoordinate(x), clampCoordinate(y)), text);
    myPainter->restore();
}

void GTGraphics::fillRect(double x, double y, double w, double h)
{
    myPainter->save();
    myPainter->setRenderHint(QPainter::Antialiasing, false);
    myPainter->fillRect(normalisedRect(x, y, w, h), myForeColor);
    myPainter->restore();
}

void GTGraphics::drawRect(double x, double y, double w, double h)
{
    if (!(myPenWidth > 0.0))
        return;
    const QRectF r = normalisedRect(x, y, w, h);
    if (r.width() <= 0.0 || r.height() <= 0.0)
        return;  // a rectangle without width or height has no outline to show
    // Each side of the outline is at most half the rectangle, so a thick pen fills it solid
    // instead of drawing past its edges. A non-positive pen height falls back to the pen width.
    const double pw = std::min({myPenWidth, r.width() / 2.0, GTMaxCoordinate});
    const double ph =
        std::min({myPenHeight > 0.0 ? myPenHeight : myPenWidth, r.height() / 2.0, GTMaxCoordinate});
    myPainter->save();
    myPainter->setRenderHint(QPainter::Antialiasing, false);
    // The outline lies inside the rectangle, as wide as the pen.
    myPainter->fillRect(QRectF(r.left(), r.top(), r.width(), ph), myForeColor);
    myPainter->fillRect(QRectF(r.left(), r.bottom() - ph, r.width(), ph), myForeColor);
    myPainter->fillRect(QRectF(r.left(), r.top(), pw, r.height()), myForeColor);
    myPainter->fillRect(QRectF(r.right() - pw, r.top(), pw, r.height()), myForeColor);
    myPainter->restore();
}

void GTGraphics::drawPicture(const GTPicture& picture, double x, double y)
{
    // The picture saves, translates and restores the painter itself. Only the origin is clamped
    // here.
    picture.draw(*myPainter, QPointF(clampCoordinate(x), clampCoordinate(y)));
}

}  // namespace ridod
