// What the picture tools share: the program started on first-start settings that the tool adjusts
// (without the update check), on the given decoder library. Null, with the reason on stderr, when
// it cannot start. The caller has pointed the home folder somewhere private.
#pragma once

#include "app/App.h"
#include "core/PreferencesFile.h"
#include "decoderlib/DecoderLibrary.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

inline std::unique_ptr<ridod::App> OpenForPicture(int& argc, char** argv, const QString& library,
                                                  const std::function<void(ridod::AppSettings&)>& edit)
{
    ridod::AppSettings settings;
    ridod::PreferencesFile::applyDefaults(settings);
    settings.noUpdateCheck = true;
    edit(settings);
    if (!ridod::PreferencesFile::write(ridod::PreferencesFile::defaultPath(), settings)) {
        std::fprintf(stderr, "screenshot: the preferences cannot be written\n");
        return nullptr;
    }
    auto app = std::make_unique<ridod::App>(argc, argv);
    try {
        ridod::DecoderLibrary::instance().load(library);
        app->Event_Open();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screenshot: %s\n", error.what());
        return nullptr;
    }
    return app;
}
