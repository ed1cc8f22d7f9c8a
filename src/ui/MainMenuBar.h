// The one menu bar of the program: a single set of menus and items that every window shows in
// a QMenuBar of its own, so check marks and enabled states are shared. A chosen item goes by
// name to the front window (MenuCommandTarget), then to the application's handler, which the
// application object installs. An item that neither answers is shown disabled while that window
// is in front, so its shortcut does nothing.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ridod {

class MainMenuBar : public QObject {
    Q_OBJECT
public:
    // The name shared by the items of the Frequencies menu; each carries its own index.
    static constexpr char kFrequencyItemName[] = "FrequencyItem";

    // The shared instance, built on first use; it lives as long as the application object.
    static MainMenuBar& instance();

    // Answers an item no window in front took; true when handled. Empty: no application handler.
    using ApplicationHandler = std::function<bool(const QString& itemName)>;
    // True for the item names the application answers. Empty: none.
    using ApplicationItems = std::function<bool(const QString& itemName)>;
    static void InstallApplicationHandler(ApplicationHandler handler, ApplicationItems handles);

    // The window in front, whose items the bar offers, shows enabled and routes to: the active
    // window when it shows the bar. While a dialog, a message box or nothing is active (the window
    // under a box or a window that closed is not always made active again), the window with the
    // bar that was active most recently and is still shown; else nullptr.
    static QWidget* FrontWindow();

    // A new menu bar for one window, showing the shared menus; the window owns the bar.
    QMenuBar* CreateMenuBarFor(QWidget* window);

    // The item of that name (for a menu or submenu its menu action), or nullptr.
    QAction* item(const QString& name) const;
    // The menu or submenu of that name, or nullptr.
    QMenu* menu(const QString& name) const;
    // The item array FrequencyItem: the entry with that index, or nullptr.
    QAction* FrequencyItem(int index) const;
    // The three menus on the bar, in order.
    QList<QMenu*> menus() const;

    // Run-time children: an item named itemName with the given index appended to a menu. The
    // item is checkable; choosing it runs onChosen (not the name-based routing) when given. The
    // caption is shown as written: an "&" in it is no keyboard mark.
    QAction* AppendItem(QMenu* parent, const QString& itemName, int index, const QString& caption,
                        std::function<void()> onChosen = {});
    // The text a run-time item stands for (its caption as given to AppendItem), which its
    // handler matches or sends; the action's own text has each "&" doubled for showing.
    static QString ItemText(const QAction* item);

    // Routes an item as if chosen with `front` as the window in front.
    bool Dispatch(const QString& itemName, int index, QWidget* front);

    ~MainMenuBar() override;

protected:
    // A window with the bar that hides (closed) hands the front to the one active before it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MainMenuBar(QObject* parent);
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildFrequenciesMenu();
    QMenu* AddMenu(const QString& name, const QString& caption);
    void BindItem(QAction* action);
    void OnTriggered(QAction* action, bool checked);
    void UpdateEnabledStates();
    bool ItemActs(const QString& itemName, QWidget* front) const;

    QList<QPointer<QMenu>> menus_;
    // The windows that show the bar, and those of them that have been active, the most recently
    // active first.
    QList<QPointer<QWidget>> barWindows_;
    QList<QPointer<QWidget>> activeOrder_;
    // The items chosen through the name routing, whose enabled state follows the window in front.
    QList<QPointer<QAction>> routedItems_;
    QHash<QString, QPointer<QMenu>> menusByName_;
};

}  // namespace ridod
