// The catalogue table itself: every embedded resource, once, with its twice-size companion.
#include "assets/Catalogue.h"

#include <algorithm>
#include <array>

#include "game/Facts.h"

namespace tulie {
namespace {

// Each expands to one entry and its comma, so the id lists of game/Facts.h expand into the table.
#define TILE(n) {ResKind::Bitmap, n, ":/tulie/tiles/" #n ".bmp", ":/tulie/tiles/" #n "@2x.bmp"},
#define ICON(n) {ResKind::Icon, n, ":/tulie/icons/" #n ".ico", ":/tulie/icons/" #n "@2x.ico"},
#define SOUND(n) {ResKind::Custom, n, ":/tulie/sounds/" #n ".wav", nullptr},
#define SCREEN(n, name) \
  {ResKind::Screen, n, ":/tulie/screens/" name ".jpg", ":/tulie/screens/" name "@2x.jpg"},

// One kind of resource per line reads better than the formatter's packing.
// clang-format off
constexpr std::array kEntries = std::to_array<CatalogueEntry>({
    TULIE_EACH_PICTURE(TILE)
    TULIE_EACH_ICON(ICON)
    {ResKind::Cursor, 1, ":/tulie/cursors/hand.cur", ":/tulie/cursors/hand@2x.cur"},
    TULIE_EACH_SOUND(SOUND)
    TULIE_EACH_SCREEN_PICTURE(SCREEN)  // in the order of ScreenPicture, numbered from 1
});
// clang-format on

#undef TILE
#undef ICON
#undef SOUND
#undef SCREEN

}  // namespace

std::span<const CatalogueEntry> Catalogue() {
  return kEntries;
}

const CatalogueEntry* FindResource(ResKind kind, int id) {
  const auto it = std::find_if(kEntries.begin(), kEntries.end(), [&](const CatalogueEntry& e) {
    return e.kind == kind && e.id == id;
  });
  return it == kEntries.end() ? nullptr : &*it;
}

}  // namespace tulie
