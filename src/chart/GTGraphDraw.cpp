// Laying a graph out in a graphics context: margins, title band, the room of
// every series' axes, the body, then the series and the labels over them.
#include "chart/GTGraph.h"

#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTLabel.h"
#include "chart/GTSeries.h"

#include <memory>

namespace ridod {

namespace {

// A scratch surface set to the title's font at its size in points times s.
std::unique_ptr<GTGraphics> titleMeasure(const QString& font, std::int64_t points, double s)
{
    // Each call makes a fresh scratch surface, so measuring never changes the font state of the
    // context being drawn on.
    auto measure = GTGraphics::newMeasuringSurface();
    measure->textFont(font);
    measure->textSize(static_cast<float>(static_cast<double>(points) * s));
    return measure;
}

}  // namespace

std::int64_t GTGraph::measureMyTitleHeight() const
{
    // An invisible title takes no vertical room, so the body starts right at the outer top margin.
    if (!titleVisible)
        return 0;
    const double s = GTResolutionScaleFactor(myResolution);
    auto measure = titleMeasure(textFont, myTextSize, s);
    // The height is one text line plus the space above and below the title, both scaled from
    // points to pixels. Each step truncates, so at 72 dpi a 15-pixel line with margins 2 and 3
    // gives 20.
    std::int64_t h = GTTrunc(measure->textHeight());
    h = GTTrunc(static_cast<double>(h) + static_cast<double>(myTopTitleMargin) * s);
    h = GTTrunc(static_cast<double>(h) + static_cast<double>(myBottomTitleMargin) * s);
    return h;
}

std::int64_t GTGraph::measureMyTitleWidth() const
{
    auto measure = titleMeasure(textFont, myTextSize, GTResolutionScaleFactor(myResolution));
    return GTTrunc(measure->stringWidth(myTitleText));
}

void GTGraph::RenderMyTitle(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t width,
                            std::int64_t /*height*/) const
{
    if (!titleVisible)
        return;
    const double s = GTResolutionScaleFactor(myResolution);
    g.textFont(textFont);
    g.textSize(static_cast<float>(static_cast<double>(myTextSize) * s));
    g.foreColor(textColor);
    // The title is centred over the band and cut to a whole pixel. A 200-wide band at x = 10 with
    // a 60-wide title starts at 10 + 100 - 30 = 80.
    const double left = static_cast<double>(GTTrunc(
        static_cast<double>(x) + static_cast<double>(width) / 2.0 - g.stringWidth(myTitleText) / 2.0));
    // The title's top sits at the top of its band: the outer margin and the
    // space above the title, which are both 0 in the program's charts.
    const double top =
        static_cast<double>(y) + static_cast<double>(GTTrunc(static_cast<double>(myTopTitleMargin) * s));
    // drawString places the baseline, so adding the ascent puts the text's top at `top`.
    g.drawString(myTitleText, left, top + g.textAscent());
}

void GTGraph::Draw(GTGraphics& g)
{
    // The stored resolution is pushed again so that series and labels added after the last
    // Resolution call draw at the same scale.
    Resolution(myResolution);
    GTResetDateNames();

    std::int64_t top = marginTop;
    std::int64_t bottom = marginBottom;
    std::int64_t left = marginLeft;
    std::int64_t right = marginRight;
    // The top edge starts from the outer margin and grows by the title band. Saturating sums keep
    // huge margins from overflowing.
    top = GTSatAdd(top, measureMyTitleHeight());

    const std::int64_t W = GTTrunc(g.width());
    const std::int64_t H = GTTrunc(g.height());
    // Each X axis takes room at the top or the bottom, depending on its side. Its height is
    // measured against the full surface width W.
    for (const auto& series : mySeries) {
        if (series->XAxis().top())
            top = GTSatAdd(top, series->XAxisHeight(W));
        else
            bottom = GTSatAdd(bottom, series->XAxisHeight(W));
    }
    // Each Y axis likewise takes room on the left or the right, with its width measured against
    // the full surface height H.
    for (const auto& series : mySeries) {
        if (series->YAxis().left())
            left = GTSatAdd(left, series->YAxisWidth(H));
        else
            right = GTSatAdd(right, series->YAxisWidth(H));
    }

    const std::int64_t bodyHeight =
        GTTrunc(g.height() - static_cast<double>(top) - static_cast<double>(bottom));
    bodywidth = GTTrunc(g.width() - static_cast<double>(left) - static_cast<double>(right));
    // If the margins and axes leave no room, nothing is drawn at all, not even the background or
    // the title.
    if (bodyHeight <= 0 || bodywidth <= 0)
        return;

    if (hasBackColor) {
        g.foreColor(backColor);
        g.fillRect(static_cast<double>(left), static_cast<double>(top), static_cast<double>(bodywidth),
                   static_cast<double>(bodyHeight));
    }
    // The title goes in the band that starts at the outer top margin and is centred over the body,
    // not over the whole surface.
    RenderMyTitle(g, left, marginTop, bodywidth, bodyHeight);

    const std::int64_t bodyTop = top;
    // bodyLeft and bodywidth stay set after Draw returns, which records where the plot body
    // landed.
    bodyLeft = left;
    std::int64_t leftOffset = 0;
    std::int64_t topOffset = 0;
    std::int64_t rightOffset = 0;
    std::int64_t bottomOffset = 0;
    for (const auto& series : mySeries)
        series->Render(g, bodyLeft, bodyTop, leftOffset, topOffset, rightOffset, bottomOffset, bodywidth,
                       bodyHeight);
    // Labels are drawn after every series, so they appear on top of the plotted data.
    for (const auto& label : myLabels)
        label->Render(g, bodyLeft, bodyTop, bodywidth, bodyHeight);
}

}  // namespace ridod
