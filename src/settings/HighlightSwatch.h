// The highlighting window's colour swatch: filled with the highlight colour as it stands at each
// paint; a double-click asks for a new colour.
#pragma once

#include <QWidget>

namespace ridod {

class HighlightSwatch : public QWidget {
    Q_OBJECT
public:
    explicit HighlightSwatch(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace ridod
