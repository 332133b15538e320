#pragma once
// The Open screen's list: the game files of a folder (the kept games, or a
// folder the player types), newest first, a page at a time, with the labels
// the menu shows for them. GL-free.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/core/labels.h"

namespace korvo::app {

struct GameFile {
  std::string path;
  std::string name;      // the last part of the path
  int64_t modified = 0;  // seconds since the epoch
};

// A folder holds at most this many files that are listed: the newest.
constexpr size_t kMostListedFiles = 1000;
constexpr size_t kFilesPerPage = 6;
// The cells a file name or the folder row takes at most.
constexpr size_t kFileNameCells = 30;
constexpr size_t kFolderCells = 36;

// Newest first; files of the same time by name.
void orderNewestFirst(std::vector<GameFile>& files);
// Whether a name reads as a game file (".sgf", in any case).
bool isGameFileName(std::string_view name);
// "~" or "~/..." with the home folder; other paths as typed.
std::string withHomeFolder(std::string_view typed, std::string_view home);

// The regular game files of `folder` (platform_folder_list.cpp); false
// when the folder cannot be read.
bool readGameFiles(const std::string& folder, std::vector<GameFile>& files);

// The Open screen's state: the folder typed, what it holds, the page shown.
struct FileChoice {
  std::string typed;  // UTF-8, as shown on the folder row
  std::vector<GameFile> files;
  bool readable = true;
  size_t page = 0;
  // The labels of the page's files and of the folder row, made when the
  // list or the typed text changes.
  std::vector<Label> names;
  Label folderRow;

  // Lists the folder typed (with the home folder for "~"), newest first.
  void list(std::string_view home);
  void nextPage();
  void previousPage();
  bool hasPreviousPage() const { return page > 0; }
  bool hasNextPage() const { return (page + 1) * kFilesPerPage < files.size(); }
  // The file of row `row` of the page shown, or null.
  const GameFile* fileOnRow(size_t row) const;
  // Typing on the folder row: a sign added (UTF-8), the last sign taken off.
  void type(std::string_view sign);
  void eraseSign();
  // A key typed on the Open screen (GLUT's Latin-1 byte): a sign added,
  // Backspace or Delete takes the last off, Enter lists the folder.
  void typeKey(unsigned char key, std::string_view home);

 private:
  void makeLabels();
};

// The start of `text` that fits `cells` signs, "..." after it when cut,
// and the end that fits, "..." before it; neither splits a sign.
Label headLabel(std::string_view text, size_t cells);
Label tailLabel(std::string_view text, size_t cells);

}  // namespace korvo::app
