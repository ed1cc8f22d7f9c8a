// A warning from the settings windows that does not hold up the window behind it: shown without
// blocking, gone when dismissed.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace ridod::settings {

inline constexpr char kSettingsNoticeName[] = "SettingsNotice";

QMessageBox* ShowSettingsNotice(QWidget* parent, const QString& text);

}  // namespace ridod::settings
