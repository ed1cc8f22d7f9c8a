// The highlighting window against the recording stand-in library: rows and words stay in step
// through adding, editing (every keystroke) and deleting; the boxes write their settings at once;
// the word list survives a restart; an empty word highlights nothing; a word the preferences file
// could not keep is refused where it is typed or added.
#include "ui/MainMenuBar.h"
#include "mainwindow/MainWindowFixture.h"
#include "settings/HighlightSwatch.h"
#include "settings/HighlightWordList.h"
#include "SettingsNotices.h"
#include "settings/SettingsNotice.h"
#include "settings/WindowHighlightingText.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace ridod;

namespace {

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* a : menu.actions())
        texts.append(a->text());
    return texts;
}

class HighlightingWindow : public MainWindowFixture {
protected:
    WindowHighlightingText& open()
    {
        EXPECT_TRUE(MainMenuBar::instance().Dispatch("EditHighlightingWords", 0, Window1::existing()));
        return *WindowHighlightingText::existing();
    }
    // The contextual menu at a point of the list, and the choice of its item with that text.
    void choose(WindowHighlightingText& w, QPoint at, const QString& itemText)
    {
        QMenu menu;
        ASSERT_TRUE(w.ListboxSetup_ConstructContextualMenu(&menu, at.x(), at.y()));
        for (QAction* a : menu.actions())
            if (a->text() == itemText) {
                EXPECT_FALSE(w.ListboxSetup_ContextualMenuAction(a));
                return;
            }
        ADD_FAILURE() << "no item " << itemText.toStdString();
    }
    static QPoint rowPoint(WindowHighlightingText& w, int row)
    {
        return w.ListboxSetup()->visualItemRect(w.ListboxSetup()->item(row)).center();
    }
};

TEST_F(HighlightingWindow, AddGivesARowTextAndItsEntryAndTheMenuOffersDeleteOnlyOnARow)
{
    startWith();
    WindowHighlightingText& w = open();
    EXPECT_EQ(w.windowTitle(), "Text To Highlight");
    EXPECT_EQ(w.ListboxSetup()->count(), 0);

    QMenu empty;
    EXPECT_TRUE(w.ListboxSetup_ConstructContextualMenu(&empty, 10, 10));
    EXPECT_EQ(MenuTexts(empty), QStringList{"Add"});
    EXPECT_EQ(w.contextualRow, -1);
    choose(w, {10, 10}, "Add");
    choose(w, {10, 200}, "Add");
    EXPECT_EQ(Rows(w.ListboxSetup()), QStringList({"Text", "Text"}));
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList({"Text", "Text"}));

    QMenu onRow;
    EXPECT_TRUE(w.ListboxSetup_ConstructContextualMenu(&onRow, rowPoint(w, 1).x(), rowPoint(w, 1).y()));
    EXPECT_EQ(MenuTexts(onRow), QStringList({"Add", "Delete"}));
    EXPECT_EQ(w.contextualRow, 1);

    // Below the last row: "Add" alone; a negative position: no menu at all.
    QMenu below;
    EXPECT_TRUE(
        w.ListboxSetup_ConstructContextualMenu(&below, 10, w.ListboxSetup()->viewport()->height() - 2));
    EXPECT_EQ(MenuTexts(below), QStringList{"Add"});
    EXPECT_EQ(w.contextualRow, -1);
    QMenu refused;
    EXPECT_FALSE(w.ListboxSetup_ConstructContextualMenu(&refused, -1, 5));
    EXPECT_EQ(w.contextualRow, -1);
}

TEST_F(HighlightingWindow, DeleteOnTheSecondOfTwoEqualWordsRemovesThatRowAndItsOwnEntry)
{
    startWith([](AppSettings& s) { s.prefsHighlightWords = {"DY083J", "KL1681", "DY083J", "BA031T"}; });
    WindowHighlightingText& w = open();
    ASSERT_EQ(Rows(w.ListboxSetup()), QStringList({"DY083J", "KL1681", "DY083J", "BA031T"}));
    choose(w, rowPoint(w, 2), "Delete");
    EXPECT_EQ(Rows(w.ListboxSetup()), QStringList({"DY083J", "KL1681", "BA031T"}));
    EXPECT_EQ(app_->model().prefsHighlightWords, Rows(w.ListboxSetup()));

    // Rows and entries are still in step: editing the last row changes the last entry.
    w.ListboxSetup()->item(2)->setText("AF7728");
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList({"DY083J", "KL1681", "AF7728"}));
}

TEST_F(HighlightingWindow, AnEditIsKeptAtEveryKeystroke)
{
    startWith([](AppSettings& s) { s.prefsHighlightWords = {"Text"}; });
    WindowHighlightingText& w = open();
    QListWidget* list = w.ListboxSetup();
    list->setCurrentRow(0);
    list->editItem(list->item(0));
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "DY0");
    // Still editing, and the word already holds what is typed.
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList{"DY0"});
    QTest::keyClicks(editor, "83J");
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList{"DY083J"});
    // Cleared: the entry stays, empty.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList{""});
}

TEST_F(HighlightingWindow, TheBoxesAndTheWordsSurviveARestart)
{
    startWith();
    WindowHighlightingText& w = open();
    w.CheckBoxHighlight()->setChecked(true);
    EXPECT_TRUE(app_->model().prefsHighlightText);
    w.CheckBoxAlert()->setChecked(true);
    EXPECT_TRUE(app_->model().prefsAlertText);
    choose(w, {5, 5}, "Add");
    w.ListboxSetup()->item(0)->setText("DY083J");
    choose(w, {5, 5}, "Add");
    w.close();
    restartApp();
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList({"DY083J", "Text"}));
    WindowHighlightingText& again = open();
    EXPECT_EQ(Rows(again.ListboxSetup()), QStringList({"DY083J", "Text"}));
    EXPECT_TRUE(again.CheckBoxHighlight()->isChecked());
    EXPECT_TRUE(again.CheckBoxAlert()->isChecked());
    // "Highlighting Words..." again only brings it forward.
    again.ListboxSetup()->item(1)->setText("edited");
    EXPECT_EQ(&open(), &again);
    EXPECT_EQ(Rows(again.ListboxSetup()), QStringList({"DY083J", "edited"}));
}

TEST_F(HighlightingWindow, TheSwatchShowsTheHighlightColourAsItStands)
{
    startWith([](AppSettings& s) { s.prefsHighlightColor = QColor(0, 128, 0); });
    WindowHighlightingText& w = open();
    QImage picture = w.Canvas1()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0, 128, 0));
    app_->model().prefsHighlightColor = QColor(200, 10, 30);
    picture = w.Canvas1()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(200, 10, 30));
}

TEST_F(HighlightingWindow, AnEmptyWordHighlightsNothing)
{
    Window1& window = startWith([](AppSettings& s) { s.prefsHighlightText = true; });
    WindowHighlightingText& w = open();
    choose(w, {5, 5}, "Add");
    w.ListboxSetup()->item(0)->setText("");
    ASSERT_EQ(app_->model().prefsHighlightWords, QStringList{""});
    library_->queueText(0, ".LN-DYY  Q0 E 6\r\nS47ADY083J\r\n\x01");
    window.Timer1_Action();
    EXPECT_TRUE(window.combinedTextArea()->toPlainText().contains("DY083J"));
    for (QTextBlock block = window.combinedTextArea()->document()->begin(); block.isValid();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold)
                << it.fragment().text().toStdString();
}

// The preferences file keeps 255 bytes of a word: a longer one, typed or pasted or set, is refused
// with a message and the entry keeps its word, where it used to be cut at the next save.
TEST_F(HighlightingWindow, AWordLongerThanTheFileKeepsIsRefusedWithAMessage)
{
    startWith([](AppSettings& s) { s.prefsHighlightWords = {"DY083J"}; });
    WindowHighlightingText& w = open();
    QListWidget* list = w.ListboxSetup();
    const QString longest(settings::kMaxHighlightWordBytes, u'a');

    const struct {
        const char* name;
        QString text;
        bool kept;
    } cases[] = {
        {"255 bytes", longest, true},
        {"256 bytes", longest + u'b', false},
        {"128 two-byte letters", QString(128, QChar(0xe9)), false},
        {"a long paste", QString(100000, u'x'), false},
    };
    for (const auto& c : cases) {
        list->item(0)->setText("DY083J");
        list->item(0)->setText(c.text);
        EXPECT_EQ(app_->model().prefsHighlightWords, QStringList{c.kept ? c.text : u"DY083J"_qs}) << c.name;
        EXPECT_EQ(list->item(0)->text(), app_->model().prefsHighlightWords.value(0)) << c.name;
        ASSERT_EQ(Notices().size(), c.kept ? 0 : 1) << c.name;
        if (!c.kept) {
            EXPECT_TRUE(Notices().first()->text().contains("255")) << c.name;
        }
        CloseNotices();
    }

    // Typed in the row: the key that would pass the limit is refused, with the message.
    list->item(0)->setText("DY083J");
    list->setCurrentRow(0);
    list->editItem(list->item(0));
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, longest);
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList{longest});
    EXPECT_TRUE(Notices().isEmpty());
    QTest::keyClick(editor, Qt::Key_B);
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList{longest});
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_EQ(Notices().first()->textFormat(), Qt::PlainText);
    CloseNotices();
    EXPECT_EQ(app_->model().prefsHighlightWords, QStringList{longest});
    EXPECT_EQ(list->item(0)->text(), longest);
}

// The file keeps 10,000 words: "Add" on a full list is refused with a message instead of making a
// word that is gone after a restart.
TEST_F(HighlightingWindow, AddOnAFullListIsRefusedWithAMessage)
{
    QStringList full;
    for (qsizetype i = 0; i < settings::kMaxHighlightWords; ++i)
        full.append(QString::number(i));
    startWith([&full](AppSettings& s) { s.prefsHighlightWords = full; });
    WindowHighlightingText& w = open();
    ASSERT_EQ(w.ListboxSetup()->count(), settings::kMaxHighlightWords);
    choose(w, {5, 5}, "Add");
    EXPECT_EQ(w.ListboxSetup()->count(), settings::kMaxHighlightWords);
    EXPECT_EQ(app_->model().prefsHighlightWords, full);
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices().first()->text().contains(QString::number(settings::kMaxHighlightWords)));
    CloseNotices();

    // One deleted: room for one again.
    choose(w, rowPoint(w, 0), "Delete");
    choose(w, {5, 5}, "Add");
    EXPECT_EQ(w.ListboxSetup()->count(), settings::kMaxHighlightWords);
    EXPECT_EQ(app_->model().prefsHighlightWords.last(), "Text");
    EXPECT_TRUE(Notices().isEmpty());
}

// A word of blanks is as good as an empty one: it neither highlights nor beeps.
TEST_F(HighlightingWindow, AWordOfBlanksHighlightsNothing)
{
    Window1& window = startWith([](AppSettings& s) {
        s.prefsHighlightText = true;
        s.prefsAlertText = true;
    });
    int beeps = 0;
    window.SetBeep([&beeps] { ++beeps; });
    const auto boldFragments = [&window] {
        int bold = 0;
        for (QTextBlock block = window.combinedTextArea()->document()->begin(); block.isValid();
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                bold += it.fragment().charFormat().fontWeight() == QFont::Bold ? 1 : 0;
        return bold;
    };
    WindowHighlightingText& w = open();
    choose(w, {5, 5}, "Add");
    for (const QString& blanks : {u" "_qs, u"   "_qs, u"\t"_qs}) {
        w.ListboxSetup()->item(0)->setText(blanks);
        ASSERT_EQ(app_->model().prefsHighlightWords, QStringList{blanks});
        library_->queueText(0, ".LN-DYY  Q0 E 6\r\nS47ADY083J\r\n\x01");
        window.Timer1_Action();
    }
    EXPECT_EQ(window.combinedTextArea()->toPlainText().count("DY083J"), 3);
    EXPECT_EQ(boldFragments(), 0);
    EXPECT_EQ(beeps, 0);

    // The same message with a real word: highlighted, and one beep.
    w.ListboxSetup()->item(0)->setText("dy083");
    library_->queueText(0, ".LN-DYY  Q0 E 6\r\nS47ADY083J\r\n\x01");
    window.Timer1_Action();
    EXPECT_GT(boldFragments(), 0);
    EXPECT_EQ(beeps, 1);
}

}  // namespace
