// The catalogue table itself: every embedded resource, once, with its twice-size companion.
#include "assets/Catalogue.h"

#include <algorithm>
#include <array>

namespace tulie {
namespace {

#define TILE(n) \
  { ResKind::Bitmap, n, ":/tulie/tiles/" #n ".bmp", ":/tulie/tiles/" #n "@2x.bmp" }
#define ICON(n) \
  { ResKind::Icon, n, ":/tulie/icons/" #n ".ico", ":/tulie/icons/" #n "@2x.ico" }
#define SOUND(n) \
  { ResKind::Custom, n, ":/tulie/sounds/" #n ".wav", nullptr }
#define SCREEN(n, name) \
  { ResKind::Screen, n, ":/tulie/screens/" name ".jpg", ":/tulie/screens/" name "@2x.jpg" }

constexpr std::array kEntries = std::to_array<CatalogueEntry>({
    TILE(101),
    TILE(102),
    TILE(103),
    TILE(104),
    TILE(105),
    TILE(106),
    TILE(107),
    TILE(108),
    TILE(109),
    TILE(110),
    TILE(111),
    TILE(112),
    ICON(1),
    ICON(101),
    ICON(102),
    ICON(103),
    ICON(104),
    {ResKind::Cursor, 1, ":/tulie/cursors/hand.cur", ":/tulie/cursors/hand@2x.cur"},
    SOUND(101),
    SOUND(102),
    SOUND(103),
    SOUND(104),
    SOUND(105),
    SOUND(106),
    SOUND(107),
    // In the order of ScreenPicture, numbered from 1.
    SCREEN(1, "title"),
    SCREEN(2, "menu"),
    SCREEN(3, "clouds"),
    SCREEN(4, "sky-button"),
    SCREEN(5, "banner"),
    SCREEN(6, "main-menu"),
    SCREEN(7, "start-over"),
    SCREEN(8, "splash"),
    SCREEN(9, "next-level"),
    SCREEN(10, "winner"),
});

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
