/*
 * Resolves a base folder from the environment on each call, first the XDG variable, then HOME;
 * userFile builds on userFolder and passes its empty result on.
 */
#include "client/engine/user_folders.h"

#include <cstdlib>

namespace korvo::engine {

namespace {

struct FolderRule {
  const char* variable;
  const char* underHome;
};

FolderRule ruleOf(UserFolder which) {
  switch (which) {
    case UserFolder::Config: return {"XDG_CONFIG_HOME", ".config"};
    case UserFolder::Data: return {"XDG_DATA_HOME", ".local/share"};
    case UserFolder::State: return {"XDG_STATE_HOME", ".local/state"};
  }
  return {"XDG_CONFIG_HOME", ".config"};
}

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string userFolder(UserFolder which) {
  const FolderRule rule = ruleOf(which);
  // An unset, empty or relative value fails isAbsolute and falls through to HOME.
  if (const char* base = std::getenv(rule.variable); isAbsolute(base)) return base;
  if (const char* home = std::getenv("HOME"); isAbsolute(home))
    return std::string(home) + "/" + rule.underHome;
  return {};
}

std::string userFile(UserFolder which, const std::string& name) {
  const std::string base = userFolder(which);
  // Without this test, a missing base would turn "name" into "/name", a path at the filesystem
  // root.
  return base.empty() ? std::string() : base + "/" + name;
}

}  // namespace korvo::engine
