#pragma once
// Shared helpers of the chart tests: a 72-dpi white surface to draw on and
// pixel probes that look for lines and marks, never at glyph shapes.

#include "chart/GTGraph.h"
#include "chart/GTGraphics.h"
#include "chart/GTSeries.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

using namespace ridod;

// A white chart image with a graphics context on it; `image()` may be read
// after `finish()` has ended the painting.
class ChartSurface {
public:
    ChartSurface(int width, int height);
    GTGraphics& g() { return *myGraphics; }
    const QImage& finish();
    const QImage& image() const { return myImage; }

private:
    QImage myImage;
    std::unique_ptr<GTGraphics> myGraphics;
};

bool isColor(const QImage& image, int x, int y, const QColor& color);
bool isWhite(const QImage& image, int x, int y);
// Columns of row `y` between x0 and x1 (inclusive) that hold `color`.
std::vector<int> columnsWithColor(const QImage& image, int y, int x0, int x1, const QColor& color);
// Rows of column `x` between y0 and y1 (inclusive) that hold `color`.
std::vector<int> rowsWithColor(const QImage& image, int x, int y0, int y1, const QColor& color);
// True when every pixel of the column segment x, y0..y1 holds `color`.
bool verticalRun(const QImage& image, int x, int y0, int y1, const QColor& color);
bool horizontalRun(const QImage& image, int y, int x0, int x1, const QColor& color);
// Number of pixels in the rectangle that are not white.
int inkCount(const QImage& image, int x0, int y0, int x1, int y1);

namespace ridod::test {

// Reaches the chart operations that nothing in the program calls.
struct ChartAccess {
    static void renderScatter1(GTSeries& series, GTGraphics& g, std::int64_t x, std::int64_t y,
                               std::int64_t w, std::int64_t h)
    {
        series.renderScatter1(g, x, y, w, h);
    }
    static std::int64_t measureMyTitleWidth(const GTGraph& graph) { return graph.measureMyTitleWidth(); }
};

}  // namespace ridod::test
