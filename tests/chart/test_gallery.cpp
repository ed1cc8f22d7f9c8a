// Writes one picture per chart type into <build>/chart-gallery/ for a person
// to look at, and checks that each was written whole and shows a chart.
#include "ChartTestSupport.h"

#include "chart/GTColorTableProvider.h"
#include "chart/GTDataPoint.h"
#include "chart/GTGraph.h"
#include "chart/GTLabel.h"
#include "chart/GTSeries.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ridod;

namespace {

// Five fill colours for the block and pie types; counting pixels in them tells whether the series
// drew.
const std::vector<QColor> kPaletteColors = {QColor(70, 130, 180), QColor(240, 160, 40), QColor(90, 170, 90),
                                            QColor(200, 80, 80), QColor(150, 110, 190)};
const QColor kLineColor(0, 0, 255);

// Wraps any index into the five colours with a non-negative remainder: -1 gives index 4.
class Palette : public GTColorTableProvider {
public:
    QColor getColor(std::int64_t index) override
    {
        return kPaletteColors[static_cast<std::size_t>(((index % 5) + 5) % 5)];
    }
};

// Pixels of the image in one of the colours: the series' own ink, which neither the body's
// background nor the axes, grids and titles are painted in.
int pixelsIn(const QImage& image, const std::vector<QColor>& colours)
{
    // A pixel counts once even if it matches several colours, because the break stops at the first
    // match.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (const QColor& colour : colours)
                if (isColor(image, x, y, colour)) {
                    ++n;
                    break;
                }
    return n;
}

std::shared_ptr<GTDataPoint> point(double x, std::initializer_list<double> ys)
{
    // The first value is the Y value and the rest are extra Y values; ys needs at least one value
    // because it is read before the loop checks the end.
    auto it = ys.begin();
    auto p = std::make_shared<GTDataPoint>(x, *it++);
    for (; it != ys.end(); ++it)
        p->extraYValue(*it);
    return p;
}

struct GalleryEntry {
    const char* file;
    std::int64_t type;
    const char* title;
};

std::shared_ptr<GTGraph> makeGraph(const GalleryEntry& e)
{
    auto graph = std::make_shared<GTGraph>();
    graph->text(e.title);
    graph->titleVisible = true;
    graph->textSize(18);
    graph->titleBottomMargin(8);
    graph->marginLeft = graph->marginRight = graph->marginBottom = 10;
    graph->hasBackColor = true;
    graph->backColor = QColor(250, 250, 240);
    auto s = std::make_shared<GTSeries>(e.type);
    s->colorTable(std::make_shared<Palette>());
    // Types up to Scatter (line, area and scatter) draw in kLineColor, the only colour counted for
    // them below; the block and pie types get a dark grey pen.
    s->PenColor(e.type <= GTSeries::Scatter ? kLineColor : QColor(40, 40, 40));
    s->XGridVisible(e.type != GTSeries::Pie);
    s->YGridVisible(e.type != GTSeries::Pie);
    s->GridPenColor(QColor(210, 210, 210));
    s->XAxis().text("X");
    s->YAxis().text("Y");
    // Labels are on for the block and pie types, the type values from TotalColumn upward.
    s->dataLabelsVisible = e.type >= GTSeries::TotalColumn;
    switch (e.type) {
    case GTSeries::Line:
    case GTSeries::Area:
    case GTSeries::Scatter:
        // 21 points of a sine around 5 with amplitude 4 stay inside Y 0..10; the red baseline at 5
        // is not a counted colour.
        for (int i = 0; i <= 20; ++i)
            s->AddDataValue(i, 5 + 4 * std::sin(i / 3.0));
        s->PlotSymbol(e.type == GTSeries::Scatter ? 3 : 2);
        s->PlotSymbolSize(5);
        s->PenSize(2);
        s->SetYRange(0, 10);
        s->YAxis().baseLine(5);
        s->YAxis().baseLineVisible(true);
        s->YAxis().baseLineColor(Qt::red);
        break;
    case GTSeries::TotalColumn:
    case GTSeries::PercentColumn:
    case GTSeries::ClusteredColumn:
        // Four categories with two or three stacked values each, over X 0..4.
        s->AddDataPoint(point(1, {2, 3}));
        s->AddDataPoint(point(2, {1, 4, 2}));
        s->AddDataPoint(point(3, {4, 1, 1}));
        s->AddDataPoint(point(4, {3, 3}));
        s->SetXRange(0, 4);
        break;
    case GTSeries::TotalBar:
    case GTSeries::PercentBar:
    case GTSeries::ClusteredBar:
        s->AddDataPoint(point(1, {2, 3}));
        s->AddDataPoint(point(2, {1, 4, 2}));
        s->AddDataPoint(point(3, {4, 1, 1}));
        // SwapXY moves each point's values onto X, so the categories 1..3 lie on Y.
        s->SwapXY();
        s->SetYRange(1, 4);
        // The largest total, 1 + 4 + 2 = 7, sets the stacked bars' X range, while clustered bars
        // need only the largest single value, 4.
        s->SetXRange(0, e.type == GTSeries::ClusteredBar ? 4 : 7);
        break;
    default:
        // Pie slices are sized by X values, so the five values go in as X with Y 0.
        for (double v : {4.0, 3.0, 2.0, 1.0, 0.5})
            s->AddDataValue(v, 0);
        break;
    }
    graph->addSeries(s);
    if (e.type == GTSeries::Line)
        graph->addLabel(std::make_shared<GTLabel>(0.05, 0.1, "a free label"));
    return graph;
}

// The messages-per-minute chart as the program sets it up and paints it.
std::shared_ptr<GTGraph> makeRateChart()
{
    auto graph = std::make_shared<GTGraph>();
    graph->text("RIDOD Messages Per Minute 131.550 MHz");
    graph->textFont = "Times";
    graph->textSize(24);
    graph->titleBottomMargin(10);
    graph->titleVisible = true;
    auto s = std::make_shared<GTSeries>(GTSeries::Scatter);
    s->GridPenSize(1);
    s->Name("scroller");
    s->PenColor(QColor(0, 0, 255));
    s->PlotSymbol(3);
    s->PlotSymbolSize(3);
    s->XGridVisible(true);
    s->YGridVisible(true);
    s->XAxis().text("Time");
    // Tick type 2 writes each X value in seconds as hours and minutes.
    s->XAxis().myTickType = 2;
    s->YAxis().text("RIDOD Messages Per Minute");
    const double t = static_cast<double>(
        QDateTime(QDate(2026, 12, 12), QTime(13, 0), QTimeZone::utc()).toSecsSinceEpoch());
    for (int m = 0; m < 90; ++m)
        s->AddDataValue(t + 60.0 * m, static_cast<double>((m * 7) % 11 + (m % 13 == 0 ? 6 : 0)));
    graph->addSeries(s);
    // The window's fitting: 5 X intervals and 10 Y intervals on 600 x 400.
    auto fit = [](std::int64_t n, double min, double max, GTAxis& axis, auto setRange) {
        // Cuts the range into n steps of an even whole size centred on the truncated midpoint: a
        // range 0..15 with n = 10 gives c = 2, step 2, mid 7, half 10, so -3..17.
        const auto c = static_cast<std::int64_t>(std::ceil((max - min) / static_cast<double>(n)));
        const std::int64_t step = (c + 1) / 2 * 2;
        const auto mid = static_cast<std::int64_t>((max + min) / 2.0);
        const double half = static_cast<double>(n * step) / 2.0;
        axis.tickIncrement(static_cast<double>(step));
        setRange(static_cast<double>(mid) - half, static_cast<double>(mid) + half);
    };
    // The fit reads XMin..XMax and YMin..YMax, so fixRanges runs before it.
    s->fixRanges();
    fit(5, s->XMin(), s->XMax(), s->XAxis(), [&](double a, double b) { s->SetXRange(a, b); });
    fit(10, s->YMin(), s->YMax(), s->YAxis(), [&](double a, double b) { s->SetYRange(a, b); });
    return graph;
}

// Two series whose axes stand on all four sides, with turned titles and
// turned tick labels, to show the stacking and the rotations.
std::shared_ptr<GTGraph> makeAxesVariants()
{
    auto graph = std::make_shared<GTGraph>();
    graph->text("Axes on every side");
    graph->titleVisible = true;
    graph->titleBottomMargin(6);
    for (int i = 0; i < 2; ++i) {
        // The first series is a line with axes below and left, turned X tick labels and the grid;
        // the second is a scatter with axes above and right and turned titles.
        auto s = std::make_shared<GTSeries>(i == 0 ? GTSeries::Line : GTSeries::Scatter);
        s->PenColor(i == 0 ? QColor(0, 0, 255) : QColor(200, 0, 0));
        s->PlotSymbol(i == 0 ? 1 : 4);
        s->PlotSymbolSize(5);
        for (int x = 0; x <= 10; ++x)
            s->AddDataValue(x, i == 0 ? x * x : 100 - x * x);
        s->XAxis().text(i == 0 ? "X below, turned labels" : "X above, turned title");
        s->YAxis().text(i == 0 ? "Y left" : "Y right, turned");
        s->XAxis().tickLabelsVertical(i == 0);
        s->XAxis().top(i == 1);
        s->XAxis().verticalTitle(i == 1);
        s->YAxis().right(i == 1);
        s->YAxis().horizontalTitle(i == 0);
        s->YAxis().tickLabelsVertical(i == 1);
        s->XGridVisible(i == 0);
        s->YGridVisible(i == 0);
        s->GridPenColor(QColor(220, 220, 220));
        graph->addSeries(s);
    }
    return graph;
}

TEST(ChartGallery, WritesOnePicturePerChartType)
{
    const QString folder = QStringLiteral(RIDOD_BUILD_DIR) + QStringLiteral("/chart-gallery");
    // mkpath also succeeds when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(folder));
    const GalleryEntry entries[] = {
        {"0-line.png", GTSeries::Line, "Line"},
        {"1-area.png", GTSeries::Area, "Area"},
        {"2-scatter.png", GTSeries::Scatter, "Scatter"},
        {"3-total-column.png", GTSeries::TotalColumn, "Total column"},
        {"4-percent-column.png", GTSeries::PercentColumn, "Percent column"},
        {"5-clustered-column.png", GTSeries::ClusteredColumn, "Clustered column"},
        {"6-total-bar.png", GTSeries::TotalBar, "Total bar"},
        {"7-percent-bar.png", GTSeries::PercentBar, "Percent bar"},
        {"8-clustered-bar.png", GTSeries::ClusteredBar, "Clustered bar"},
        {"9-pie.png", GTSeries::Pie, "Pie"},
    };
    for (const auto& e : entries) {
        auto graph = makeGraph(e);
        const QImage img = graph->drawToImage(480, 360);
        const QString path = folder + u'/' + QString::fromLatin1(e.file);
        ASSERT_TRUE(img.save(path)) << e.file;
        // Reading the file back checks that the saved picture is whole at 480 x 360.
        const QImage back(path);
        EXPECT_EQ(back.size(), QSize(480, 360)) << e.file;
        // The body's background covers most of the picture whatever is drawn on it: count the
        // series' own colours. A line crossing the body covers more pixels than the picture is wide.
        const std::vector<QColor> own =
            e.type <= GTSeries::Scatter ? std::vector<QColor>{kLineColor} : kPaletteColors;
        EXPECT_GT(pixelsIn(back, own), 480) << e.file;
    }
    const QImage variants = makeAxesVariants()->drawToImage(640, 480);
    ASSERT_TRUE(variants.save(folder + QStringLiteral("/axes-variants.png")));
    // Ink must cover more than a fiftieth of the picture, 6144 pixels.
    EXPECT_GT(inkCount(variants, 0, 0, 639, 479), 640 * 480 / 50);

    const QImage rate = makeRateChart()->drawToImage(600, 400);
    const QString ratePath = folder + QStringLiteral("/rate-chart.png");
    ASSERT_TRUE(rate.save(ratePath));
    // The rate chart is only checked to be saved and read back at full size.
    EXPECT_EQ(QImage(ratePath).size(), QSize(600, 400));
}

}  // namespace
