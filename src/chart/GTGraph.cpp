// The graph as an object: its lists, the resolution it hands on, look-ups and
// the common scales of NormalizeRanges.
#include "chart/GTGraph.h"

#include "chart/GTGraphics.h"
#include "chart/GTLabel.h"
#include "chart/GTSeries.h"

#include <QPainter>

namespace ridod {

GTGraph::GTGraph() = default;

void GTGraph::addSeries(std::shared_ptr<GTSeries> series)
{
    // Null pointers are dropped, so the loops over mySeries can dereference each entry without a
    // check.
    if (series)
        mySeries.push_back(std::move(series));
}

void GTGraph::addLabel(std::shared_ptr<GTLabel> label)
{
    if (label)
        myLabels.push_back(std::move(label));
}

void GTGraph::Resolution(std::int64_t dpi)
{
    // The value is stored first and then pushed to every series and label, so all of them scale
    // text and pens by the same factor.
    myResolution = dpi;
    for (const auto& series : mySeries)
        series->Resolution(dpi);
    for (const auto& label : myLabels)
        label->Resolution(dpi);
}

std::shared_ptr<GTSeries> GTGraph::Series(const QString& name) const
{
    // This is a linear search. With duplicate names the series added first wins, and an unknown
    // name gives null.
    for (const auto& series : mySeries)
        if (series->Name() == name)
            return series;
    return nullptr;
}

std::shared_ptr<GTSeries> GTGraph::Series(std::int64_t index) const
{
    // Any index outside 0..count()-1, negative ones included, gives null instead of failing.
    if (index < 0 || index >= count())
        return nullptr;
    return mySeries[static_cast<std::size_t>(index)];
}

void GTGraph::NormalizeRanges()
{
    if (mySeries.empty())
        return;
    const GTSeries& first = *mySeries.front();
    double xMax = first.XMax();
    double xMin = first.XMin();
    double yMax = first.YMax();
    double yMin = first.YMin();
    // The bounds start at the first series' values and widen to the union of all series. For
    // example, X ranges 0..10 and 5..20 give 0..20 for both.
    for (const auto& series : mySeries) {
        if (series->XMax() > xMax)
            xMax = series->XMax();
        if (series->XMin() < xMin)
            xMin = series->XMin();
        if (series->YMax() > yMax)
            yMax = series->YMax();
        if (series->YMin() < yMin)
            yMin = series->YMin();
    }
    // Every series then gets the same X and Y ranges, so all of them plot against one common
    // scale.
    for (const auto& series : mySeries) {
        series->SetXRange(xMin, xMax);
        series->SetYRange(yMin, yMax);
    }
}

QImage GTGraph::drawToImage(int width, int height, const QColor& background)
{
    QImage image = GTNewChartImage(width, height, background);
    GTGraphics g(image);
    Draw(g);
    return image;
}

}  // namespace ridod
