// The summary list model shared by the list windows: the user's sort (counts and times by value, a
// strict weak order that keeps equal rows in their order), the time text in UTC whatever the
// process's time zone, and the clipboard table.
#include "ui/SummaryListModel.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace ridod;

namespace {

QList<ListColumn> columns()
{
    return {{"Tail", ListColumnKind::Text, 70},
            {"Count", ListColumnKind::Count, 70},
            {"First", ListColumnKind::Time, 0}};
}

ListRow row(const QString& key, int64_t count, int64_t seconds)
{
    return {key, {{key, 0}, {{}, count}, {{}, seconds}}};
}

QStringList keysShown(const SummaryListModel& model)
{
    QStringList keys;
    for (int r = 0; r < model.rowCount(); ++r)
        keys << model.row(r).key;
    return keys;
}

int64_t utc(int year, int month, int day, int h, int m, int s)
{
    return QDateTime(QDate(year, month, day), QTime(h, m, s), Qt::UTC).toSecsSinceEpoch();
}

TEST(SummaryListModel, RowsKeepTheirOrderUntilAColumnIsChosen)
{
    SummaryListModel model(columns());
    model.setRows({row("B", 2, 0), row("A", 1, 0), row("C", 3, 0)});
    EXPECT_EQ(model.sortColumn(), SummaryListModel::kNoSortColumn);
    EXPECT_EQ(keysShown(model), QStringList({"B", "A", "C"}));
    // Headings outside the columns leave the order alone.
    model.sort(7);
    EXPECT_EQ(keysShown(model), QStringList({"B", "A", "C"}));
}

TEST(SummaryListModel, CountsSortByValueAndEqualCountsKeepTheirOrderBothWays)
{
    SummaryListModel model(columns());
    std::vector<ListRow> rows{row("ten", 10, 0), row("nine", 9, 0), row("a", 5, 0),
                              row("b", 5, 0),    row("c", 5, 0),    row("big", 100000000000, 0)};
    model.setRows(rows);
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(keysShown(model), QStringList({"a", "b", "c", "nine", "ten", "big"}));
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(keysShown(model), QStringList({"big", "ten", "nine", "a", "b", "c"}));
    EXPECT_EQ(model.cellText(0, 1), "100000000000");  // never an exponent form

    // A list of nothing but equal counts sorts to completion and keeps every row where it was.
    std::vector<ListRow> same;
    for (int i = 0; i < 1000; ++i)
        same.push_back(row(QString::number(i), 7, 0));
    model.setRows(same);
    ASSERT_EQ(model.rowCount(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(model.row(i).key, QString::number(i));
}

TEST(SummaryListModel, TimesSortByTimeNotByText)
{
    SummaryListModel model(columns());
    // Across a year's end the short date's text ("12/31/24" against "1/1/25") orders the wrong way.
    model.setRows({row("late", 1, utc(2025, 1, 1, 0, 0, 1)), row("early", 1, utc(2024, 12, 31, 23, 59, 59)),
                   row("middle", 1, utc(2025, 1, 1, 0, 0, 0))});
    model.sort(2, Qt::AscendingOrder);
    EXPECT_EQ(keysShown(model), QStringList({"early", "middle", "late"}));
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(keysShown(model), QStringList({"early", "late", "middle"}));
    // The sort stays for the rows of every later rebuild.
    model.setRows({row("zulu", 1, 0), row("alpha", 1, 0)});
    EXPECT_EQ(keysShown(model), QStringList({"alpha", "zulu"}));
    EXPECT_EQ(model.rowOfKey("zulu"), 1);
    EXPECT_EQ(model.rowOfKey("none"), std::nullopt);
}

TEST(SummaryListModel, TimesShowTheUtcWallClockWhateverTheTimeZone)
{
    qputenv("TZ", "America/New_York");
    tzset();
    struct Case {
        int64_t seconds;
        const char* clock;
    };
    // 02:00 UTC is still the day before in New York: the date shown must be the UTC one.
    const Case cases[] = {{utc(2024, 12, 31, 2, 0, 0), "02:00:00"},
                          {utc(2024, 7, 4, 14, 5, 9), "14:05:09"},
                          {utc(2024, 3, 10, 23, 59, 59), "23:59:59"},
                          {utc(1969, 12, 31, 23, 0, 0), "23:00:00"}};
    for (const Case& c : cases) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(c.seconds, Qt::UTC);
        const QString expected =
            QLocale::system().toString(when.date(), QLocale::ShortFormat) + " " + c.clock + " UTC";
        EXPECT_EQ(ListTimeText(c.seconds), expected) << c.clock;
    }
    EXPECT_NE(QDateTime::fromSecsSinceEpoch(cases[0].seconds).date(),
              QDateTime::fromSecsSinceEpoch(cases[0].seconds, Qt::UTC).date())
        << "the test's time zone does not move the date";
}

TEST(SummaryListModel, ClipboardTableIsTheHeadingLineThenEachRowAsShown)
{
    SummaryListModel model(columns());
    EXPECT_EQ(model.clipboardText(), "Tail\tCount\tFirst\t\n");
    const int64_t t = utc(2024, 7, 4, 14, 5, 9);
    model.setRows({row(".G-DBCK", 2, t), row(".LN-DYY", 3, t)});
    model.sort(1, Qt::DescendingOrder);
    const QString time = ListTimeText(t);
    EXPECT_EQ(model.clipboardText(),
              "Tail\tCount\tFirst\t\n.LN-DYY\t3\t" + time + "\t\n.G-DBCK\t2\t" + time + "\t\n");
}

}  // namespace
