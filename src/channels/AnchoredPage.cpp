/*
 * Keeps each placed control at its design rectangle, shifted or stretched by how much the tab
 * panel has grown beyond its design size. Place and SetDesignRect store a rectangle with its locks
 * and relayout at once. Relayout works out the growth and the page's offset inside the panel, then
 * passes both to Apply for every stored control. Resize, move and show events relayout again.
 */
#include "channels/AnchoredPage.h"

namespace ridod {

AnchoredPage::AnchoredPage(QWidget* panel, QSize designPanelSize)
    : QWidget(nullptr)
    , panel_(panel)
    , designPanelSize_(designPanelSize)
{}

void AnchoredPage::Place(QWidget* control, QRect designRect, int locks)
{
    control->setParent(this);
    placements_.insert(control, Placement{control, designRect, locks});
    Relayout();
}

QRect AnchoredPage::DesignRect(const QWidget* control) const
{
    // An unplaced control gives a default Placement, and so a null rectangle.
    return placements_.value(control).design;
}

void AnchoredPage::SetDesignRect(QWidget* control, QRect designRect)
{
    auto it = placements_.find(control);
    // A control that was never placed is ignored.
    if (it == placements_.end())
        return;
    it->design = designRect;
    Relayout();
}

void AnchoredPage::Apply(const Placement& placement, QPoint pageOffset, QSize growth) const
{
    // A control that has been deleted leaves a null QPointer and is skipped.
    if (!placement.control)
        return;
    QRect r = placement.design;
    const int locks = placement.locks;
    // Locked left and right, a control widens by the growth; locked right only, it moves by the
    // growth. Example: design panel 600 wide, panel now 700, growth 100: a 200-wide control locked
    // on both sides becomes 300 wide.
    if ((locks & LockLeft) && (locks & LockRight))
        r.setWidth(r.width() + growth.width());
    else if (locks & LockRight)
        r.translate(growth.width(), 0);
    if ((locks & LockTop) && (locks & LockBottom))
        r.setHeight(r.height() + growth.height());
    else if (locks & LockBottom)
        r.translate(0, growth.height());
    // Design rectangles are in panel coordinates, so the page's offset is subtracted. With the
    // page at (0, 30) inside the panel, a design top of 50 lands at 20.
    placement.control->setGeometry(r.translated(-pageOffset));
}

void AnchoredPage::Relayout()
{
    // Places are measured from the panel's corner, tab strip included, so take off where the
    // page itself begins inside the panel.
    const QPoint pageOffset =
        (panel_ && panel_->isAncestorOf(this)) ? mapTo(panel_, QPoint(0, 0)) : QPoint(0, 0);
    const QSize growth = panel_ ? panel_->size() - designPanelSize_ : QSize(0, 0);
    for (const Placement& placement : std::as_const(placements_))
        Apply(placement, pageOffset, growth);
}

void AnchoredPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void AnchoredPage::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Where the page begins inside the panel (below the tab strip) changes what a place means.
    Relayout();
}

void AnchoredPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Relayout();
}

}  // namespace ridod
