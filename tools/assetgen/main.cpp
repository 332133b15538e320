// assetgen: writes every model and picture the client loads into one folder.
//   1. Pictures: the three glyph sheets, the two sprites and every texture
//      a model's materials name, as TGA files.
//   2. Models: board and stones per board size, lanterns, the temple set and
//      the universe set, as 3DS files.
// Everything is computed from code and the font files, so two runs write the
// same bytes.
//
// Usage: assetgen <output folder> [font folder]
//        assetgen --icon <size> <file.png>   (the desktop icon)

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "client/render/asset_names.h"
#include "tools/assetgen/board_models.h"
#include "tools/assetgen/icon.h"
#include "tools/assetgen/png_writer.h"
#include "tools/assetgen/scene_geometry.h"
#include "tools/assetgen/scene_models.h"
#include "tools/assetgen/sheets.h"
#include "tools/assetgen/tds_writer.h"
#include "tools/assetgen/textures.h"
#include "tools/assetgen/tga_writer.h"

using namespace korvo::assetgen;
namespace assets = korvo::assets;

namespace {

constexpr int kBoardTextureSize = 512;

// Writes files into one folder and remembers whether a write failed. A failure is reported and
// clears `ok` but does not stop the run, so one run names every file it could not write.
struct Output {
  std::string folder;
  bool ok = true;

  void picture(const std::string& name, const Picture& p, bool alpha) { write(name, encodeTga(p, alpha)); }
  void model(const std::string& name, const ModelData& m) { write(name, encode3ds(m)); }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = folder + "/" + name;
    if (!writeFile(path, bytes)) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
};

Rgba rgb(float r, float g, float b) { return {r, g, b, 1}; }

}  // namespace

// Exit status is 0 when everything was written, 1 when a step failed and 2 when the output folder
// is not given.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icon") {
    const int size = std::atoi(argv[2]);
    // atoi gives 0 for text that is no number, so the size test turns that away too, before any
    // picture is drawn or file written.
    if (size <= 0 || !writeFile(argv[3], encodePng(iconPicture(size)))) {
      std::fprintf(stderr, "assetgen: cannot write the icon %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen <output folder> [font folder]\n");
    return 2;
  }
  Output out{argv[1]};
  const std::string fontDir = argc > 2 ? argv[2] : KORVO_FONT_DIR;
  // A folder that already exists is fine, so the tool can run again over its earlier output. mkdir
  // makes only the last level of the path; the parent must be there.
  if (mkdir(out.folder.c_str(), 0755) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "assetgen: cannot make %s\n", out.folder.c_str());
    return 1;
  }

  const FontFiles fonts{fontDir + "/DejaVuSans-Bold.ttf", fontDir + "/DejaVuSerif-Bold.ttf"};
  // Both font sheets are handed back through this one variable, so the first must be written out
  // before titleSheet reuses it.
  Picture sheet(1, 1);
  // Unlike a failed write, a sheet that cannot be made ends the run at once, leaving the later
  // files unwritten.
  if (!orangeSheet(fonts, sheet)) return 1;
  out.picture(std::string(assets::kOrangeFont), sheet, true);
  if (!titleSheet(fonts, sheet)) return 1;
  out.picture(std::string(assets::kTitleFont), sheet, true);
  out.picture(std::string(assets::kButtonFont), buttonSheet(), true);
  out.picture(std::string(assets::kSparkSprite), glowSprite(), true);
  out.picture(std::string(assets::kStarSprite), starSprite(), true);

  for (int lines : {9, 13, 19}) {
    const assets::BoardSet& set = assets::boardSet(lines);
    // The last argument is the share of the board's side that the grid takes. boardModel stretches
    // this texture over the whole top, margins included, so the texture has to know where the grid
    // lies to match the inked lines.
    out.picture(std::string(set.boardTexture),
                boardTopTexture(kBoardTextureSize, lines, kGridWidth / (2 * boardHalfSide(lines))), false);
    out.model(std::string(set.board), boardModel(lines));
    // Four stones per board size. The name and the model must be given the same flags, or a file
    // would hold a different stone from the one its name promises.
    for (bool white : {true, false})
      for (bool low : {false, true})
        out.model(stoneFileName(lines, white, low), stoneModel(lines, white, low));
  }
  // boardModel and lanternStandModel put these same name constants in their materials, so a
  // texture has to be written under the constant its model uses.
  out.picture(std::string(assets::kSideWood),
              woodTexture(256, rgb(0.88f, 0.68f, 0.40f), rgb(0.66f, 0.44f, 0.20f), 13, 10), false);
  out.picture(std::string(assets::kDarkWood),
              woodTexture(256, rgb(0.45f, 0.27f, 0.14f), rgb(0.24f, 0.13f, 0.06f), 17, 9), false);
  out.picture(std::string(assets::kTatami), tatamiTexture(256), false);
  out.picture(std::string(assets::kShoji), shojiTexture(256), false);
  out.picture(std::string(assets::kCeiling), ceilingTexture(256), false);
  // The only texture in this group that keeps its alpha, because the lantern's flame shows through
  // the paper.
  out.picture(std::string(assets::kLanternPaperTexture), lanternPaperTexture(128), true);
  out.picture(std::string(assets::kScreenPainting), screenPainting(1024, 256, 0), false);
  out.picture(std::string(assets::kSecondScreenPainting), screenPainting(1024, 256, 1), false);
  out.picture(std::string(assets::kRobe), robeTexture(128), false);
  out.picture(std::string(assets::kEarthTexture), earthTexture(512, 256), false);
  out.picture(std::string(assets::kMoonTexture), moonTexture(256, 128), false);

  out.model(std::string(assets::kLanternStand), lanternStandModel());
  out.model(std::string(assets::kLanternPaper), lanternPaperModel());
  out.model(std::string(assets::kTempleRoom), templeRoomModel());
  out.model(std::string(assets::kBowls), bowlsModel());
  out.model(std::string(assets::kFigure), figureModel());
  // Screens 0 and 1 go to files of their own, as paintings 0 and 1 do above.
  out.model(std::string(assets::kScreen), screenModel(0));
  out.model(std::string(assets::kSecondScreen), screenModel(1));
  out.model(std::string(assets::kEarth), earthModel());
  out.model(std::string(assets::kMoon), moonModel());
  // Nothing sets `ok` back to true, so a single failed write anywhere in the run gives status 1
  // and a calling build can see that the folder is incomplete.
  return out.ok ? 0 : 1;
}
