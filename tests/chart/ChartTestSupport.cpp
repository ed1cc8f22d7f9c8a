/*
 * Implements the drawing surface and pixel probes declared in the header, and prepares the
 * process-wide GUI state the chart tests need. A global test environment, registered during static
 * initialisation, selects the offscreen platform unless one is already set and creates a
 * QGuiApplication only when none exists, destroying it after the last test. ChartSurface draws
 * through a GTGraphics context into its own image, and finish() destroys that context so the image
 * can be read. Every probe goes through isColor, which reports false outside the image, so scans
 * may run past its edges without reading outside it.
 */
#include "ChartTestSupport.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace ridod;

namespace {

// Fonts need a QGuiApplication; the tests run on the offscreen platform.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (QGuiApplication::instance() == nullptr)
            myApp = std::make_unique<QGuiApplication>(myArgc, myArgv);
    }
    void TearDown() override { myApp.reset(); }

private:
    // QGuiApplication keeps references to argc and argv, so they live in members that outlast it;
    // myApp is declared last and so is destroyed first.
    int myArgc = 1;
    char myName[16] = "chart_tests";
    char* myArgv[2] = {myName, nullptr};
    std::unique_ptr<QGuiApplication> myApp;
};

[[maybe_unused]] ::testing::Environment* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

ChartSurface::ChartSurface(int width, int height)
    : myImage(GTNewChartImage(width, height))
    , myGraphics(std::make_unique<GTGraphics>(myImage))
{}

const QImage& ChartSurface::finish()
{
    // From here on myGraphics is null and g() must not be called again.
    myGraphics.reset();
    return myImage;
}

bool isColor(const QImage& image, int x, int y, const QColor& color)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    // rgb() drops alpha, so only red, green and blue are compared.
    return image.pixelColor(x, y).rgb() == color.rgb();
}

bool isWhite(const QImage& image, int x, int y)
{
    return isColor(image, x, y, Qt::white);
}

std::vector<int> columnsWithColor(const QImage& image, int y, int x0, int x1, const QColor& color)
{
    std::vector<int> out;
    for (int x = x0; x <= x1; ++x)
        if (isColor(image, x, y, color))
            out.push_back(x);
    return out;
}

std::vector<int> rowsWithColor(const QImage& image, int x, int y0, int y1, const QColor& color)
{
    std::vector<int> out;
    for (int y = y0; y <= y1; ++y)
        if (isColor(image, x, y, color))
            out.push_back(y);
    return out;
}

bool verticalRun(const QImage& image, int x, int y0, int y1, const QColor& color)
{
    for (int y = y0; y <= y1; ++y)
        if (!isColor(image, x, y, color))
            return false;
    return true;
}

bool horizontalRun(const QImage& image, int y, int x0, int x1, const QColor& color)
{
    for (int x = x0; x <= x1; ++x)
        if (!isColor(image, x, y, color))
            return false;
    return true;
}

int inkCount(const QImage& image, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x)
            if (!isWhite(image, x, y))
                ++n;
    return n;
}
