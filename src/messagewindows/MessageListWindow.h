// The message-label list window: every label heard with its number of messages and its description
// from the label table, the labels on the ignore list marked, a contextual menu that puts a label
// on the ignore list or takes it off, and a double-click that opens the label's messages.
#pragma once

#include "ui/ListWindowFrame.h"
#include "ui/SingleWindow.h"

#include <QHash>

namespace ridod {

class MessageListWindow : public ListWindowFrame, public SingleWindow<MessageListWindow> {
    Q_OBJECT
public:
    static constexpr WindowFrameSlot kFrameSlot = WindowFrameSlot::MessageList;
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;
    static constexpr int kCountColumn = 0;
    static constexpr int kCodeColumn = 1;
    static constexpr int kDescriptionColumn = 2;
    // What the contextual menu's item does: its index, as the item carries it.
    static constexpr int kIgnoreItemIndex = 1;
    static constexpr int kStopIgnoringItemIndex = 2;
    static constexpr char kIgnoreMark[] = "(*) ";
    static constexpr char kIgnoreItemText[] = "Ignore this message type";
    static constexpr char kStopIgnoringItemText[] = "Stop ignoring this message type";

    // Opens a new window; the rest of the program reaches the one window through instance().
    MessageListWindow();

    // The label table's description of a label, or nothing when the table has none.
    std::optional<QString> Description(const QString& label) const;

    // Edits the ignore list for a label as the contextual menu's item of that index does.
    void Listbox1_ContextualMenuAction(const QString& label, int itemIndex);

protected:
    std::vector<ListRow> BuildRows() override;
    void OpenRow(int displayRow) override;
    bool FillContextualMenu(QMenu& menu, int displayRow) override;

private:
    void SetMessageLabels();
    QString DescriptionCell(const QString& label) const;

    QHash<QString, QString> labelsDictionary;
};

}  // namespace ridod
