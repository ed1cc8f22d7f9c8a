// Every chart type drawn over awkward data and sizes: empty, single, equal,
// reversed, non-finite and huge values, zero and negative areas. Under the
// sanitizers this shows that no conversion or loop goes astray.
#include "ChartTestSupport.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGraph.h"
#include "chart/GTSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ridod;

namespace {

// Infinity is shared by the data sets and by the step and range tables below.
constexpr double inf = std::numeric_limits<double>::infinity();

struct DataSet {
    const char* name;
    std::vector<std::vector<double>> points;  // x, then y values; extra ones become extra Y values
};

// Ten sets, each named for the awkward case it holds. Every point has at least an X and a Y value.
std::vector<DataSet> dataSets()
{
    const double nan = std::nan("");
    return {
        {"empty", {}},
        {"single", {{5, 5}}},
        {"equal", {{3, 3}, {3, 3}}},
        {"reversed", {{10, 1}, {0, 9}, {5, -4}}},
        {"not a number", {{nan, 1}, {1, nan}, {2, 2, nan}}},
        {"infinite", {{inf, 1}, {1, -inf}, {2, 2, inf}}},
        {"huge", {{1e300, -1e300}, {-1e300, 1e300, 1e300}}},
        {"cancelling", {{1, 1, -1}, {-1, -1, 1}}},
        {"many values", {{1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 0}}},
        {"zeros", {{0, 0, 0}, {0, 0}}},
    };
}

// Each inner vector gives a point: index 0 is X, index 1 is Y, and every later value is added as
// both an extra Y value and an extra X value. Every point also gets label text, so label drawing
// runs.
void fill(GTSeries& s, const DataSet& d)
{
    for (const auto& values : d.points) {
        auto p = std::make_shared<GTDataPoint>(values[0], values[1]);
        for (std::size_t k = 2; k < values.size(); ++k) {
            p->extraYValue(values[k]);
            p->extraXValue(values[k]);
        }
        p->text = "label";
        s.AddDataPoint(p);
    }
}

// Covers type codes 0..12 against every data set and five plot areas, including zero, 1 x 1 and
// negative width. Symbol codes cycle through 1..4, vertical tick labels go to even types and
// horizontal titles to multiples of three. A fresh series and surface are used for each
// combination, and the four room values `Render` reports must never be negative.
TEST(ChartHostileInput, EveryRendererOverAwkwardDataAndSizes)
{
    const std::pair<int, int> areas[] = {{200, 150}, {0, 150}, {200, 0}, {1, 1}, {-50, 80}};
    for (std::int64_t type = 0; type <= 12; ++type) {
        for (const DataSet& d : dataSets()) {
            for (auto [w, h] : areas) {
                auto s = std::make_shared<GTSeries>(type);
                fill(*s, d);
                s->dataLabelsVisible = true;
                s->PlotSymbol(1 + type % 4);
                s->XGridVisible(true);
                s->YGridVisible(true);
                s->XAxis().baseLineVisible(true);
                s->YAxis().baseLineVisible(true);
                s->XAxis().tickLabelsVertical(type % 2 == 0);
                s->YAxis().horizontalTitle(type % 3 == 0);
                s->XAxis().text("X");
                s->YAxis().text("Y");
                ChartSurface surface(260, 220);
                std::int64_t left = 0, top = 0, right = 0, bottom = 0;
                s->Render(surface.g(), 30, 20, left, top, right, bottom, w, h);
                surface.finish();
                EXPECT_GE(std::min({left, top, right, bottom}), 0) << type << " " << d.name;
            }
        }
    }
}

// A null entry sits between two real points in the public list. Range, tick and grid code must
// skip it: X max is 3, and with ticks taken from values there is one tick per real point.
TEST(ChartHostileInput, AbsentEntriesInThePublicPointListArePassedOver)
{
    for (std::int64_t type = 0; type <= 9; ++type) {
        auto s = std::make_shared<GTSeries>(type);
        s->AddDataValue(1, 2);
        s->myDataPoints.push_back(nullptr);
        s->AddDataValue(3, 4);
        s->XAxis().ticksAreValues(true);
        s->YAxis().ticksAreValues(true);
        s->XGridVisible(true);
        s->YGridVisible(true);
        EXPECT_EQ(s->XMax(), 3.0) << type;
        GTGraph graph;
        graph.addSeries(s);
        graph.drawToImage(300, 200);
        EXPECT_EQ(s->XAxis().tickValueList().size(), 2U) << type;
    }
}

// Covers six steps against six ranges, including zero, negative, NaN, infinite, tiny and huge
// steps, and empty, reversed, NaN and infinite ranges. Drawing has to finish, and it must not
// alter the increment that was set.
TEST(ChartHostileInput, CustomStepsAndRangesThatCannotAdvance)
{
    const double steps[] = {0, -1, std::nan(""), inf, 1e-300, 1e300};
    const std::pair<double, double> ranges[] = {{0, 0},      {0, 10},          {10, 0}, {1e20, 1e20 + 1e6},
                                                {-inf, inf}, {std::nan(""), 5}};
    for (double step : steps) {
        for (auto [lo, hi] : ranges) {
            auto s = std::make_shared<GTSeries>(GTSeries::Scatter);
            s->AddDataValue(1, 1);
            s->XGridVisible(true);
            s->YGridVisible(true);
            s->XAxis().tickIncrement(step);
            s->YAxis().tickIncrement(step);
            s->XAxis().tickLabelsVertical(true);
            s->SetXRange(lo, hi);
            s->SetYRange(lo, hi);
            GTGraph graph;
            graph.addSeries(s);
            graph.drawToImage(300, 200);
            const double kept = s->XAxis().tickIncrement();
            // NaN never equals itself, so a NaN step is matched by checking that both values are
            // NaN.
            EXPECT_TRUE(kept == step || (std::isnan(kept) && std::isnan(step)))
                << "drawing leaves the step as set";
        }
    }
}

TEST(ChartHostileInput, GraphsOnTinyAndOddSurfaces)
{
    // Covers resolutions 0, 1 and -72 alongside the usual ones, with a negative title margin and a
    // negative series text size. Every combination must draw; only the cases covered by the
    // comment below also check the image.
    for (std::int64_t resolution : {0, 1, 72, 144, -72}) {
        GTGraph graph;
        graph.titleVisible = true;
        graph.text("Title");
        graph.titleTopMargin(-5);
        auto s = std::make_shared<GTSeries>(GTSeries::Line);
        s->AddDataValue(0, 0);
        s->AddDataValue(1, 1);
        s->textSize = -3;
        graph.addSeries(s);
        graph.Resolution(resolution);
        for (auto [w, h] : {std::pair{2, 300}, {300, 2}, {60, 60}, {1, 1}}) {
            const QImage img = graph.drawToImage(w, h);
            // A surface too narrow or too low for the axes and the title at a real resolution has
            // no room for a body and gets nothing at all: a strip of it shows what would be drawn.
            if (resolution >= 72 && (w <= 2 || h <= 2)) {
                EXPECT_EQ(inkCount(img, 0, 0, w - 1, h - 1), 0) << resolution << " dpi, " << w << " x " << h;
            }
        }
    }
}

}  // namespace
