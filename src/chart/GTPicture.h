#pragma once
// A vector picture: an ordered list of shapes that is drawn in order onto a
// QPainter, later shapes over earlier ones. The series renderers, the data point
// labels and the turned axis texts build their drawings in it.

#include "chart/GTGeneralPurpose.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QString>

#include <variant>
#include <vector>

// Opacities run from 0 (invisible) to 100 (opaque).

class QPainter;

namespace ridod {

inline constexpr int GTOpaque = 100;

struct GTSegmentShape {
    QPointF start;
    QPointF end;
    QColor borderColor = Qt::black;
    double borderWidth = 1.0;
};

// A closed outline of straight edges, filled inside.
struct GTFigureShape {
    std::vector<QLineF> edges;
    QColor borderColor = Qt::black;
    int borderOpacity = GTOpaque;
    double borderWidth = 1.0;
    QColor fillColor = Qt::black;
    int fillOpacity = GTOpaque;
    void addLine(double x1, double y1, double x2, double y2);
};

// Ovals, rectangles and pie slices are placed by their centre and share their
// frame, border and fill; they stay types of their own so a picture tells them apart.
struct GTBoxShape {
    QPointF centre;
    double width = 0.0;
    double height = 0.0;
    QColor borderColor = Qt::black;
    int borderOpacity = GTOpaque;
    double borderWidth = 1.0;
    QColor fillColor = Qt::black;
    int fillOpacity = GTOpaque;
};

struct GTOvalShape : GTBoxShape {};
struct GTRectShape : GTBoxShape {};

// A pie slice centred on `centre`; angles in radians, 0 pointing right and
// growing clockwise on the screen.
struct GTArcShape : GTBoxShape {
    double startAngle = 0.0;
    double arcAngle = 0.0;
};

// Text anchored at the middle of its baseline and turned about that anchor by
// `rotation` radians (-pi/2 reads from bottom to top).
struct GTTextShape {
    QPointF anchor;
    QString text;
    QString font = GTSystemFontName();
    double size = 12.0;
    QColor fillColor = Qt::black;
    double rotation = 0.0;
};

using GTShape =
    std::variant<GTSegmentShape, GTFigureShape, GTOvalShape, GTRectShape, GTArcShape, GTTextShape>;

class GTPicture {
public:
    GTPicture(double width, double height);

    double width() const { return myWidth; }
    double height() const { return myHeight; }

    void append(GTShape shape);
    const std::vector<GTShape>& shapes() const { return myShapes; }

    // Draws every shape in order with the picture's top-left corner at `origin`.
    void draw(QPainter& painter, QPointF origin) const;

private:
    double myWidth;
    double myHeight;
    std::vector<GTShape> myShapes;
};

}  // namespace ridod
