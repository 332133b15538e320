/*
 * Splits a line into words in one pass from left to right, with i at the next unread character.
 * Quoted and escaped pieces are added to the same word, so touching pieces join: a"b c"'d' becomes
 * the single word ab cd. On failure the words are emptied and error is set, so an ok() result has
 * at least one word.
 */
#include "client/engine/command_line.h"

#include <algorithm>

namespace korvo::engine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr unsigned char kDelete = 0x7F;
bool isControl(char c) {
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
  // count as control signs.
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == kDelete;
}

}  // namespace

CommandLine splitCommandLine(std::string_view line) {
  CommandLine result;
  // Quoted or not, a control sign (NUL above all) never reaches a word.
  if (std::any_of(line.begin(), line.end(), isControl)) {
    result.words.clear();
    result.error = "carácter de controlo no comando";
    return result;
  }
  std::string word;
  bool inWord = false;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (isBlank(c)) {
      if (inWord) result.words.push_back(std::move(word));
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    // Kept apart from the word's text so that '' yields an empty argument.
    inWord = true;
    if (c == '\'') {
      const size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) {
        result.words.clear();
        result.error = "aspas simples por fechar";
        return result;
      }
      word.append(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (c == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) {
          result.words.clear();
          result.error = "aspas por fechar";
          return result;
        }
        if (line[i] == '"') break;
        // A backslash before another character stays: "a\n" keeps both the backslash and the n.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word.push_back(line[i++]);
      }
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= line.size()) {
        result.words.clear();
        result.error = "barra invertida no fim";
        return result;
      }
      word.push_back(line[i + 1]);
      i += 2;
    } else {
      word.push_back(c);
      ++i;
    }
  }
  if (inWord) result.words.push_back(std::move(word));
  if (result.words.empty()) result.error = "comando vazio";
  return result;
}

}  // namespace korvo::engine
