// The application on the real decoder library, with silent sound devices of its own so that the
// start-up lists devices without probing the machine's.
#pragma once

#include "core/PreferencesFile.h"
#include "decoderlib/DecoderLibrary.h"
#include "mainwindow/Window1.h"
#include "support/AppFixture.h"
#include "support/TestRecording.h"

#include <functional>

class RealLibraryApp : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(UseQuietSoundDevices(homePath()));
        ridod::DecoderLibrary::instance().load(QStringLiteral(RIDOD_BUILD_DIR "/lib/libplixlibtest.so"));
    }

    // Starts the program on first-start settings that `edit` adjusts.
    ridod::Window1& startWith(const std::function<void(ridod::AppSettings&)>& edit)
    {
        ridod::AppSettings settings;
        ridod::PreferencesFile::applyDefaults(settings);
        edit(settings);
        EXPECT_TRUE(ridod::PreferencesFile::write(ridod::PreferencesFile::defaultPath(), settings));
        startApp();
        return *ridod::Window1::existing();
    }
};
