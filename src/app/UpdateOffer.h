// The update check as the user meets it: started once at start-up, silent unless the maker's
// server names a newer version, which is then offered in a dialog ("Yes", "Not Now",
// "Skip This Version"). The network side is core/VersionCheck.
#pragma once

#include <QString>

class QMessageBox;

namespace ridod {

class App;

inline constexpr char kUpdateOfferName[] = "UpdateOffer";
inline constexpr char kUpdateYesButton[] = "Yes";
inline constexpr char kUpdateNotNowButton[] = "Not Now";
inline constexpr char kUpdateSkipButton[] = "Skip This Version";

// The offer's message for a version word; the word is shown as plain text.
QString UpdateOfferText(const QString& versionWord);

// Sends the question and returns at once; the check object lives until its reply is handled.
void StartUpdateCheck(App& app);

// The offer for that version, shown without blocking; its buttons act when pressed.
QMessageBox* ShowUpdateOffer(App& app, const QString& versionWord);

}  // namespace ridod
