#pragma once
// A whole chart: its series and free labels, a title, outer margins, a plot
// background and a resolution; Draw lays it all out in a graphics context. The
// message-rate records keep one graph each and the rate window draws it.

#include "chart/GTGeneralPurpose.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace ridod {

class GTGraphics;
class GTLabel;
class GTSeries;

namespace test {
struct ChartAccess;
}

class GTGraph {
public:
    GTGraph();

    void Draw(GTGraphics& g);
    // Draws the graph into a new 72-dpi image of the given size in pixels,
    // filled with `background` first.
    QImage drawToImage(int width, int height, const QColor& background = Qt::white);

    void addSeries(std::shared_ptr<GTSeries> series);
    void addLabel(std::shared_ptr<GTLabel> label);
    void Resolution(std::int64_t dpi);
    std::int64_t Resolution() const { return myResolution; }
    void textSize(std::int64_t points) { myTextSize = points; }
    std::int64_t textSize() const { return myTextSize; }
    std::shared_ptr<GTSeries> Series(const QString& name) const;
    std::shared_ptr<GTSeries> Series(std::int64_t index) const;
    std::int64_t count() const { return static_cast<std::int64_t>(mySeries.size()); }
    void NormalizeRanges();
    void titleTopMargin(std::int64_t points) { myTopTitleMargin = points; }
    std::int64_t titleTopMargin() const { return myTopTitleMargin; }
    void titleBottomMargin(std::int64_t points) { myBottomTitleMargin = points; }
    std::int64_t titleBottomMargin() const { return myBottomTitleMargin; }
    void text(const QString& title) { myTitleText = title; }
    QString text() const { return myTitleText; }

    QColor backColor = Qt::white;
    std::shared_ptr<QImage> backdrop;
    QString textFont = GTSystemFontName();
    QColor textColor = Qt::black;
    bool hasBackColor = false;
    std::int64_t marginTop = 0;
    std::int64_t marginBottom = 0;
    std::int64_t marginLeft = 0;
    std::int64_t marginRight = 0;
    bool titleVisible = false;
    std::int64_t bodyLeft = 0;
    std::int64_t bodywidth = 0;

private:
    // Tests reach the title measure that the layout does not use.
    friend struct test::ChartAccess;

    std::int64_t measureMyTitleHeight() const;
    void RenderMyTitle(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t width,
                       std::int64_t height) const;
    // The title text's width at the title's font and scaled size, visible or not.
    std::int64_t measureMyTitleWidth() const;

    QString myTitleText;
    std::int64_t myTextSize = 12;
    std::vector<std::shared_ptr<GTSeries>> mySeries;
    std::vector<std::shared_ptr<GTLabel>> myLabels;
    std::int64_t myResolution = GTDefaultResolution;
    std::int64_t myTopTitleMargin = 0;
    std::int64_t myBottomTitleMargin = 0;
};

}  // namespace ridod
