#include "settings/SettingsNotice.h"

#include <QApplication>
#include <QMessageBox>

namespace ridod::settings {

QMessageBox* ShowSettingsNotice(QWidget* parent, const QString& text)
{
    auto* box =
        new QMessageBox(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box->setObjectName(kSettingsNoticeName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Paths and error texts come from outside: plain text only.
    box->setTextFormat(Qt::PlainText);
    box->open();
    return box;
}

}  // namespace ridod::settings
