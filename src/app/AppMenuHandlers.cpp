// The menu items the application object answers whichever window is in front: the list and
// settings windows, the about box, the six colour pickers and the two check items.
#include "app/App.h"

#include "ratewindows/FrequenciesWindow.h"
#include "ratewindows/MessagesPerMinuteWindow.h"
#include "messagewindows/MessageListWindow.h"
#include "mainwindow/Window1.h"
#include "settings/WindowHighlightingText.h"
#include "settings/WindowPreferences.h"
#include "summarywindows/FlightsWindow.h"
#include "summarywindows/PlanesWindow.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace ridod {

namespace {
// Brings a window of the given class to the front: instance() supplies the window, then show,
// raise and activate make it visible, put it above the others and give it the keyboard focus. It
// returns true, as every handler registered below does.
template <typename Window>
bool showListWindow()
{
    Window* window = Window::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

// Opens the colour dialog at the current setting, over whichever window is active. A cancelled
// dialog gives an invalid colour, so the setting stays as it was and followUp is not run.
bool pickColour(QColor& setting, const QString& prompt, const std::function<void()>& followUp)
{
    const QColor chosen = QColorDialog::getColor(setting, QApplication::activeWindow(), prompt);
    if (chosen.isValid()) {
        // Only red, green and blue are copied, so the stored colour is always opaque RGB, whatever
        // alpha or colour spec the dialog returned.
        setting = QColor(chosen.red(), chosen.green(), chosen.blue());
        if (followUp)
            followUp();
    }
    return true;
}

// Restyles the main window for the new colours only when existing() returns one; with no main
// window there is nothing to update.
void applyTextStyle()
{
    if (Window1* window = Window1::existing())
        window->SetFontsAndStuff();
}
}  // namespace

// Registers each item under the name that HandleMenuItem looks up, and MenuHandlerNames lists them
// in this order. The lambdas that capture this reach the colour settings through model_, so they
// change the model the application owns.
void App::_ApplicationAddMenuHandlers()
{
    RegisterMenuHandler("FileMessagesWindow", [] { return showListWindow<MessageListWindow>(); });
    RegisterMenuHandler("FilePlanesWindow", [] { return showListWindow<PlanesWindow>(); });
    RegisterMenuHandler("FileMessagesPerMinuteWindow",
                        [] { return showListWindow<MessagesPerMinuteWindow>(); });
    // A modal box showing LongVersion. exec() blocks until it is dismissed, and only the "Visit
    // Website" button goes on to open the product page.
    RegisterMenuHandler("EditAboutVandrelRIDOD", [] {
        QMessageBox box(QMessageBox::NoIcon, QString(), LongVersion);
        QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
        QPushButton* visit = box.addButton("Visit Website", QMessageBox::ActionRole);
        box.setDefaultButton(ok);
        // Esc and the window's close button dismiss the box as "OK" does.
        box.setEscapeButton(ok);
        box.exec();
        // After Esc or the close button, clickedButton() is ok, not visit, so no page opens.
        if (box.clickedButton() == visit)
            QDesktopServices::openUrl(QUrl(kProductPageUrl));
        return true;
    });
    RegisterMenuHandler("EditSettings", [] { return showListWindow<WindowPreferences>(); });
    // The background and text colours are followed by applyTextStyle so that the main window shows
    // them at once. The other colour items pass no follow-up and only store the colour.
    RegisterMenuHandler("EditSetBackgroundColor", [this] {
        return pickColour(model_->prefsBackgroundColor, "Select the background color", applyTextStyle);
    });
    RegisterMenuHandler("EditSetTextColor", [this] {
        return pickColour(model_->prefsTextColor, "Select the text color", applyTextStyle);
    });
    RegisterMenuHandler("EditSetSelectionColor", [this] {
        return pickColour(model_->prefsSelectionColor, "Select the row selection color", {});
    });
    // Flips a setting on the main window if it exists; the item still counts as handled when it
    // does not.
    RegisterMenuHandler("EditAutoScrollMessagesWindows", [] {
        if (Window1* window = Window1::existing())
            window->ToggleAutoScrollMessages();
        return true;
    });
    RegisterMenuHandler("EditSetGraphBackgroundCOlor", [this] {
        return pickColour(model_->prefsGraphBackgroundColor, "Select the graph background color", {});
    });
    RegisterMenuHandler("EditSetGraphColor",
                        [this] { return pickColour(model_->prefsGraphColor, "Select the graph color", {}); });
    RegisterMenuHandler("EditSetHighlightColor", [this] {
        return pickColour(model_->prefsHighlightColor, "Select the highlight color", {});
    });
    RegisterMenuHandler("EditHighlightingWords", [] { return showListWindow<WindowHighlightingText>(); });
    RegisterMenuHandler("FileFrequencyListWindow", [] { return showListWindow<FrequenciesWindow>(); });
    RegisterMenuHandler("FileFlightsListWindow", [] { return showListWindow<FlightsWindow>(); });
    RegisterMenuHandler("EditUpdateMessagesWindows", [] {
        if (Window1* window = Window1::existing())
            window->ToggleUpdateMessages();
        return true;
    });
}

}  // namespace ridod
