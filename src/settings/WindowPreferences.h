// The settings window: SDR plug-in use, the number of decoders, the rolling-log folder, period
// and start at launch, and a button that shows the application-data folder. At most one exists;
// "Settings..." shows it through WindowPreferences::instance(). It copies its values back when
// it closes; at quit its own step of the quit sequence stores them without touching the SDR link.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ridod {

class WindowPreferences : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;

    // The open settings window, or a new one (with its start-up) when none is open.
    static WindowPreferences* instance();
    static WindowPreferences* existing();

    QCheckBox* CheckBoxUnoPlugin() const { return checkBoxUnoPlugin_; }
    QComboBox* PopupMenuNumDecoders() const { return popupMenuNumDecoders_; }
    QPushButton* PushButtonSetRollingLogsDirectory() const { return pushButtonSetRollingLogsDirectory_; }
    QLabel* LabelRollingLogsDirectory() const { return labelRollingLogsDirectory_; }
    QLineEdit* TextFieldRollHours() const { return textFieldRollHours_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QCheckBox* CheckBoxStartRollingLaunch() const { return checkBoxStartRollingLaunch_; }

    // Control events.
    void PushButtonSetRollingLogsDirectory_Action();
    void PushButton1_Action();

    // The folder dialog; tests put a chooser of their own in its place. An empty answer is a cancel.
    void SetFolderChooser(std::function<QString()> chooser) { chooseFolder_ = std::move(chooser); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowPreferences();
    void Layout();
    void PopupMenuNumDecoders_Open();
    void Event_Open();
    // Copies the four values the window keeps until it closes into the settings.
    void StoreValues();
    // The window's quit step: its values stored, and its later close makes no SDR call.
    void StoreValuesAtQuit();
    // Plug-in mode as the box says: the menu item follows, and the SDR link is set up or closed.
    void ApplyPluginMode(bool wasOn);

    QCheckBox* checkBoxUnoPlugin_ = nullptr;
    QComboBox* popupMenuNumDecoders_ = nullptr;
    QPushButton* pushButtonSetRollingLogsDirectory_ = nullptr;
    QLabel* labelRollingLogsDirectory_ = nullptr;
    QLineEdit* textFieldRollHours_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
    QCheckBox* checkBoxStartRollingLaunch_ = nullptr;
    std::function<QString()> chooseFolder_;
    bool storedAtQuit_ = false;
};

}  // namespace ridod
