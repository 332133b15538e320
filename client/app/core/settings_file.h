#pragma once
// The settings file of the player: read once at start-up, written when
// Options or a level screen is confirmed. Neither ever stops the client; a
// problem is one line on standard error.

#include <string>

#include "client/app/core/settings.h"

namespace korvo::app {

// $XDG_CONFIG_HOME/korvo/korvo.conf, or ~/.config/korvo/korvo.conf when the
// variable is unset or not an absolute path; empty when neither it nor
// $HOME is known.
std::string settingsPath();

// The settings of the file at `path`: the defaults for whatever a missing,
// unreadable or malformed file could not give.
Settings loadSettings(const std::string& path);

// Writes the file whole (a temporary file renamed over the old one), making
// its folder first; false when it could not (said on standard error the
// first time in a run).
bool saveSettings(const std::string& path, const Settings& settings);

}  // namespace korvo::app
