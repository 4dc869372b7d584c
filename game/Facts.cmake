# Facts the build and the program share, stated here once: how many levels ship, the music
# files' names and the ids of the pictures, pointers and sounds the program embeds. The game's
# build and the fuzzers' own build both read this file; game/Facts.h.in turns it into
# game/Facts.h.
set(TULIE_LEVEL_COUNT 80)
set(TULIE_TITLE_TRACK start.mid)
set(TULIE_LOSS_TRACK end.mid)
set(TULIE_WIN_TRACK win.mid)
set(TULIE_LEVEL_TRACK_PREFIX tulie)  # tulie2.mid ... tulie6.mid
set(TULIE_FIRST_LEVEL_TRACK 2)
set(TULIE_LAST_LEVEL_TRACK 6)

# Resource ids as NAME=ID. The rules name them (game/Outside.h), the catalogue embeds a file for
# each (assets/), and the assets' folder holds res/tiles/ID.bmp, res/icons/ID.ico and
# res/sounds/ID.wav under the same numbers.
set(TULIE_PICTURES Box=101 Flower=102 Heroine=103 Hydrant=104 Mower=105 Weed=106 Wrench=107
    JetAcross=108 JetDown=109 Stone=110 ClosedHydrant=111 Drenched=112)
# The pointer icons; icon 1 is the program's own.
set(TULIE_PROGRAM_ICON 1)
set(TULIE_POINTERS ArrowDown=101 ArrowLeft=102 ArrowRight=103 ArrowUp=104)
set(TULIE_SOUNDS Push=101 MowWeed=102 Click=103 Splash=104 Step=105 CloseHydrant=106
    PickFlower=107)
# The screen pictures, numbered from 1 in this order (res/screens/NAME.jpg).
set(TULIE_SCREEN_PICTURES title menu clouds sky-button banner main-menu start-over splash
    next-level winner)

# What game/Facts.h.in needs of these lists: named constants, and one list macro per kind that
# the catalogue expands into its table.
function(tulie_resource_facts)
  foreach(kind PICTURES POINTERS SOUNDS)
    set(constants "")
    set(ids "")
    foreach(pair ${TULIE_${kind}})
      string(REPLACE "=" ";" parts "${pair}")
      list(GET parts 0 name)
      list(GET parts 1 id)
      string(APPEND constants "inline constexpr int ${name} = ${id};\n")
      string(APPEND ids " X(${id})")
      list(APPEND plain ${id})
    endforeach()
    if(kind STREQUAL POINTERS)
      set(TULIE_ICONS_LIST " X(${TULIE_PROGRAM_ICON})${ids}" PARENT_SCOPE)
      set(TULIE_ICONS_IDS ${TULIE_PROGRAM_ICON} ${plain} PARENT_SCOPE)
    endif()
    set(TULIE_${kind}_CONSTANTS "${constants}" PARENT_SCOPE)
    set(TULIE_${kind}_LIST "${ids}" PARENT_SCOPE)
    set(TULIE_${kind}_IDS "${plain}" PARENT_SCOPE)
    unset(plain)
  endforeach()
  set(screens "")
  set(number 1)
  foreach(name ${TULIE_SCREEN_PICTURES})
    string(APPEND screens " X(${number}, \"${name}\")")
    math(EXPR number "${number} + 1")
  endforeach()
  set(TULIE_SCREEN_PICTURES_LIST "${screens}" PARENT_SCOPE)
endfunction()
tulie_resource_facts()
