# Facts the build and the program share, stated here once: how many levels ship and the music
# files' names. The game's build and the fuzzers' own build both read this file; game/Facts.h.in
# turns it into game/Facts.h.
set(TULIE_LEVEL_COUNT 80)
set(TULIE_TITLE_TRACK start.mid)
set(TULIE_LOSS_TRACK end.mid)
set(TULIE_WIN_TRACK win.mid)
set(TULIE_LEVEL_TRACK_PREFIX tulie)  # tulie2.mid ... tulie6.mid
set(TULIE_FIRST_LEVEL_TRACK 2)
set(TULIE_LAST_LEVEL_TRACK 6)
