/*
 * Shows every label in the summaries as one row, keyed by the label, with its message count, its
 * code and a description cell. Descriptions come from a hash filled from the fixed label table in
 * the constructor, before the first rows are built. Labels on AppModel's ignore list carry a mark
 * before their description. The contextual menu adds a label to that list or removes it and
 * rebuilds the rows. Opening a row starts a MessagesWindow for that row's code and description.
 */
#include "messagewindows/MessageListWindow.h"

#include "core/AppModel.h"
#include "core/SummaryStore.h"
#include "intake/MessageCutting.h"
#include "messagewindows/MessageLabelTable.h"
#include "messagewindows/MessagesWindow.h"

#include <QAction>
#include <QMenu>

namespace ridod {

namespace {
constexpr char kTitle[] = "MessageTypes";

// The description column has width 0.
QList<ListColumn> labelColumns()
{
    return {
        {"Count", ListColumnKind::Count, kListNarrowColumnPoints, kListCountDigits, kListNumberCharacters},
        {"Code", ListColumnKind::Text, kListNarrowColumnPoints, static_cast<int>(intake::kLabelChars),
         kListKeyCharacters},
        {"Description", ListColumnKind::Text, 0}};
}
}  // namespace

MessageListWindow::MessageListWindow()
    : ListWindowFrame(kTitle, QSize(kWidth, kHeight), kFrameSlot, labelColumns())
{
    // Must come before openList, because building rows reads labelsDictionary through
    // DescriptionCell.
    SetMessageLabels();
    openList();
}

void MessageListWindow::SetMessageLabels()
{
    labelsDictionary.clear();
    for (const MessageLabelEntry& entry : MessageLabelEntries())
        labelsDictionary.insert(QString::fromLatin1(entry.label), QString::fromLatin1(entry.description));
}

std::optional<QString> MessageListWindow::Description(const QString& label) const
{
    const auto found = labelsDictionary.constFind(label);
    if (found == labelsDictionary.constEnd())
        return std::nullopt;
    return *found;
}

// The general-response marker takes precedence over the table. A label the table lacks gets only
// the ignore mark, or an empty cell.
QString MessageListWindow::DescriptionCell(const QString& label) const
{
    const QString mark = AppModel::instance().ShouldWeIgnoreMsgType(label) ? kIgnoreMark : "";
    if (label.contains(kGeneralResponseMarker))
        return mark + kGeneralResponseDescription;
    return mark + Description(label).value_or(QString());
}

std::vector<ListRow> MessageListWindow::BuildRows()
{
    const QList<LabelRow> labels = AppModel::instance().summaries().labelRows();
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(labels.size()));
    for (const LabelRow& label : labels)
        rows.push_back(
            {label.label, {{{}, label.count}, {label.label, 0}, {DescriptionCell(label.label), 0}}});
    return rows;
}

void MessageListWindow::OpenRow(int displayRow)
{
    // The window is created and left to itself. It receives the displayed description cell, ignore
    // mark included.
    auto* messages = new MessagesWindow;
    messages->initType(model().cellText(displayRow, kCodeColumn),
                       model().cellText(displayRow, kDescriptionColumn));
}

bool MessageListWindow::FillContextualMenu(QMenu& menu, int displayRow)
{
    // The row under the pointer counts, not the selected one.
    const QString label = model().row(displayRow).key;
    const bool ignored = AppModel::instance().ShouldWeIgnoreMsgType(label);
    // The item offered depends on whether the label is ignored when the menu opens. The label is
    // captured by value for the later action.
    const int itemIndex = ignored ? kStopIgnoringItemIndex : kIgnoreItemIndex;
    QAction* item = menu.addAction(ignored ? kStopIgnoringItemText : kIgnoreItemText);
    connect(item, &QAction::triggered, this,
            [this, label, itemIndex] { Listbox1_ContextualMenuAction(label, itemIndex); });
    return true;
}

void MessageListWindow::Listbox1_ContextualMenuAction(const QString& label, int itemIndex)
{
    QStringList& ignored = AppModel::instance().msgTypesToIgnore;
    // The guard keeps a label from being added twice.
    if (itemIndex == kIgnoreItemIndex) {
        if (ignored.contains(label))
            return;
        ignored.append(label);
        UpdateTheList();
    } else if (itemIndex == kStopIgnoringItemIndex) {
        // Only the first entry: a label listed twice stays ignored.
        ignored.removeOne(label);
        UpdateTheList();
    }
}

}  // namespace ridod
