#include "backdrop.h"
namespace {
void Lights(const LevelDesc&, Canvas*) {}
void Background(const LevelDesc& d, Canvas* c) { ToneRect(c, 0, 0, d.width - 1, d.height - 1, pal::kStone, 4); }
bool Deco(const LevelDesc& d, const Decoration& x, Canvas*, std::string* e) { return UnknownDeco(d, x, e); }
void Floor_(const LevelDesc&, const Floor& f, int bottom, Canvas* c) { PaintSlab(c, f.x1, f.x2, f.y, std::max(6, std::min(bottom - f.y, 12)), pal::kSandstone, 4, 1); }
void Wall_(const LevelDesc&, const Wall& w, Canvas* c) { ToneRect(c, w.x - 6, w.y1, w.x + 6, w.y2, pal::kBrick, 4); }
void Ceiling_(const LevelDesc&, const Ceiling& w, Canvas* c) { ToneRect(c, w.x1, w.y - 6, w.x2, w.y, pal::kEarth, 4); }
void Block_(const LevelDesc&, const Block& b, Canvas* c) { ToneRect(c, b.x1, b.y1, b.x2, b.y2, pal::kEarth, 4); }
}
const Theme kVaultsTheme = {"vaults", Lights, Background, Deco, Floor_, Wall_, Ceiling_, Block_};
