/*
 * Holds an ordered list of vector shapes and replays them through a QPainter from a given origin.
 * std::visit picks each shape's drawing routine by type, and every coordinate and size first
 * passes through safe(), which maps NaN to 0 and clamps to GTMaxCoordinate. Fill and border
 * colours take an opacity from 0 to GTOpaque. Rectangles snap to whole pixels with their borders
 * kept inside, while figures, ovals, arcs and texts are antialiased. draw saves the painter,
 * translates it to the origin, and restores it after the last shape.
 */
#include "chart/GTPicture.h"

#include "chart/GTGraphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ridod {

namespace {

double safe(double v)
{
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, -GTMaxCoordinate, GTMaxCoordinate);
}

QPointF safe(QPointF p)
{
    return {safe(p.x()), safe(p.y())};
}

QColor withOpacity(QColor color, int opacity)
{
    // Opacity is clamped to 0..GTOpaque and scaled to an alpha fraction, so half of GTOpaque gives
    // alpha 0.5.
    color.setAlphaF(std::clamp(opacity, 0, GTOpaque) / static_cast<double>(GTOpaque));
    return color;
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Symbols must land on whole pixels: a 3-point square at (100, 50) covers
// columns 99 to 101 and rows 49 to 51.
QRectF snappedRect(QPointF centre, double width, double height)
{
    const double w = std::round(std::fabs(safe(width)));
    const double h = std::round(std::fabs(safe(height)));
    // Adding 0.5 before floor rounds the edge to the nearest pixel. For a 3-wide square at 100,
    // that is floor(100 - 1.5 + 0.5) = 99.
    const double left = std::floor(safe(centre.x()) - w / 2.0 + 0.5);
    const double top = std::floor(safe(centre.y()) - h / 2.0 + 0.5);
    return {left, top, w, h};
}

QPen borderPen(const QColor& color, int opacity, double width)
{
    QPen pen(withOpacity(color, opacity), std::clamp(safe(width), 0.0, GTMaxCoordinate));
    // Miter joins keep a figure's corners sharp instead of rounded.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A closed path of a figure or a slice: filled smooth, then outlined when its border has a width.
template <typename Shape>
void fillAndOutline(QPainter& p, const QPainterPath& path, const Shape& shape)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(path, withOpacity(shape.fillColor, shape.fillOpacity));
    // A zero, negative or NaN border width skips the outline, leaving only the fill.
    if (shape.borderWidth > 0.0)
        p.strokePath(path, borderPen(shape.borderColor, shape.borderOpacity, shape.borderWidth));
}

void drawSegment(QPainter& p, const GTSegmentShape& s)
{
    // A segment with a zero or NaN border width, or with both ends equal, draws nothing.
    if (!(s.borderWidth > 0.0) || s.start == s.end)
        return;
    QPen pen(s.borderColor, std::min(s.borderWidth, GTMaxCoordinate));
    pen.setCapStyle(Qt::SquareCap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    p.drawLine(QLineF(safe(s.start), safe(s.end)));
}

void drawFigure(QPainter& p, const GTFigureShape& f)
{
    if (f.edges.empty())
        return;
    QPainterPath path;
    // Winding fill paints overlapping subpaths solid instead of leaving holes where they cross.
    path.setFillRule(Qt::WindingFill);
    QPointF current = safe(f.edges.front().p1());
    path.moveTo(current);
    for (const QLineF& e : f.edges) {
        const QPointF a = safe(e.p1());
        // An edge that does not start where the previous one ended begins a new subpath, so one
        // figure can hold several separate outlines.
        if (a != current)
            path.moveTo(a);
        current = safe(e.p2());
        path.lineTo(current);
    }
    path.closeSubpath();
    fillAndOutline(p, path, f);
}

void drawOval(QPainter& p, const GTOvalShape& o)
{
    const double w = std::fabs(safe(o.width));
    const double h = std::fabs(safe(o.height));
    // The oval is centred on `centre`, and negative sizes are made positive.
    const QRectF r(safe(o.centre).x() - w / 2.0, safe(o.centre).y() - h / 2.0, w, h);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(withOpacity(o.fillColor, o.fillOpacity));
    if (o.borderWidth > 0.0)
        p.setPen(borderPen(o.borderColor, o.borderOpacity, o.borderWidth));
    else
        p.setPen(Qt::NoPen);
    p.drawEllipse(r);
}

void drawRectShape(QPainter& p, const GTRectShape& s)
{
    const QRectF r = snappedRect(s.centre, s.width, s.height);
    if (r.width() <= 0.0 || r.height() <= 0.0)
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    // The border lies inside the rectangle so that the symbol keeps its size.
    const double b =
        std::min({std::round(std::max(safe(s.borderWidth), 0.0)), r.width() / 2.0, r.height() / 2.0});
    const QRectF inner = r.adjusted(b, b, -b, -b);
    if (inner.width() > 0.0 && inner.height() > 0.0)
        p.fillRect(inner, withOpacity(s.fillColor, s.fillOpacity));
    if (b > 0.0) {
        QPainterPath border;
        // Odd-even fill between the outer and inner rectangles paints only the frame, so the
        // border never covers the fill.
        border.setFillRule(Qt::OddEvenFill);
        border.addRect(r);
        border.addRect(inner);
        p.fillPath(border, withOpacity(s.borderColor, s.borderOpacity));
    }
}

void drawArc(QPainter& p, const GTArcShape& a)
{
    const double w = std::fabs(safe(a.width));
    const double h = std::fabs(safe(a.height));
    if (!std::isfinite(a.startAngle) || !std::isfinite(a.arcAngle) || w <= 0.0 || h <= 0.0)
        return;
    const QPointF c = safe(a.centre);
    const QRectF r(c.x() - w / 2.0, c.y() - h / 2.0, w, h);
    QPainterPath path;
    // Starting and closing the path at the centre turns the arc into a pie slice. Its angles are
    // in radians.
    path.moveTo(c);
    // The painter counts angles anticlockwise on the screen; ours run clockwise.
    path.arcTo(r, -degrees(a.startAngle), -degrees(a.arcAngle));
    path.closeSubpath();
    fillAndOutline(p, path, a);
}

void drawText(QPainter& p, const GTTextShape& t)
{
    if (t.text.isEmpty())
        return;
    const QFont font = GTMakeFont(t.font, t.size, p.device());
    // Measuring the width first lets the text be centred horizontally on the anchor, with y = 0
    // putting the baseline on it.
    const double width = QFontMetricsF(font, p.device()).horizontalAdvance(t.text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(font);
    p.setPen(t.fillColor);
    p.translate(safe(t.anchor));
    // The rotation turns about the anchor because it follows the translation. A non-finite
    // rotation draws the text unrotated.
    if (std::isfinite(t.rotation))
        p.rotate(degrees(t.rotation));
    p.drawText(QPointF(-width / 2.0, 0.0), t.text);
    p.restore();
}

}  // namespace

void GTFigureShape::addLine(double x1, double y1, double x2, double y2)
{
    // Edges are kept in the order they are added, and drawFigure joins consecutive edges whose
    // ends meet.
    edges.emplace_back(x1, y1, x2, y2);
}

GTPicture::GTPicture(double width, double height)
    : myWidth(width)
    , myHeight(height)
{}

void GTPicture::append(GTShape shape)
{
    myShapes.push_back(std::move(shape));
}

void GTPicture::draw(QPainter& painter, QPointF origin) const
{
    painter.save();
    // Every shape's coordinates are relative to this origin.
    painter.translate(origin);
    for (const GTShape& shape : myShapes) {
        // Each shape sets the pen, brush and hints it needs.
        painter.setBrush(Qt::NoBrush);
        // std::visit picks the routine from the shape's type at compile time. Any type not matched
        // above goes to drawText, which takes a GTTextShape.
        std::visit(
            [&painter](const auto& s) {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, GTSegmentShape>)
                    drawSegment(painter, s);
                else if constexpr (std::is_same_v<T, GTFigureShape>)
                    drawFigure(painter, s);
                else if constexpr (std::is_same_v<T, GTOvalShape>)
                    drawOval(painter, s);
                else if constexpr (std::is_same_v<T, GTRectShape>)
                    drawRectShape(painter, s);
                else if constexpr (std::is_same_v<T, GTArcShape>)
                    drawArc(painter, s);
                else
                    drawText(painter, s);
            },
            shape);
    }
    // Restoring undoes the translation and every pen, brush and hint that the shapes set.
    painter.restore();
}

}  // namespace ridod
