// The settings window's layout: a fixed 600 x 400 content area under the shared menu bar, each
// control at its own place.
#include "settings/WindowPreferences.h"

#include "ui/MainMenuBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace ridod {

namespace {
constexpr char kTitle[] = "Settings";
// Shown only between Layout and Event_Open, which replaces it with the stored folder.
constexpr char kFolderLabelAtCreation[] = "-";

// Gives the control to the content widget at absolute geometry and returns it with its own type,
// so the caller can keep it in its field.
template <typename Control>
Control* Place(QWidget* content, Control* control, int left, int top, int width, int height)
{
    control->setParent(content);
    control->setGeometry(left, top, width, height);
    return control;
}
}  // namespace

void WindowPreferences::Layout()
{
    // Each window gets its own menu bar from the shared MainMenuBar.
    setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));
    setWindowTitle(kTitle);
    // CustomizeWindowHint drops the default buttons, so only the title and the close button
    // remain.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* content = new QWidget(this);
    content->setFixedSize(kWidth, kHeight);
    setCentralWidget(content);

    // Created in focus order.
    checkBoxUnoPlugin_ = Place(content, new QCheckBox("Use SDRuno Plugin"), 20, 52, 175, 20);
    // The label sits left of the combo box it names, which is created after it.
    Place(content, new QLabel("Number of decoders:"), 20, 20, 140, 20);
    popupMenuNumDecoders_ = Place(content, new QComboBox, 172, 19, 80, 20);
    Place(content, new QLabel("Quit/Restart for change to take effect"), 264, 20, 283, 20);
    pushButtonSetRollingLogsDirectory_ =
        Place(content, new QPushButton("Set Rolling Logs Directory"), 20, 84, 190, 20);
    labelRollingLogsDirectory_ = Place(content, new QLabel(kFolderLabelAtCreation), 222, 84, 358, 20);
    Place(content, new QLabel("Roll log every:"), 20, 116, 100, 20);
    textFieldRollHours_ = Place(content, new QLineEdit, 132, 116, 80, 22);
    Place(content, new QLabel("Hours"), 222, 117, 100, 20);
    pushButton1_ = Place(content, new QPushButton("Open Application Data Directory"), 20, 150, 225, 20);
    checkBoxStartRollingLaunch_ =
        Place(content, new QCheckBox("Start rolling log on launch"), 303, 116, 190, 20);

    // Plain text so a folder path or label holding markup characters is shown as written.
    for (QLabel* label : content->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // The window is the 600 x 400 content plus the menu bar's height, so the content keeps its
    // full size.
    setFixedSize(kWidth, kHeight + menuBar()->sizeHint().height());

    // Only the two buttons act at once; the boxes and the hours field are read when StoreValues
    // runs.
    connect(pushButtonSetRollingLogsDirectory_, &QPushButton::clicked, this,
            &WindowPreferences::PushButtonSetRollingLogsDirectory_Action);
    connect(pushButton1_, &QPushButton::clicked, this, &WindowPreferences::PushButton1_Action);
}

}  // namespace ridod
