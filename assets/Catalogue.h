// The one table from (resource kind, numeric id) to the file compiled into the program.
#pragma once

#include <span>

namespace tulie {

enum class ResKind {
  Bitmap,  // tile pictures 101..112
  Icon,    // icon groups 1 and 101..104
  Cursor,  // the hand pointer, id 1
  Custom,  // "CUSTOM" wave sounds 101..107
  Screen,  // screen pictures, id = ScreenPicture + 1
};

struct CatalogueEntry {
  ResKind kind;
  int id;
  const char* file;    // Qt resource path of the file in the catalogue's own format
  const char* file2x;  // the twice-size drawing for scaled screens; nullptr for sounds
};

std::span<const CatalogueEntry> Catalogue();

// nullptr when the catalogue holds no such resource.
const CatalogueEntry* FindResource(ResKind kind, int id);

}  // namespace tulie
