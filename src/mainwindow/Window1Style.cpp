// The decode text's look: one text colour, background, font and size for every decode text area,
// shown as check marks in "Set Text Font" and "Set Text Size"; and the two messages-window switches.
#include "mainwindow/Window1.h"

#include "core/AppModel.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QTextEdit>

namespace ridod {

namespace {
void ApplyStyle(QTextEdit* area, const AppModel& app)
{
    QPalette palette = area->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, app.prefsBackgroundColor);
        palette.setColor(group, QPalette::Text, app.prefsTextColor);
    }
    // The selection is not shown while the area does not have the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, app.prefsBackgroundColor);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, app.prefsTextColor);
    area->setPalette(palette);
    QFont font = area->font();
    if (!app.prefsTextFont.isEmpty())
        font.setFamily(app.prefsTextFont);
    if (app.prefsTextSize > 0)
        font.setPointSize(static_cast<int>(app.prefsTextSize));
    area->setFont(font);
}

void CheckOnly(QMenu* menu, const QString& text)
{
    if (!menu)
        return;
    for (QAction* item : menu->actions())
        item->setChecked(MainMenuBar::ItemText(item) == text);
}
}  // namespace

void Window1::SetFontsAndStuff()
{
    const AppModel& app = AppModel::instance();
    for (int64_t d = 0; d < numberDecoders; ++d)
        ApplyStyle(TextAreaDecode(d), app);
    CheckOnly(EditSetTextFont(), app.prefsTextFont);
    CheckOnly(EditSetTextSize(), QString::number(app.prefsTextSize));
    ApplyStyle(combinedTextArea_, app);
}

void Window1::ToggleAutoScrollMessages()
{
    QAction* item = EditAutoScrollMessagesWindows();
    item->setChecked(!item->isChecked());
    AppModel::instance().prefsAutoScrollMessagesWindows = item->isChecked();
}

void Window1::ToggleUpdateMessages()
{
    QAction* item = EditUpdateMessagesWindows();
    item->setChecked(!item->isChecked());
    AppModel::instance().prefsUpdateMessagesWindows = item->isChecked();
}

}  // namespace ridod
