// The highlighting window: the list of highlight words, "Highlight Text", "Play Alert" and the
// highlight colour's swatch. A view onto those four settings that writes each change at once, so
// the next decoded message follows it. At most one exists; "Highlighting Words..." shows it
// through WindowHighlightingText::instance().
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstdint>

class QAction;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMessageBox;

namespace ridod {

class HighlightSwatch;

class WindowHighlightingText : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 346;
    static constexpr int kMinimumSize = 64;
    static constexpr int kMaximumSize = 32000;
    // The contextual menu's items, told apart by their index.
    static constexpr int kDeleteIndex = 3;
    static constexpr int kAddIndex = 4;
    static constexpr char kNewWordText[] = "Text";

    static WindowHighlightingText* instance();
    static WindowHighlightingText* existing();

    QCheckBox* CheckBoxHighlight() const { return checkBoxHighlight_; }
    QCheckBox* CheckBoxAlert() const { return checkBoxAlert_; }
    QListWidget* ListboxSetup() const { return listboxSetup_; }
    HighlightSwatch* Canvas1() const { return canvas1_; }
    int64_t contextualRow = 0;

    // The list's contextual menu: built for a request at (x, y) in the list's view (false: none
    // is shown), and the choice acted on.
    bool ListboxSetup_ConstructContextualMenu(QMenu* menu, int x, int y);
    bool ListboxSetup_ContextualMenuAction(QAction* item);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowHighlightingText();
    void Layout();
    void Event_Open();
    void ListboxSetup_Open();
    void CheckBoxHighlight_Action();
    void CheckBoxAlert_Action();
    void ListboxSetup_CellTextChange(QListWidgetItem* item);
    void ShowContextualMenu(const QPoint& position);
    void Canvas1_DoubleClick();
    void AppendRow(const QString& text);
    // Says why a word was not taken; one message at a time, however many keys are refused.
    void ShowRefusal(const QString& text);

    QCheckBox* checkBoxHighlight_ = nullptr;
    HighlightSwatch* canvas1_ = nullptr;
    QCheckBox* checkBoxAlert_ = nullptr;
    QListWidget* listboxSetup_ = nullptr;
    QPointer<QMessageBox> refusal_;
};

}  // namespace ridod
