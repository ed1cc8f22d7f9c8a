/*
 * Turns the version check into the offer the user sees. StartUpdateCheck makes a VersionCheck
 * parented to the application and routes its offer signal to ShowUpdateOffer and its finished
 * signal to its own deletion. It then sends the program's version, the last skipped-version
 * number, and the server address and product number from the model. ShowUpdateOffer builds a
 * self-deleting, application-modal box. Its Skip button stores the version's skip number in the
 * model, and that number goes out with later checks.
 */
#include "app/UpdateOffer.h"

#include "app/App.h"
#include "core/VersionCheck.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace ridod {

QString UpdateOfferText(const QString& versionWord)
{
    return QStringLiteral("A new version of this program, %1, is now available. Would you like your web "
                          "browser to open the download page so you can get a copy?")
        .arg(versionWord);
}

void StartUpdateCheck(App& app)
{
    auto* check = new VersionCheck(&app);
    QObject::connect(check, &VersionCheck::newVersionOffered, &app,
                     [&app](const QString& word) { ShowUpdateOffer(app, word); });
    QObject::connect(check, &VersionCheck::finished, check, &QObject::deleteLater);
    const VersionCheck::Versions versions{App::MajorVersion, App::MinorVersion, App::BugVersion,
                                          app.model().lastUpdateCheckVersion};
    check->CheckForLatestVersion({QUrl(app.model().updateServerAddress), app.model().updateProductNumber},
                                 versions);
}

QMessageBox* ShowUpdateOffer(App& app, const QString& versionWord)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), UpdateOfferText(versionWord));
    box->setObjectName(kUpdateOfferName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The word comes from the network: never read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box->addButton(kUpdateYesButton, QMessageBox::YesRole);
    // "Not Now" has no action, and Esc counts as pressing it.
    QPushButton* notNow = box->addButton(kUpdateNotNowButton, QMessageBox::RejectRole);
    QPushButton* skip = box->addButton(kUpdateSkipButton, QMessageBox::ActionRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(notNow);
    QObject::connect(box, &QMessageBox::buttonClicked, &app,
                     [&app, yes, skip, versionWord](QAbstractButton* b) {
                         if (b == yes)
                             QDesktopServices::openUrl(QUrl(App::kProductPageUrl));
                         else if (b == skip)
                             app.model().lastUpdateCheckVersion = VersionCheck::SkipNumber(versionWord);
                     });
    // open() returns at once, unlike exec(), so start-up is not held up while the offer waits.
    box->open();
    return box;
}

}  // namespace ridod
