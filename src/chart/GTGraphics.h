#pragma once
// The graphics context the chart classes draw on: a font, a text size, a
// foreground colour and a pen over one QPainter, with text measures, lines,
// texts, rectangles and vector pictures. Used by every chart class's drawing.

#include "chart/GTGeneralPurpose.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>

// Pixel coordinates beyond this distance from the origin are cut back to it
// before they reach the painter, so absurd data cannot upset the rasteriser.

class QPaintDevice;
class QPainter;

namespace ridod {

class GTPicture;

inline constexpr double GTMaxCoordinate = 1.0e6;

// Text sizes are kept within these bounds when a font is made.
inline constexpr double GTMinTextSize = 0.01;
inline constexpr double GTMaxTextSize = 4096.0;

// Chart surfaces measure 72 dots per inch: one point is one pixel.
inline constexpr int GTDotsPerMeter72 = 2835;

// A font of family `name` ("System" is the user-interface font) whose text is
// `size` pixels high on `device`, whatever the device's own resolution.
QFont GTMakeFont(const QString& name, double size, const QPaintDevice* device);

// A new 32-bit image at 72 dots per inch, filled with `fill`.
QImage GTNewChartImage(int width, int height, const QColor& fill = Qt::white);

class GTGraphics {
public:
    // Draws through `painter` on a surface of the given size in pixels.
    GTGraphics(QPainter& painter, double width, double height);
    // Draws on `image`, which must outlive this object.
    explicit GTGraphics(QImage& image);
    ~GTGraphics();
    GTGraphics(const GTGraphics&) = delete;
    GTGraphics& operator=(const GTGraphics&) = delete;

    // A 1 x 1 surface at 72 dots per inch on which texts are measured.
    static std::unique_ptr<GTGraphics> newMeasuringSurface();

    double width() const { return mySurfaceWidth; }
    double height() const { return mySurfaceHeight; }

    QString textFont() const { return myTextFont; }
    void textFont(const QString& name) { myTextFont = name; }
    float textSize() const { return myTextSize; }
    void textSize(float size) { myTextSize = size; }
    QColor foreColor() const { return myForeColor; }
    void foreColor(const QColor& color) { myForeColor = color; }
    double penWidth() const { return myPenWidth; }
    void penWidth(double width) { myPenWidth = width; }
    double penHeight() const { return myPenHeight; }
    void penHeight(double height) { myPenHeight = height; }

    // Measures in the current font and size, in pixels.
    double textHeight() const;
    double textAscent() const;
    double stringWidth(const QString& text) const;

    void drawLine(double x1, double y1, double x2, double y2);
    // Draws `text` with the left end of its baseline at (x, y), unwrapped.
    void drawString(const QString& text, double x, double y);
    void fillRect(double x, double y, double w, double h);
    void drawRect(double x, double y, double w, double h);
    void drawPicture(const GTPicture& picture, double x, double y);

    QPainter& painter() { return *myPainter; }

private:
    QFont currentFont() const;

    std::unique_ptr<QImage> myOwnedImage;
    std::unique_ptr<QPainter> myOwnedPainter;
    QPainter* myPainter;
    double mySurfaceWidth;
    double mySurfaceHeight;
    QString myTextFont = GTSystemFontName();
    float myTextSize = 12.0F;
    QColor myForeColor = Qt::black;
    double myPenWidth = 1.0;
    double myPenHeight = 1.0;
};

// Keeps a context's colour and whole-number pen sizes while an axis draws, and gives them
// back when it goes out of scope.
class GTPenKeeper {
public:
    explicit GTPenKeeper(GTGraphics& g)
        : myG(g)
        , myColor(g.foreColor())
        , myPenHeight(static_cast<double>(GTTrunc(g.penHeight())))
        , myPenWidth(static_cast<double>(GTTrunc(g.penWidth())))
    {}
    ~GTPenKeeper()
    {
        myG.foreColor(myColor);
        myG.penHeight(myPenHeight);
        myG.penWidth(myPenWidth);
    }
    GTPenKeeper(const GTPenKeeper&) = delete;
    GTPenKeeper& operator=(const GTPenKeeper&) = delete;

private:
    GTGraphics& myG;
    QColor myColor;
    double myPenHeight;
    double myPenWidth;
};

}  // namespace ridod
