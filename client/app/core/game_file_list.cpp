/*
 * Turns keystrokes into a folder path and that path into a sorted, paged list of game files. Keys
 * only edit the typed text; the folder is read when Enter reaches list(), so until then the rows
 * still show the previous listing. Each change to the text, list or page ends in makeLabels(),
 * which keeps the stored labels in step with the state.
 */
#include "client/app/core/game_file_list.h"

#include <algorithm>
#include <cctype>

#include "client/app/core/opponent.h"
#include "client/render/glyph_map.h"
#include "wire/utf8.h"

namespace korvo::app {

namespace {

constexpr std::string_view kGameFileEnd = ".sgf";
constexpr std::string_view kCut = "...";

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The number of signs of UTF-8 `text` (stray continuation bytes count as
// signs of their own, as the label reads them).
size_t signCount(std::string_view text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); ++n) render::decodeUtf8(text, pos);
  return n;
}

}  // namespace

void orderNewestFirst(std::vector<GameFile>& files) {
  // std::sort is not stable, so the name decides between equal times and keeps the order the same
  // on each listing.
  std::sort(files.begin(), files.end(), [](const GameFile& a, const GameFile& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.name < b.name;
  });
}

bool isGameFileName(std::string_view name) {
  // A bare ".sgf" is refused too, and the check keeps the subtraction below from wrapping around.
  if (name.size() <= kGameFileEnd.size()) return false;
  const std::string_view end = name.substr(name.size() - kGameFileEnd.size());
  return std::equal(end.begin(), end.end(), kGameFileEnd.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string withHomeFolder(std::string_view typed, std::string_view home) {
  if (home.empty() || typed.empty() || typed[0] != '~') return std::string(typed);
  if (typed.size() > 1 && typed[1] != '/') return std::string(typed);  // another user's: left as typed
  return std::string(home) + std::string(typed.substr(1));
}

Label headLabel(std::string_view text, size_t cells) {
  if (signCount(text) <= cells) return labelAsWritten(text);
  if (cells <= kCut.size()) return labelAsWritten(kCut.substr(0, cells));
  size_t end = 0;
  // With 30 cells and a 40-sign name, 27 signs are kept and "..." fills the other 3.
  for (size_t kept = 0; kept + kCut.size() < cells && end < text.size(); ++kept)
    render::decodeUtf8(text, end);
  return labelAsWritten(std::string(text.substr(0, end)) + std::string(kCut));
}

Label tailLabel(std::string_view text, size_t cells) {
  if (signCount(text) <= cells) return labelAsWritten(text);
  if (cells <= kCut.size()) return labelAsWritten(kCut.substr(0, cells));
  // Drop signs from the front until the rest and "..." fit.
  size_t start = 0;
  size_t left = signCount(text);
  // With 36 cells and 40 signs, 7 are dropped: 33 left plus "..." make 36.
  while (left + kCut.size() > cells && start < text.size()) {
    ++start;
    while (start < text.size() && isContinuation(text[start])) ++start;
    --left;
  }
  return labelAsWritten(std::string(kCut) + std::string(text.substr(start)));
}

void FileChoice::list(std::string_view home) {
  files.clear();
  page = 0;
  readable = readGameFiles(withHomeFolder(typed, home), files);
  orderNewestFirst(files);
  // Cut only after sorting, so the files dropped are the oldest.
  if (files.size() > kMostListedFiles) files.resize(kMostListedFiles);
  makeLabels();
}

void FileChoice::nextPage() {
  if (hasNextPage()) ++page;
  makeLabels();
}

void FileChoice::previousPage() {
  if (hasPreviousPage()) --page;
  makeLabels();
}

const GameFile* FileChoice::fileOnRow(size_t row) const {
  // Without the check on row below, a row of 6 on page 0 would give the first file of page 1.
  const size_t i = page * kFilesPerPage + row;
  return row < kFilesPerPage && i < files.size() ? &files[i] : nullptr;
}

void FileChoice::type(std::string_view sign) {
  typed += sign;
  makeLabels();
}

void FileChoice::eraseSign() {
  while (!typed.empty() && isContinuation(typed.back())) typed.pop_back();
  // The continuation bytes are gone by now; this takes the lead byte, or a plain ASCII sign.
  if (!typed.empty()) typed.pop_back();
  makeLabels();
}

void FileChoice::typeKey(unsigned char key, std::string_view home) {
  constexpr unsigned char kBackspace = 8;
  constexpr unsigned char kEnter = 13;
  constexpr unsigned char kDelete = 127;
  if (key == kBackspace || key == kDelete) {
    eraseSign();
  } else if (key == kEnter) {
    list(home);
  } else if (key >= 0x20 && !(key >= 0x80 && key < 0xA0)) {
    std::string sign;
    // A Latin-1 byte equals its code point, so 0xE9 is appended as the two bytes C3 A9.
    wire::appendUtf8(sign, key);
    type(sign);
  }
}

void FileChoice::makeLabels() {
  names.clear();
  // The null from fileOnRow ends the loop, after a full page or the last file.
  for (size_t row = 0; const GameFile* f = fileOnRow(row); ++row)
    names.push_back(headLabel(f->name, kFileNameCells));
  folderRow = tailLabel(typed, kFolderCells);
}

}  // namespace korvo::app
