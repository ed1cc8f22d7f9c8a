/*
 * Holds helpers that any window can call, most of them reading the application model singleton.
 * Saved-frame placement either seeds an empty slot from the window or applies a placement computed
 * from the saved frame and the current screen geometries, one field at a time. Showing a file asks
 * the desktop file manager over the D-Bus session bus. When there is no bus, or the asynchronous
 * call fails, it opens the containing folder instead. Problem boxes depend on the platform name,
 * so headless runs never block on a modal dialog.
 */
#include "ui/WindowServices.h"

#include "core/AppModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>
#include <QUrl>
#include <QWidget>

namespace ridod {

namespace {
// Tooltips sit just below the pointer.
constexpr int kToolTipOffsetY = 20;
}  // namespace

void MyShowToolTip(const QString& text)
{
    if (AppModel::instance().prefsHideTooltips)
        return;
    QToolTip::showText(QCursor::pos() + QPoint(0, kToolTipOffsetY), text);
}

void ScrollTextAreaToEnd(QTextEdit* area)
{
    if (!area)
        return;
    QScrollBar* bar = area->verticalScrollBar();
    // Setting the bar to its maximum brings the last line into view.
    bar->setValue(bar->maximum());
}

void SetWindowPositionFromSaved(QWidget* window, WindowFrameSlot slot)
{
    if (!window)
        return;
    AppModel& model = AppModel::instance();
    const WindowFrame saved = SavedWindowFrame(model, slot);
    if (!HasSavedFrame(saved)) {
        // The window stays where it is; only the slot is filled.
        StoreWindowFrame(model, slot, {window->x(), window->y(), window->width(), window->height()});
        return;
    }
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    // Each field is optional, and only the fields that are set change the window. For example, a
    // placement with only x set moves the window sideways and keeps its y, width and height.
    const WindowPlacement placement = PlaceSavedFrame(saved, screens);
    if (placement.x)
        window->move(*placement.x, window->y());
    if (placement.y)
        window->move(window->x(), *placement.y);
    if (placement.width)
        window->resize(*placement.width, window->height());
    if (placement.height)
        window->resize(window->width(), *placement.height);
}

void mShowFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    // ShowItems takes a list of file URIs and a startup id, which is left empty here.
    call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
    // The folder is worked out now so the fallback and the reply handler can capture it by value.
    const QString folder = QFileInfo(absolute).absolutePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    // The watcher is parented to the application so it outlives this function. The handler frees
    // it with deleteLater once the reply arrives.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, folder] {
        if (watcher->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        watcher->deleteLater();
    });
}

bool CanShowBoxes()
{
    const QString platform = QGuiApplication::platformName();
    // Any other platform name, a desktop one for instance, allows boxes.
    return platform != u"offscreen" && platform != u"minimal";
}

void ShowProblemBox(const QString& text)
{
    // On a headless platform the text is dropped here without a box.
    if (CanShowBoxes())
        QMessageBox::warning(QApplication::activeWindow(), AppModel::kProductName, text);
}

}  // namespace ridod
