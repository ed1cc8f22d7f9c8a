#include "ui/MainMenuBar.h"

#include "core/AppModel.h"
#include "ui/MenuCommandTarget.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QWindow>

namespace ridod {

namespace {

enum class ItemKind { Ordinary, Checkable, Separator, ApplicationMenu, Quit, Submenu };

struct ItemSpec {
    const char* name;
    const char* caption;   // empty for a separator: a style draws a separator's text beside its line
    const char* shortcut;  // the Command key of the original keyboard is Ctrl here
    ItemKind kind;
};

constexpr char kIndexProperty[] = "Index";
constexpr char kItemTextProperty[] = "ItemText";

constexpr ItemSpec kFileItems[] = {
    {"FileDecodeAudioFile", "Decode Audio File...", "Ctrl+O", ItemKind::Ordinary},
    {"UntitledSeparator1", "", "", ItemKind::Separator},
    {"FileStartLogging", "Start Logging...", "Ctrl+G", ItemKind::Ordinary},
    {"FileStartRollingLog", "Start Rolling Log", "", ItemKind::Ordinary},
    {"FileStopLogging", "Stop Logging", "Ctrl+S", ItemKind::Ordinary},
    {"UntitledSeparator2", "", "", ItemKind::Separator},
    {"FileFrequencyListWindow", "Frequency List Window", "", ItemKind::Ordinary},
    {"FilePlanesWindow", "Planes List Window", "", ItemKind::Ordinary},
    {"FileFlightsListWindow", "Flights List Window", "", ItemKind::Ordinary},
    {"FileMessagesWindow", "Messages List Window", "", ItemKind::Ordinary},
    {"FileMessagesPerMinuteWindow", "Messages Per Minute Window", "", ItemKind::Ordinary},
    {"UntitledSeparator3", "", "", ItemKind::Separator},
    {"FileClose", "Close", "Ctrl+W", ItemKind::Ordinary},
    {"FileQuit", "&Quit", "Ctrl+Q", ItemKind::Quit},
};

constexpr ItemSpec kEditItems[] = {
    {"EditSettings", "Settings...", "", ItemKind::ApplicationMenu},
    {"EditAboutVandrelRIDOD", "About Vandrel RIDOD...", "", ItemKind::ApplicationMenu},
    {"UntitledSeparator", "", "", ItemKind::Separator},
    {"EditUndo", "&Undo", "Ctrl+Z", ItemKind::Ordinary},
    {"EditSeparator1", "", "", ItemKind::Separator},
    {"EditCut", "Cu&t", "Ctrl+X", ItemKind::Ordinary},
    {"EditCopy", "&Copy", "Ctrl+C", ItemKind::Ordinary},
    {"EditPaste", "&Paste", "Ctrl+V", ItemKind::Ordinary},
    {"EditClear", "&Delete", "", ItemKind::Ordinary},
    {"EditSelectAll", "Select &All", "Ctrl+A", ItemKind::Ordinary},
    {"EditCopyDecodeText", "Copy Decode Text", "Ctrl+T", ItemKind::Ordinary},
    {"EditClearDecodes", "Clear Decode Text", "Ctrl+L", ItemKind::Ordinary},
    {"EditClearAllDecodes", "Clear All Decode Text", "", ItemKind::Ordinary},
    {"EditClearSummaries", "Clear All Summaries", "", ItemKind::Ordinary},
    {"EditSeparator2", "", "", ItemKind::Separator},
    {"EditUseSDRunoPlugin", "Use SDRuno Plugin", "", ItemKind::Checkable},
    {"EditUseLoopbackAddress", "Use Loopback Address", "", ItemKind::Checkable},
    {"UntitledSeparator0", "", "", ItemKind::Separator},
    {"EditSetTextColor", "Set Text Color...", "", ItemKind::Ordinary},
    {"EditSetBackgroundColor", "Set Background Color...", "", ItemKind::Ordinary},
    {"EditSetSelectionColor", "Set Selection Color...", "", ItemKind::Ordinary},
    {"EditSetTextFont", "Set Text Font", "", ItemKind::Submenu},
    {"EditSetTextSize", "Set Text Size", "", ItemKind::Submenu},
    {"EditAutoScrollMessagesWindows", "Auto Scroll Messages Windows", "Ctrl+R", ItemKind::Checkable},
    {"EditUpdateMessagesWindows", "Update Messages Windows", "", ItemKind::Checkable},
    {"EditSetGraphColor", "Set Graph Color...", "", ItemKind::Ordinary},
    {"EditSetGraphBackgroundCOlor", "Set Graph Background Color...", "", ItemKind::Ordinary},
    {"EditSetHighlightColor", "Set Highlight Color...", "", ItemKind::Ordinary},
    {"EditHighlightingWords", "Highlighting Words...", "", ItemKind::Ordinary},
};

QPointer<MainMenuBar>& theMenuBar()
{
    static QPointer<MainMenuBar> bar;
    return bar;
}

const QHash<QString, const char*>& editingSlots()
{
    static const QHash<QString, const char*> byName = {
        {"EditUndo", "undo"},           {"EditCut", "cut"}, {"EditCopy", "copy"}, {"EditPaste", "paste"},
        {"EditSelectAll", "selectAll"},
    };
    return byName;
}

// Quit and the text-editing items are the platform's: they are answered whatever window is in front.
bool IsPlatformItem(const QString& name)
{
    return name == "FileQuit" || name == "EditClear" || editingSlots().contains(name);
}

// The text-editing items act on the focused text control, as a platform's own would.
bool RunTextEditingItem(const QString& name)
{
    if (!editingSlots().contains(name) && name != "EditClear")
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (name == "EditClear") {
        if (auto* line = qobject_cast<QLineEdit*>(focus); line && !line->isReadOnly())
            line->del();
        else if (auto* text = qobject_cast<QTextEdit*>(focus); text && !text->isReadOnly())
            text->textCursor().removeSelectedText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus); plain && !plain->isReadOnly())
            plain->textCursor().removeSelectedText();
        return true;
    }
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
        qobject_cast<QPlainTextEdit*>(focus))
        QMetaObject::invokeMethod(focus, editingSlots().value(name));
    return true;
}

MainMenuBar::ApplicationHandler& applicationHandler()
{
    static MainMenuBar::ApplicationHandler handler;
    return handler;
}

MainMenuBar::ApplicationItems& applicationItems()
{
    static MainMenuBar::ApplicationItems handles;
    return handles;
}

}  // namespace

void MainMenuBar::InstallApplicationHandler(ApplicationHandler handler, ApplicationItems handles)
{
    applicationHandler() = std::move(handler);
    applicationItems() = std::move(handles);
}

QWidget* MainMenuBar::FrontWindow()
{
    MainMenuBar* bar = theMenuBar();
    if (!bar)
        return nullptr;
    QList<QPointer<QWidget>>& order = bar->activeOrder_;
    order.removeIf([](const QPointer<QWidget>& window) { return window.isNull(); });
    if (QWidget* active = QApplication::activeWindow(); active && bar->barWindows_.contains(active)) {
        order.removeOne(active);
        order.prepend(active);
    }
    // An open menu, a dialog or no active window at all: the window last in front still is, or,
    // once that one is closed, the one in front before it.
    for (const QPointer<QWidget>& window : order)
        if (window->isVisible())
            return window.data();
    return nullptr;
}

MainMenuBar& MainMenuBar::instance()
{
    if (!theMenuBar())
        theMenuBar() = new MainMenuBar(qApp);
    return *theMenuBar();
}

MainMenuBar::MainMenuBar(QObject* parent)
    : QObject(parent)
{
    BuildFileMenu();
    BuildEditMenu();
    BuildFrequenciesMenu();
    // Shortcuts fire without a menu being opened, so the enabled states follow the window in
    // front as it changes, not only as a menu opens.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainMenuBar::UpdateEnabledStates);
}

// The menus are top-level popups: they go with the application's windows, not with this object.
MainMenuBar::~MainMenuBar() = default;

QMenu* MainMenuBar::AddMenu(const QString& name, const QString& caption)
{
    // No parent: every window's bar shows this one menu.
    auto* menu = new QMenu(caption);
    menu->menuAction()->setObjectName(name);
    menu->setObjectName(name);
    menus_.append(menu);
    menusByName_.insert(name, menu);
    connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::UpdateEnabledStates);
    return menu;
}

void MainMenuBar::BindItem(QAction* action)
{
    routedItems_.append(action);
    connect(action, &QAction::triggered, this,
            [this, action](bool checked) { OnTriggered(action, checked); });
}

namespace {
void AddItems(QMenu* menu, const ItemSpec* begin, const ItemSpec* end,
              const std::function<QMenu*(const ItemSpec&)>& makeSubmenu,
              const std::function<void(QAction*)>& bind)
{
    for (const ItemSpec* spec = begin; spec != end; ++spec) {
        if (spec->kind == ItemKind::Submenu) {
            menu->addMenu(makeSubmenu(*spec));
            continue;
        }
        auto* action = new QAction(QString::fromUtf8(spec->caption), menu);
        action->setObjectName(spec->name);
        if (spec->kind == ItemKind::Separator) {
            action->setSeparator(true);
        } else {
            action->setShortcut(QKeySequence(QString::fromLatin1(spec->shortcut)));
            action->setCheckable(spec->kind == ItemKind::Checkable);
            if (spec->kind == ItemKind::Quit)
                action->setMenuRole(QAction::QuitRole);
            else if (spec->kind == ItemKind::ApplicationMenu)
                action->setMenuRole(QAction::ApplicationSpecificRole);
            else
                action->setMenuRole(QAction::NoRole);
            bind(action);
        }
        menu->addAction(action);
    }
}
}  // namespace

void MainMenuBar::BuildFileMenu()
{
    QMenu* menu = AddMenu("FileMenu", "&File");
    AddItems(menu, std::begin(kFileItems), std::end(kFileItems), {}, [this](QAction* a) { BindItem(a); });
}

void MainMenuBar::BuildEditMenu()
{
    QMenu* menu = AddMenu("EditMenu", "&Edit");
    AddItems(
        menu, std::begin(kEditItems), std::end(kEditItems),
        [this](const ItemSpec& spec) {
            auto* submenu = new QMenu(QString::fromUtf8(spec.caption));
            submenu->setObjectName(spec.name);
            submenu->menuAction()->setObjectName(spec.name);
            menusByName_.insert(spec.name, submenu);
            return submenu;
        },
        [this](QAction* a) { BindItem(a); });
}

void MainMenuBar::BuildFrequenciesMenu()
{
    QMenu* menu = AddMenu("FrequenciesMenu", "Frequencies");
    // A placeholder that gives the item array its name until the start-up fills the menu.
    QAction* placeholder = AppendItem(menu, kFrequencyItemName, 0, "Untitled");
    placeholder->setCheckable(false);
}

QMenuBar* MainMenuBar::CreateMenuBarFor(QWidget* window)
{
    auto* bar = new QMenuBar(window);
    barWindows_.removeIf([](const QPointer<QWidget>& shown) { return shown.isNull(); });
    barWindows_.append(window);
    window->installEventFilter(this);
    for (const QPointer<QMenu>& menu : menus_)
        if (menu)
            bar->addMenu(menu);
    return bar;
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // Nothing need be made active when a window closes (X11 without a window manager), so the
    // states are set for the window now in front right away, not when a menu opens or a window is
    // clicked. Queued: a window hides while it is being destroyed, and the windows and menus
    // around it may be halfway through their own destruction then.
    // Only the windows with the bar are watched.
    if (event->type() == QEvent::Hide && !QCoreApplication::closingDown())
        QMetaObject::invokeMethod(this, &MainMenuBar::UpdateEnabledStates, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

QList<QMenu*> MainMenuBar::menus() const
{
    QList<QMenu*> result;
    for (const QPointer<QMenu>& menu : menus_)
        if (menu)
            result.append(menu);
    return result;
}

QMenu* MainMenuBar::menu(const QString& name) const
{
    return menusByName_.value(name);
}

QAction* MainMenuBar::item(const QString& name) const
{
    if (QMenu* m = menu(name))
        return m->menuAction();
    for (const QPointer<QMenu>& m : menusByName_)
        if (m)
            if (auto* action = m->findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
                return action;
    return nullptr;
}

QAction* MainMenuBar::FrequencyItem(int index) const
{
    QMenu* frequencies = menu("FrequenciesMenu");
    if (!frequencies)
        return nullptr;
    for (QAction* action : frequencies->actions())
        if (action->objectName() == kFrequencyItemName && action->property(kIndexProperty).toInt() == index)
            return action;
    return nullptr;
}

QAction* MainMenuBar::AppendItem(QMenu* parent, const QString& itemName, int index, const QString& caption,
                                 std::function<void()> onChosen)
{
    // A single "&" would mark the next letter as the item's key and vanish from the shown text.
    auto* action = new QAction(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    action->setObjectName(itemName);
    action->setProperty(kIndexProperty, index);
    action->setProperty(kItemTextProperty, caption);
    action->setCheckable(true);
    action->setMenuRole(QAction::NoRole);
    if (onChosen) {
        connect(action, &QAction::triggered, this, [action, onChosen = std::move(onChosen)](bool checked) {
            // The chosen item's handler sets the check marks itself.
            const QSignalBlocker blocker(action);
            action->setChecked(!checked);
            onChosen();
        });
    } else {
        BindItem(action);
    }
    parent->addAction(action);
    return action;
}

QString MainMenuBar::ItemText(const QAction* item)
{
    if (!item)
        return {};
    const QVariant text = item->property(kItemTextProperty);
    return text.isValid() ? text.toString() : item->text();
}

void MainMenuBar::OnTriggered(QAction* action, bool checked)
{
    if (action->isCheckable()) {
        // The handlers flip and read their own check marks; undo the toggle Qt made on its own.
        const QSignalBlocker blocker(action);
        action->setChecked(!checked);
    }
    Dispatch(action->objectName(), action->property(kIndexProperty).toInt(), FrontWindow());
}

bool MainMenuBar::Dispatch(const QString& itemName, int index, QWidget* front)
{
    if (itemName == "FileQuit") {
        AppModel::instance().quitSequence().RequestQuit();
        return true;
    }
    if (RunTextEditingItem(itemName))
        return true;
    if (auto* target = dynamic_cast<MenuCommandTarget*>(front))
        if (target->HandleMenuCommand(itemName, index))
            return true;
    const ApplicationHandler& handler = applicationHandler();
    return handler && handler(itemName);
}

bool MainMenuBar::ItemActs(const QString& itemName, QWidget* front) const
{
    if (IsPlatformItem(itemName))
        return true;
    if (auto* target = dynamic_cast<MenuCommandTarget*>(front); target && target->HandlesMenuItem(itemName))
        return true;
    const ApplicationItems& handles = applicationItems();
    return handles && handles(itemName);
}

void MainMenuBar::UpdateEnabledStates()
{
    QWidget* front = FrontWindow();
    // With none of the program's windows in front no shortcut reaches the bar and no menu opens;
    // the states are set again when one comes to the front.
    if (!front)
        return;
    routedItems_.removeIf([](const QPointer<QAction>& action) { return action.isNull(); });
    for (const QPointer<QAction>& action : routedItems_)
        action->setEnabled(ItemActs(action->objectName(), front));
    // The window then sets the items it enables by rules of its own (the main window's logging items).
    if (auto* target = dynamic_cast<MenuCommandTarget*>(front))
        target->Event_EnableMenuItems();
}

}  // namespace ridod
