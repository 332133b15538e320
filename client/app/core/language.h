#pragma once
// The language of the client's labels and message boxes: English when the
// locale asks for it, Portuguese otherwise. Chosen once at start-up, before
// anything is drawn or shown, and read on the window thread.

#include <cstdint>

namespace korvo::app {

enum class Language : uint8_t { Portuguese, English };

// The language the locale variables ask for: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides, and only a value
// starting with "en" means English (C, POSIX and none give Portuguese).
// Null pointers stand for unset variables.
Language languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// languageFromLocale over this process's environment.
Language localeLanguage();

// The client's language; Portuguese until set.
Language language();
void setLanguage(Language chosen);

}  // namespace korvo::app
