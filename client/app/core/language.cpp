/*
 * Holds the process-wide language that label texts read through language(). localeLanguage only
 * computes a choice; it takes effect once passed to setLanguage.
 */
#include "client/app/core/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace korvo::app {

namespace {

Language g_language = Language::Portuguese;

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

Language languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    // The first non-empty value ends the search even when it is not English: "pt_PT" before
    // "en_GB" gives Portuguese.
    if (isSet(value)) return std::strncmp(value, "en", 2) == 0 ? Language::English : Language::Portuguese;
  }
  return Language::Portuguese;
}

Language localeLanguage() {
  return languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Language language() { return g_language; }

void setLanguage(Language chosen) { g_language = chosen; }

}  // namespace korvo::app
