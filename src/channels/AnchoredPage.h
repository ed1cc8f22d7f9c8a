// A page of the main window's tab panel whose controls stand at fixed places measured from the
// tab panel's top-left corner and keep their distance to the locked edges as the window grows.
// Used by the main window for the decoder pages and the page "Combined".
#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace ridod {

class AnchoredPage : public QWidget {
    Q_OBJECT
public:
    enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

    // panel: the tab panel the design places are measured from; designPanelSize: its size as laid out.
    AnchoredPage(QWidget* panel, QSize designPanelSize);

    // Puts a control on this page at its place as laid out, with its locks.
    void Place(QWidget* control, QRect designRect, int locks);
    // The control's place in the panel's design frame; changing it keeps any growth from resizing.
    QRect DesignRect(const QWidget* control) const;
    void SetDesignRect(QWidget* control, QRect designRect);

    // Moves every control to its place for the panel's present size.
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> control;
        QRect design;
        int locks = 0;
    };
    void Apply(const Placement& placement, QPoint pageOffset, QSize growth) const;

    QWidget* panel_;
    QSize designPanelSize_;
    QHash<const QWidget*, Placement> placements_;
};

}  // namespace ridod
