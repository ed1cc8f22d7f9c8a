// The highlighting window's events: loading the four settings, the boxes, editing, adding and
// deleting words, and the colour swatch. Each change goes into the settings at once.
#include "settings/WindowHighlightingText.h"

#include "core/AppModel.h"
#include "ui/MainMenuBar.h"
#include "settings/HighlightSwatch.h"
#include "settings/HighlightWordList.h"
#include "settings/SettingsNotice.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>

namespace ridod {

namespace {
QPointer<WindowHighlightingText>& theWindow()
{
    static QPointer<WindowHighlightingText> window;
    return window;
}

constexpr char kAddText[] = "Add";
constexpr char kDeleteText[] = "Delete";
// The application's own item asks for the colour, with its prompt, and stores it.
constexpr char kSetHighlightColorItem[] = "EditSetHighlightColor";
}  // namespace

WindowHighlightingText* WindowHighlightingText::instance()
{
    if (!theWindow())
        theWindow() = new WindowHighlightingText;
    return theWindow();
}

WindowHighlightingText* WindowHighlightingText::existing()
{
    return theWindow();
}

WindowHighlightingText::WindowHighlightingText()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    ListboxSetup_Open();
    Event_Open();
}

void WindowHighlightingText::closeEvent(QCloseEvent* event)
{
    // Every change is in the settings already; the next "Highlighting Words..." makes a new window.
    theWindow() = nullptr;
    event->accept();
}

void WindowHighlightingText::Event_Open()
{
    const AppModel& app = AppModel::instance();
    checkBoxAlert_->setChecked(app.prefsAlertText);
    checkBoxHighlight_->setChecked(app.prefsHighlightText);
    const QSignalBlocker blocker(listboxSetup_);
    listboxSetup_->clear();
    for (const QString& word : app.prefsHighlightWords)
        AppendRow(word);
}

void WindowHighlightingText::AppendRow(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    const QSignalBlocker blocker(listboxSetup_);
    listboxSetup_->addItem(item);
}

void WindowHighlightingText::CheckBoxHighlight_Action()
{
    AppModel::instance().prefsHighlightText = checkBoxHighlight_->isChecked();
}

void WindowHighlightingText::CheckBoxAlert_Action()
{
    AppModel::instance().prefsAlertText = checkBoxAlert_->isChecked();
}

void WindowHighlightingText::ListboxSetup_CellTextChange(QListWidgetItem* item)
{
    QStringList& words = AppModel::instance().prefsHighlightWords;
    const int row = listboxSetup_->row(item);
    if (!settings::WordFits(item->text())) {
        // The row shows its entry's word again: the file would keep the longer one cut.
        const QSignalBlocker blocker(listboxSetup_);
        item->setText(words.value(row));
        ShowRefusal(settings::WordTooLongText());
        return;
    }
    settings::SetWordAt(words, row, item->text());
}

void WindowHighlightingText::ShowRefusal(const QString& text)
{
    if (refusal_ && refusal_->isVisible())
        return;
    refusal_ = settings::ShowSettingsNotice(this, text);
}

bool WindowHighlightingText::ListboxSetup_ConstructContextualMenu(QMenu* menu, int x, int y)
{
    menu->addAction(kAddText)->setData(kAddIndex);
    if (x < 0 || y < 0) {
        contextualRow = -1;
        return false;
    }
    contextualRow = listboxSetup_->indexAt(QPoint(x, y)).row();
    if (contextualRow >= 0 && contextualRow < listboxSetup_->count())
        menu->addAction(kDeleteText)->setData(kDeleteIndex);
    return true;
}

bool WindowHighlightingText::ListboxSetup_ContextualMenuAction(QAction* item)
{
    if (!item)
        return false;
    QStringList& words = AppModel::instance().prefsHighlightWords;
    switch (item->data().toInt()) {
    case kDeleteIndex:
        if (contextualRow >= 0 && contextualRow < listboxSetup_->count()) {
            const int row = static_cast<int>(contextualRow);
            delete listboxSetup_->takeItem(row);
            // The row's own entry goes, even when an earlier entry holds the same word.
            settings::RemoveWordAt(words, row);
        }
        break;
    case kAddIndex:
        // A word past the file's count would be gone after a restart.
        if (!settings::RoomForAnotherWord(words) || listboxSetup_->count() >= settings::kMaxHighlightWords) {
            ShowRefusal(settings::TooManyWordsText());
            break;
        }
        AppendRow(kNewWordText);
        settings::SetWordAt(words, listboxSetup_->count() - 1, kNewWordText);
        break;
    default:
        break;
    }
    return false;
}

void WindowHighlightingText::ShowContextualMenu(const QPoint& position)
{
    QMenu menu(this);
    if (!ListboxSetup_ConstructContextualMenu(&menu, position.x(), position.y()))
        return;
    ListboxSetup_ContextualMenuAction(menu.exec(listboxSetup_->viewport()->mapToGlobal(position)));
}

void WindowHighlightingText::Canvas1_DoubleClick()
{
    MainMenuBar::instance().Dispatch(kSetHighlightColorItem, 0, this);
    canvas1_->update();
}

}  // namespace ridod
