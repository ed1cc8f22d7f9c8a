// Line, area and scatter renderers: the points mapped into the plot area and
// gathered in one vector picture, with an optional second picture of labels.
#include "chart/GTSeries.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTPicture.h"
#include "chart/GTSeriesRangeHelpers.h"

namespace ridod {

// Positions are relative to the plot's top-left corner, with Y flipped so larger values sit
// higher; a zero span uses one pixel per unit. With X 0..10 across 200 pixels and Y 0..5 over 100
// pixels, the point (3, 2) lands at (60, 60).
QPointF GTSeries::pointPosition(const GTDataPoint& point, std::int64_t w, std::int64_t h) const
{
    const double xs = gtseries::pixelsPerUnit(w, myXMax - myXMin);
    const double ys = gtseries::pixelsPerUnit(h, myYmax - myYmin);
    return {(point.XValue() - myXMin) * xs, static_cast<double>(h) - (point.YValue() - myYmin) * ys};
}

// The labels get a picture of their own, drawn after the data picture, so they lie on top of it.
void GTSeries::renderDataLabels(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (!dataLabelsVisible)
        return;
    GTPicture labels(static_cast<double>(w), static_cast<double>(h));
    for (const GTDataPoint* point : presentPoints()) {
        const QPointF p = pointPosition(*point, w, h);
        point->Render(labels, GTTrunc(p.x()), GTTrunc(p.y()));
    }
    g.drawPicture(labels, static_cast<double>(x), static_cast<double>(y));
}

void GTSeries::renderPolyline(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (w == 0 || h == 0)
        return;
    GTPicture picture(static_cast<double>(w), static_cast<double>(h));
    const double penWidth = static_cast<double>(myPenSize) * GTResolutionScaleFactor(myResolution);
    QPointF previous;
    bool first = true;
    for (const GTDataPoint* point : presentPoints()) {
        const QPointF p = pointPosition(*point, w, h);
        // The first point pairs with itself, giving a zero-length first segment, so n points make
        // n segments.
        if (first)
            previous = p;
        first = false;
        picture.append(GTSegmentShape{previous, p, myPenColor, penWidth});
        // Each symbol goes in after the segment ending at its point, so the following segment is
        // drawn over it.
        renderSymbol(picture, GTTrunc(p.x()), GTTrunc(p.y()));
        previous = p;
    }
    g.drawPicture(picture, static_cast<double>(x), static_cast<double>(y));
    renderDataLabels(g, x, y, w, h);
}

void GTSeries::renderLine(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    renderPolyline(g, x, y, w, h);
}

void GTSeries::renderScatter(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    // A scatter series is a line with its symbols.
    renderPolyline(g, x, y, w, h);
}

// Draws only the symbols and no line; with NoSymbol it draws an empty picture plus any labels.
void GTSeries::renderScatter1(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (w == 0 || h == 0)
        return;
    GTPicture picture(static_cast<double>(w), static_cast<double>(h));
    for (const GTDataPoint* point : presentPoints()) {
        const QPointF p = pointPosition(*point, w, h);
        renderSymbol(picture, GTTrunc(p.x()), GTTrunc(p.y()));
    }
    g.drawPicture(picture, static_cast<double>(x), static_cast<double>(y));
    renderDataLabels(g, x, y, w, h);
}

// The outline runs from the bottom-left corner up to the first point, through every point, down to
// the bottom-right corner and back along the bottom edge. It is filled in the pen colour.
void GTSeries::renderArea(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (w == 0 || h == 0)
        return;
    const double dw = static_cast<double>(w);
    const double dh = static_cast<double>(h);
    GTPicture picture(dw, dh);
    GTFigureShape figure;
    figure.borderColor = myPenColor;
    // The outline keeps its width at every resolution.
    figure.borderWidth = static_cast<double>(myPenSize);
    figure.fillColor = myPenColor;
    QPointF previous(0.0, 0.0);
    bool first = true;
    for (const GTDataPoint* point : presentPoints()) {
        const QPointF p = pointPosition(*point, w, h);
        const std::int64_t ix = GTTrunc(p.x());
        const std::int64_t iy = GTTrunc(p.y());
        if (first) {
            previous = p;
            figure.addLine(0.0, dh, p.x(), p.y());
        }
        first = false;
        figure.addLine(previous.x(), previous.y(), p.x(), p.y());
        renderSymbol(picture, ix, iy);
        // Symbols and each point's own drawing are appended before the figure, which goes in last
        // and so is drawn over them. Labels are drawn again by renderDataLabels when visible.
        point->Render(picture, ix, iy);
        previous = p;
    }
    figure.addLine(previous.x(), previous.y(), dw, dh);
    figure.addLine(dw, dh, 0.0, dh);
    picture.append(figure);
    g.drawPicture(picture, static_cast<double>(x), static_cast<double>(y));
    renderDataLabels(g, x, y, w, h);
}

void GTSeries::renderSymbol(GTPicture& picture, std::int64_t x, std::int64_t y) const
{
    const std::int64_t c = myPlotSymbol;
    if (c != OpenCircle && c != FilledCircle && c != OpenSquare && c != FilledSquare)
        return;
    const double s = GTResolutionScaleFactor(myResolution);
    const QPointF centre(static_cast<double>(x), static_cast<double>(y));
    const double size = static_cast<double>(myPlotSymbolSize) * s;
    if (c == OpenCircle || c == FilledCircle) {
        GTOvalShape oval{centre, size, size, myPenColor, GTOpaque, s, myPenColor, GTOpaque};
        if (c == OpenCircle)
            oval.fillOpacity = 0;
        picture.append(oval);
        return;
    }
    GTRectShape rect{centre,   size, size,       myPenColor,
                     GTOpaque, s,    myPenColor, c == FilledSquare ? GTOpaque : 0};
    picture.append(rect);
}

}  // namespace ridod
