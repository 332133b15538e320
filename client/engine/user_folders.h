#pragma once
// The user's base folders for configuration, data and state: the XDG
// variable when it holds an absolute path, else its default under $HOME.

#include <string>

namespace korvo::engine {

enum class UserFolder { Config, Data, State };

// $XDG_CONFIG_HOME, $XDG_DATA_HOME or $XDG_STATE_HOME when absolute (a
// relative value is to be ignored), else ~/.config, ~/.local/share or
// ~/.local/state; "" when neither gives a folder.
std::string userFolder(UserFolder which);

// userFolder(which) + "/" + name, or "" when there is no base folder.
std::string userFile(UserFolder which, const std::string& name);

}  // namespace korvo::engine
