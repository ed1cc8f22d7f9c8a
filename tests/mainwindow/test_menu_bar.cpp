// The one menu bar: its menus and items exactly as the program shows them, shared by every
// window, and each chosen item reaching the front window's handler or the application's.
#include "MainWindowFixture.h"

#include "app/App.h"
#include "core/AppModel.h"
#include "summarywindows/PlanesWindow.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace ridod;

namespace {

// One line per item: "-" for a separator, otherwise the item's text, a '|', then its shortcut in
// portable form, which is empty when the item has none.
QStringList Describe(const QMenu* menu)
{
    QStringList lines;
    for (const QAction* action : menu->actions())
        lines.append(action->isSeparator()
                         ? QString("-")
                         : action->text() + "|" + action->shortcut().toString(QKeySequence::PortableText));
    return lines;
}

// The registered names that no item of the bar carries: a handler under such a name never runs.
QStringList NamesWithoutItem(const QStringList& names)
{
    // Looks up each name on the shared bar; a name found there is left out.
    QStringList missing;
    for (const QString& name : names)
        if (!MainMenuBar::instance().item(name))
            missing.append(name);
    return missing;
}

TEST_F(MainWindowFixture, EveryRegisteredMenuHandlerNamesAnItemOfTheBar)
{
    Window1& window = startWithDecoders(1);
    // Both lists come from the handlers registered at start-up.
    const QStringList byApp = app_->MenuHandlerNames();
    const QStringList byWindow = window.MenuHandlerNames();
    // The application answers these sixteen items, registered in this order.
    EXPECT_EQ(
        byApp,
        (QStringList{"FileMessagesWindow", "FilePlanesWindow", "FileMessagesPerMinuteWindow",
                     "EditAboutVandrelRIDOD", "EditSettings", "EditSetBackgroundColor", "EditSetTextColor",
                     "EditSetSelectionColor", "EditAutoScrollMessagesWindows", "EditSetGraphBackgroundCOlor",
                     "EditSetGraphColor", "EditSetHighlightColor", "EditHighlightingWords",
                     "FileFrequencyListWindow", "FileFlightsListWindow", "EditUpdateMessagesWindows"}));
    // A name registered by both the application and the window would leave it unclear which one
    // answers the item.
    for (const QString& name : byApp)
        EXPECT_FALSE(byWindow.contains(name)) << name.toStdString();
    // A lower bound only, so items the window adds later do not break this check.
    EXPECT_GE(byWindow.size(), 11);
    EXPECT_EQ(NamesWithoutItem(byApp), QStringList());
    EXPECT_EQ(NamesWithoutItem(byWindow), QStringList());
    // A misspelt registration is caught.
    EXPECT_EQ(NamesWithoutItem({"EditClearDecode", "FileQuit"}), QStringList{"EditClearDecode"});
}

TEST_F(MainWindowFixture, MenusHoldTheirItemsInOrderWithCtrlShortcuts)
{
    Window1& window = startWithDecoders(1);
    // The top-level entries of the bar. The third menu's title has no '&', so it has no mnemonic.
    const QList<QAction*> onBar = window.menuBar()->actions();
    ASSERT_EQ(onBar.size(), 3);
    EXPECT_EQ(onBar[0]->text(), "&File");
    EXPECT_EQ(onBar[1]->text(), "&Edit");
    EXPECT_EQ(onBar[2]->text(), "Frequencies");

    EXPECT_EQ(Describe(onBar[0]->menu()),
              (QStringList{"Decode Audio File...|Ctrl+O", "-", "Start Logging...|Ctrl+G",
                           "Start Rolling Log|", "Stop Logging|Ctrl+S", "-", "Frequency List Window|",
                           "Planes List Window|", "Flights List Window|", "Messages List Window|",
                           "Messages Per Minute Window|", "-", "Close|Ctrl+W", "&Quit|Ctrl+Q"}));
    EXPECT_EQ(Describe(onBar[1]->menu()), (QStringList{"Settings...|",
                                                       "About Vandrel RIDOD...|",
                                                       "-",
                                                       "&Undo|Ctrl+Z",
                                                       "-",
                                                       "Cu&t|Ctrl+X",
                                                       "&Copy|Ctrl+C",
                                                       "&Paste|Ctrl+V",
                                                       "&Delete|",
                                                       "Select &All|Ctrl+A",
                                                       "Copy Decode Text|Ctrl+T",
                                                       "Clear Decode Text|Ctrl+L",
                                                       "Clear All Decode Text|",
                                                       "Clear All Summaries|",
                                                       "-",
                                                       "Use SDRuno Plugin|",
                                                       "Use Loopback Address|",
                                                       "-",
                                                       "Set Text Color...|",
                                                       "Set Background Color...|",
                                                       "Set Selection Color...|",
                                                       "Set Text Font|",
                                                       "Set Text Size|",
                                                       "Auto Scroll Messages Windows|Ctrl+R",
                                                       "Update Messages Windows|",
                                                       "Set Graph Color...|",
                                                       "Set Graph Background Color...|",
                                                       "Set Highlight Color...|",
                                                       "Highlighting Words..."
                                                       "|"}));
    // Items are found by name, including the one spelled with two capitals.
    MainMenuBar& bar = MainMenuBar::instance();
    // Items are found by their object name; this one spells its name with two capitals while its
    // text spells "Color" normally.
    ASSERT_NE(bar.item("EditSetGraphBackgroundCOlor"), nullptr);
    EXPECT_EQ(bar.item("EditSetGraphBackgroundCOlor")->text(), "Set Graph Background Color...");
    // Separators have names too, so they can be looked up like any other item.
    EXPECT_EQ(bar.item("UntitledSeparator3")->isSeparator(), true);
    EXPECT_EQ(bar.item("NoSuchItem"), nullptr);
}

// A separator with a caption is drawn with that caption at its left: the separators carry no
// text, only their item names.
TEST_F(MainWindowFixture, SeparatorsAreBareLinesFoundByTheirItemNames)
{
    startWithDecoders(1);
    MainMenuBar& bar = MainMenuBar::instance();
    // Seven names for the seven separators of the bar.
    const QStringList separatorNames{"UntitledSeparator1", "UntitledSeparator2", "UntitledSeparator3",
                                     "UntitledSeparator",  "EditSeparator1",     "EditSeparator2",
                                     "UntitledSeparator0"};
    for (const QString& name : separatorNames) {
        const QAction* separator = bar.item(name);
        ASSERT_NE(separator, nullptr) << name.toStdString();
        EXPECT_TRUE(separator->isSeparator()) << name.toStdString();
        EXPECT_EQ(separator->text(), QString()) << name.toStdString();
    }
    // Counts every separator across all menus and checks that each carries one of those names. The
    // total then shows no separator without a name and none shown twice.
    int separatorsShown = 0;
    for (const QMenu* menu : bar.menus())
        for (const QAction* action : menu->actions())
            if (action->isSeparator()) {
                ++separatorsShown;
                EXPECT_TRUE(separatorNames.contains(action->objectName()))
                    << action->objectName().toStdString();
            }
    EXPECT_EQ(separatorsShown, separatorNames.size());
}

TEST_F(MainWindowFixture, FontAndSizeMenusAreFilledAtStartWithTheSavedChoiceChecked)
{
    // Without saved settings the size defaults to 14, and that size is checked and applied to the
    // decode area.
    startApp();  // first start: no preferences file
    Window1& window = *Window1::existing();
    QStringList sizes, checked;
    for (const QAction* item : window.EditSetTextSize()->actions()) {
        sizes.append(item->text());
        if (item->isChecked())
            checked.append(item->text());
    }
    QStringList expected;
    // The size menu offers every whole point size from 6 to 30, 25 entries.
    for (int s = 6; s <= 30; ++s)
        expected.append(QString::number(s));
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(checked, QStringList{"14"});
    EXPECT_EQ(window.TextAreaDecode(0)->font().pointSize(), 14);

    const QList<QAction*> fonts = window.EditSetTextFont()->actions();
    ASSERT_FALSE(QFontDatabase::families().isEmpty()) << "no font families are installed";
    // One font entry per installed family, in the font database's order, and none of them checked
    // at a first start.
    ASSERT_EQ(fonts.size(), QFontDatabase::families().size());
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        // The family is read through MainMenuBar::ItemText, not the raw action text.
        EXPECT_EQ(MainMenuBar::ItemText(fonts[i]), QFontDatabase::families()[i]);
        EXPECT_FALSE(fonts[i]->isChecked());
    }

    // A family with an "&" in its name is shown as written and checked by its own name.
    QAction* ampersand = MainMenuBar::instance().AppendItem(window.EditSetTextFont(), "AddFontClass", 0,
                                                            "Serif & Sans", [] {});
    AppModel::instance().prefsTextFont = "Serif & Sans";
    // Re-applies the saved font, which sets the check marks from the saved family's name.
    window.SetFontsAndStuff();
    EXPECT_EQ(ampersand->iconText(), "Serif & Sans");
    EXPECT_TRUE(ampersand->isChecked());
}

TEST_F(MainWindowFixture, ChoosingARealFontEntrySetsTheFontOfTheDecodeAreasAndTheLists)
{
    Window1& window = startWithDecoders(2);
    const QList<QAction*> fonts = window.EditSetTextFont()->actions();
    ASSERT_FALSE(fonts.isEmpty());
    // The last family that differs from the one shown now, so that a change is seen.
    QAction* entry = fonts.last();
    for (QAction* candidate : fonts)
        if (MainMenuBar::ItemText(candidate) != window.TextAreaDecode(0)->font().family())
            entry = candidate;
    const QString family = MainMenuBar::ItemText(entry);

    entry->trigger();
    EXPECT_EQ(app_->model().prefsTextFont, family);
    EXPECT_TRUE(entry->isChecked());
    for (const QAction* other : fonts) {
        if (other != entry) {
            EXPECT_FALSE(other->isChecked()) << MainMenuBar::ItemText(other).toStdString();
        }
    }
    EXPECT_EQ(window.TextAreaDecode(0)->font().family(), family);
    EXPECT_EQ(window.TextAreaDecode(1)->font().family(), family);
    EXPECT_EQ(window.combinedTextArea()->font().family(), family);
    // Choosing a font leaves the size at its default of 14.
    EXPECT_EQ(window.TextAreaDecode(0)->font().pointSize(), 14);

    // Opens the planes window through the application's handler. Its list is then filled so that
    // the list's font can be checked.
    ASSERT_TRUE(app_->HandleMenuItem("FilePlanesWindow"));
    PlanesWindow* planes = PlanesWindow::instance();
    planes->UpdateTheList();
    EXPECT_EQ(planes->Listbox1()->font().family(), family);
    EXPECT_EQ(planes->Listbox1()->font().pointSize(), 14);
}

// Records the addresses the program asks the desktop to open, in place of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The addresses received, in the order they were opened.
    QStringList opened;
public slots:
    // Found by name through QDesktopServices::setUrlHandler, so the slot must keep the name
    // "open".
    void open(const QUrl& url) { opened.append(url.toString()); }
};

TEST_F(MainWindowFixture, TheAboutBoxShowsTheVersionWithTwoButtonsAndClosesEveryWay)
{
    startWithDecoders(1);
    UrlCatcher catcher;
    // Every https address goes to the catcher while this test runs; the last line removes that.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    // Clicks the first button whose text matches, and does nothing when no button does.
    const auto click = [](QMessageBox& box, const QString& text) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == text)
                return button->click();
    };
    // One way to dismiss the box, and whether it should open the product page.
    struct Way {
        const char* name;
        std::function<void(QMessageBox&)> dismiss;
        bool opensPage;
    };
    const std::vector<Way> ways{
        {"OK", [&](QMessageBox& box) { click(box, "OK"); }, false},
        {"Visit Website", [&](QMessageBox& box) { click(box, "Visit Website"); }, true},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"close button", [](QMessageBox& box) { box.close(); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        catcher.opened.clear();
        QString text;
        QStringList buttons;
        bool stillOpen = false;
        // The menu handler below does not return while the box is open, so the box is inspected
        // and dismissed from a zero-delay timer that runs inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            // Held through a QPointer so the later check sees null once the box is deleted.
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            // Only the visible buttons count, so a hidden escape or close button does not add to
            // the list.
            for (const QAbstractButton* button : box->buttons())
                if (button->isVisible())
                    buttons.append(button->text());
            way.dismiss(*box);
            // A box that is still there after that is closed by "OK", so the test ends.
            QTimer::singleShot(500, [&, box] {
                if (box && box->isVisible()) {
                    stillOpen = true;
                    click(*box, "OK");
                }
            });
        });
        EXPECT_TRUE(app_->HandleMenuItem("EditAboutVandrelRIDOD"));
        EXPECT_EQ(text, QString("Vandrel RIDOD ") + App::ShortVersion);
        EXPECT_EQ(buttons, (QStringList{"OK", "Visit Website"}));
        EXPECT_FALSE(stillOpen);
        // Only "Visit Website" may open an address, and only the product page.
        EXPECT_EQ(catcher.opened, way.opensPage ? QStringList{App::kProductPageUrl} : QStringList());
        QTest::qWait(600);  // lets the fallback timer of this round pass
    }
    QDesktopServices::unsetUrlHandler("https");
}

TEST_F(MainWindowFixture, EveryWindowShowsTheSameItemsAndCheckMarks)
{
    Window1& window = startWithDecoders(1);
    QMainWindow other;
    // The bar built for another window holds the same action objects, so the list comparison is by
    // pointer, and a check mark set through one window shows in every other.
    other.setMenuBar(MainMenuBar::instance().CreateMenuBarFor(&other));
    ASSERT_EQ(other.menuBar()->actions(), window.menuBar()->actions());
    QAction* plugin = window.EditUseSDRunoPlugin();
    EXPECT_FALSE(plugin->isChecked());
    plugin->setChecked(true);
    // The Edit menu is the second entry of the other window's bar.
    const QList<QAction*> edit = other.menuBar()->actions()[1]->menu()->actions();
    const auto it = std::find_if(edit.begin(), edit.end(),
                                 [](const QAction* a) { return a->objectName() == "EditUseSDRunoPlugin"; });
    ASSERT_NE(it, edit.end());
    EXPECT_TRUE((*it)->isChecked());
}

TEST_F(MainWindowFixture, ItemsGoToTheFrontWindowThenToTheApplication)
{
    Window1& window = startWithDecoders(2);
    MainMenuBar& bar = MainMenuBar::instance();
    // The text lets the test see whether clearing reached decoder 0's area.
    window.TextAreaDecode(0)->setPlainText("kept");
    QMainWindow other;

    // The main window's own items do nothing while another window is in front.
    EXPECT_FALSE(bar.Dispatch("EditClearDecodes", 0, &other));
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(), "kept");
    EXPECT_TRUE(bar.Dispatch("EditClearDecodes", 0, &window));
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(), "");

    // The application's items act whichever window is in front; choosing twice restores.
    EXPECT_TRUE(bar.Dispatch("EditAutoScrollMessagesWindows", 0, &other));
    // The application's setting and the window's check mark move together.
    EXPECT_TRUE(app_->model().prefsAutoScrollMessagesWindows);
    EXPECT_TRUE(window.EditAutoScrollMessagesWindows()->isChecked());
    EXPECT_TRUE(bar.Dispatch("EditAutoScrollMessagesWindows", 0, &window));
    EXPECT_FALSE(app_->model().prefsAutoScrollMessagesWindows);
    EXPECT_FALSE(window.EditAutoScrollMessagesWindows()->isChecked());

    // Choosing a check item through its action flips it once, not twice.
    window.EditUpdateMessagesWindows()->trigger();
    EXPECT_TRUE(app_->model().prefsUpdateMessagesWindows);
    EXPECT_TRUE(window.EditUpdateMessagesWindows()->isChecked());

    // "Close" has no handler in the main window or the application.
    EXPECT_FALSE(bar.Dispatch("FileClose", 0, &window));
}

TEST_F(MainWindowFixture, TextEditingItemsActOnTheFocusedTextControlAndQuitQuits)
{
    Window1& window = startWithDecoders(1);
    // The window must be active for keyboard focus, and so for the focused-control items, to work.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* field = window.TextFieldFrequency(0);
    field->setText("131.550");
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    MainMenuBar& bar = MainMenuBar::instance();
    EXPECT_TRUE(bar.Dispatch("EditSelectAll", 0, &window));
    // Cutting the selected field text leaves the field empty and puts that text on the clipboard.
    EXPECT_TRUE(bar.Dispatch("EditCut", 0, &window));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "131.550");
    EXPECT_TRUE(bar.Dispatch("EditPaste", 0, &window));
    EXPECT_TRUE(bar.Dispatch("EditPaste", 0, &window));
    // Two pastes with no selection add the clipboard text twice.
    EXPECT_EQ(field->text(), "131.550131.550");
    EXPECT_TRUE(bar.Dispatch("EditSelectAll", 0, &window));
    EXPECT_TRUE(bar.Dispatch("EditClear", 0, &window));
    EXPECT_EQ(field->text(), "");
    // Clearing the field also empties the saved frequency for decoder 0.
    EXPECT_EQ(app_->model().prefsFrequency[0], "");

    EXPECT_FALSE(app_->isQuitting());
    // Quit is answered even though the test sends it straight to the bar with the main window in
    // front.
    EXPECT_TRUE(bar.Dispatch("FileQuit", 0, &window));
    EXPECT_TRUE(app_->isQuitting());
}

TEST_F(MainWindowFixture, CtrlWDoesNothingOnTheMainWindowWhileItsShortcutsWork)
{
    Window1& window = startWithDecoders(1);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.TextAreaDecode(0)->setPlainText("text");

    // Ctrl+W is sent the same way Ctrl+L is below, so only the handling of the main window's close
    // item differs between the two keys.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(app_->isQuitting());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(), "text");

    // The same way of typing a shortcut does reach the main window's items.
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(), "");
}

TEST_F(MainWindowFixture, ChoosingASizeChecksOnlyThatSizeAndAppliesIt)
{
    Window1& window = startWithDecoders(2);
    // Finds the entry whose text is "9"; the assertion stops the test when no such entry exists.
    QAction* nine = nullptr;
    for (QAction* item : window.EditSetTextSize()->actions())
        if (item->text() == "9")
            nine = item;
    ASSERT_NE(nine, nullptr);
    nine->trigger();
    EXPECT_EQ(app_->model().prefsTextSize, 9);
    QStringList checked;
    for (QAction* item : window.EditSetTextSize()->actions())
        if (item->isChecked())
            checked.append(item->text());
    // Choosing 9 removes the check from the default 14, so exactly one size stays checked.
    EXPECT_EQ(checked, QStringList{"9"});
    // The new size reaches every decode area and the combined area.
    EXPECT_EQ(window.TextAreaDecode(0)->font().pointSize(), 9);
    EXPECT_EQ(window.TextAreaDecode(1)->font().pointSize(), 9);
    EXPECT_EQ(window.combinedTextArea()->font().pointSize(), 9);
}

}  // namespace

#include "test_menu_bar.moc"
