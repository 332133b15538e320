/*
 * Maps backslash-separated asset names to native paths under one root shared by the whole process,
 * and reads files into memory. The root must be set before lookups, because assetFile and
 * resolveInFolder read it at each call. Names get native separators first, then the root is joined
 * on, and resolveInFolder searches the disk to forgive differences in letter case.
 */
#include "client/render/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace korvo::render {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  // Comparing sizes first keeps std::equal from running past b. The unsigned char parameters keep
  // bytes above 127 from reaching std::tolower as negative values, which is undefined.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

constexpr const char* kAssetFolder = "modelos";

std::string g_assetRoot;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string nativePath(const std::string& assetPath) {
  std::string out = assetPath;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

void setAssetRoot(const std::string& folder) { g_assetRoot = folder; }

std::string assetFile(const std::string& assetPath) {
  const std::string native = nativePath(assetPath);
  return g_assetRoot.empty() ? native : (std::filesystem::path(g_assetRoot) / native).string();
}

std::string firstFolderWithAssets(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    const std::filesystem::path base =
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(base / kAssetFolder, ec)) continue;
    if (folder.empty()) return {};
    // Normalising can leave a trailing slash: "game/bin/.." becomes "game/" and then "game". The
    // size test keeps a bare "/" whole.
    std::string tidy = base.lexically_normal().string();
    if (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
    return tidy;
  }
  return {};
}

std::string assetFolder(const std::string& assetPath) {
  const auto cut = assetPath.rfind('\\');
  return cut == std::string::npos ? std::string() : assetPath.substr(0, cut);
}

std::string resolveInFolder(const std::string& folder, const std::string& fileName) {
  const std::string nativeName = nativePath(fileName);
  const std::filesystem::path dir = folder.empty()
                                        ? std::filesystem::path(g_assetRoot.empty() ? "." : g_assetRoot)
                                        : std::filesystem::path(assetFile(folder));
  const std::filesystem::path exact =
      folder.empty() ? std::filesystem::path(assetFile(fileName)) : dir / nativeName;
  std::error_code ec;
  // A name with its own subfolder is returned as it stands, since the scan below compares single
  // file names of dir.
  if (std::filesystem::exists(exact, ec) || nativeName.find('/') != std::string::npos) {
    return exact.string();
  }
  // Several names may match; the smallest wins, so every run picks the same.
  std::string match;
  // A missing or unreadable folder sets ec and ends the loop instead of throwing; a match found
  // before the error still counts.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (equalIgnoringCase(candidate, nativeName) && (match.empty() || candidate < match)) {
      match = candidate;
    }
  }
  if (match.empty()) return exact.string();
  return (folder.empty() && g_assetRoot.empty() ? std::filesystem::path(match) : dir / match).string();
}

LoadResult readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    return LoadResult::failure(path + ": cannot open");
  }
  constexpr std::size_t kChunk = 64 * 1024;
  std::size_t used = 0;
  for (;;) {
    bytes.resize(used + kChunk);
    const std::size_t got = std::fread(bytes.data() + used, 1, kChunk, file.get());
    used += got;
    // A short read means end of file or an error, told apart below. A file of exactly 65536 bytes
    // takes a second pass that reads 0.
    if (got < kChunk) {
      break;
    }
  }
  bytes.resize(used);
  if (std::ferror(file.get())) {
    bytes.clear();
    return LoadResult::failure(path + ": read error");
  }
  return LoadResult::success();
}

}  // namespace korvo::render
