// Every user setting of the program, plus the few run-time members that sit beside them on the
// model. AppModel inherits this struct, so the windows read and write
// AppModel::instance().prefsTextSize and friends directly; the preferences file code reads and writes it
// whole.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Upper bound of the per-decoder and per-window-slot arrays: 101 entries, 0 to 100.

namespace ridod {

inline constexpr int kSettingsArrayUpperBound = 100;
inline constexpr int kSettingsArraySize = kSettingsArrayUpperBound + 1;

template <typename T>
using SettingsArray = std::array<T, kSettingsArraySize>;

struct AppSettings {
    SettingsArray<QString> defaultSoundInputDevice{};
    bool prefsHideTooltips = false;
    bool prefsInvertScrollWheelPolarity = false;
    SettingsArray<int64_t> prefsGraphing{};
    SettingsArray<int64_t> prefsSuppressBad{};
    int64_t utcOffset = 0;  // not saved
    SettingsArray<int64_t> prefsSoundChannel{};
    SettingsArray<QString> prefsFrequency{};
    SettingsArray<int64_t> prefsInputGain{};
    bool prefsUnoPlugin = false;
    int64_t prefSdrDxUdpRxPort = 0;
    int64_t prefSdrDxUdpTxPort = 0;
    int64_t prefsTextSize = 0;
    QColor prefsTextColor{0, 0, 0};
    QColor prefsBackgroundColor{0, 0, 0};
    int64_t prefsAutoScroll = 0;
    QString prefsTextFont;
    int64_t prefsUseLoopback = 0;
    int64_t lastUpdateCheckVersion = 0;
    bool noUpdateCheck = false;
    // The update server and the product number it knows; not saved (RIDOD_UPDATE_URL and
    // RIDOD_UPDATE_PRODUCT change them).
    QString updateServerAddress;
    int64_t updateProductNumber = 0;
    int64_t prefsNumDecoders = 0;
    SettingsArray<int64_t> windowSavedXPos{};
    SettingsArray<int64_t> windowSavedYPos{};
    SettingsArray<int64_t> windowSavedWidth{};
    SettingsArray<int64_t> windowSavedHeight{};
    QColor prefsSelectionColor{0, 0, 0};
    bool prefsAutoScrollMessagesWindows = false;
    int64_t prefsLastDecoderTab = 0;
    bool prefsOpenPlanesWindow = false;
    bool prefsOpenMessageListWindow = false;
    QColor prefsGraphBackgroundColor{0, 0, 0};
    QColor prefsGraphColor{0, 0, 0};
    QColor prefsHighlightColor{0, 0, 0};
    QStringList prefsHighlightWords;
    bool prefsHighlightText = false;
    bool prefsAlertText = false;
    int64_t prefsRollingLogHours = 0;
    QString prefsRollingLogDirectory;
    bool prefsOpenFlightsWindow = false;
    bool prefsOpenFrequencyListWindow = false;
    bool prefsOpenMessagePerMinuteWindow = false;
    bool prefsUpdateMessagesWindows = false;
    QStringList msgTypesToIgnore;
    bool prefsStartRollingLogOnLaunch = false;
};

}  // namespace ridod
