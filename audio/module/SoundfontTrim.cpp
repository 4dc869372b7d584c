// Cuts a SoundFont 2 file's preset data down to what the tracks play; its samples stay where they
// are.
#include "audio/module/SoundfontTrim.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "audio/MidiCheck.h"

namespace tulie::audio {
namespace {

// Channel 9, counted from zero, is General MIDI's percussion channel, and bank 128 is where a
// SoundFont keeps its percussion presets.
constexpr int kDrumChannel = 9, kDrumBank = 128;
// SoundFont 2 generator numbers for keyRange and instrument; the sampleID generator, 53, is
// written out where it is used below.
constexpr std::uint16_t kGenKeyRange = 43, kGenInstrument = 41;

// Little-endian reads, as RIFF stores its numbers; p[3] is widened first so that shifting it by 24
// cannot overflow a signed int.
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}
// Overwrites two bytes that already exist, so the caller must have grown `out` first.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, unsigned v) {
  out[at] = std::uint8_t(v);
  out[at + 1] = std::uint8_t(v >> 8);
}
void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> 8 * i));
}

// Each note-on with a velocity on the drum channel; false when the file is not a walkable SMF.
bool StruckDrumKeys(std::span<const std::uint8_t> midi, std::bitset<128>& keys) {
  // Standard MIDI files store their lengths big-endian, unlike the soundfont.
  const auto big32 = [&](std::size_t at) {
    return std::uint32_t(midi[at] << 24 | midi[at + 1] << 16 | midi[at + 2] << 8 | midi[at + 3]);
  };
  // 14 bytes is the smallest whole "MThd" chunk: id, length and six bytes of header.
  if (midi.size() < 14 || std::memcmp(midi.data(), "MThd", 4) != 0) return false;
  // Skips the header by its stated length, so a header of length 6 puts the first chunk at 14.
  std::size_t at = 8 + std::size_t(big32(4));
  // Chunks other than "MTrk" are stepped over whole; a chunk claiming more bytes than the file
  // holds makes the walk fail.
  while (at + 8 <= midi.size()) {
    const std::size_t length = big32(at + 4);
    const bool track = std::memcmp(midi.data() + at, "MTrk", 4) == 0;
    std::size_t p = at + 8;
    const std::size_t end = p + length;
    if (end > midi.size()) return false;
    // Running status starts afresh in each track, so a data byte with no earlier status in that
    // track leaves kind 0 and fails at the check below.
    std::uint8_t status = 0;
    while (track && p < end) {
      // A delta time is a variable-length number of at most four bytes, each but the last with its
      // top bit set.
      for (int i = 0; i < 4 && p < end; ++i)  // delta time
        if (!(midi[p++] & 0x80)) break;
      if (p >= end) return false;
      if (midi[p] & 0x80) status = midi[p++];
      // Meta events carry a type byte before their length; meta and system-exclusive bodies are
      // skipped by that length, and they cancel running status.
      if (status == 0xFF || status == 0xF0 || status == 0xF7) {
        if (status == 0xFF && ++p > end) return false;
        std::uint32_t size = 0;
        for (int i = 0; i < 4 && p < end; ++i) {
          size = size << 7 | (midi[p] & 0x7F);
          if (!(midi[p++] & 0x80)) break;
        }
        p += size;
        status = 0;
        continue;
      }
      // Program change and channel pressure take one data byte; every other channel message takes
      // two.
      const int kind = status >> 4, data = (kind == 0xC || kind == 0xD) ? 1 : 2;
      if (kind < 8 || p + data > end) return false;
      // A note-on with velocity 0 ends a note, so only nonzero velocities count as struck.
      if (kind == 9 && (status & 15) == kDrumChannel && midi[p + 1] > 0) keys.set(midi[p] & 0x7F);
      p += data;
    }
    at = end;
  }
  return true;
}

// One pdta sub-chunk: its records, the terminal one included.
struct Table {
  // A view into the preset list's bytes: record i starts i*size bytes in, with no bounds check, so
  // callers keep i below count.
  const std::uint8_t* data = nullptr;
  std::size_t count = 0, size = 0;
  const std::uint8_t* operator[](std::size_t i) const { return data + i * size; }
};

struct Reader {
  std::string& why;
  bool Fail(const std::string& what) {
    why = what;
    return false;
  }
};

}  // namespace

// Collects, over every track, the bank and program pairs its channels can select and the drum keys
// struck; one unreadable track gives nullopt for all.
std::optional<SoundfontNeeds> NeedsOfTracks(const std::vector<std::vector<std::uint8_t>>& tracks) {
  SoundfontNeeds needs;
  for (const auto& midi : tracks) {
    const auto choices = MidiPresetChoices(midi);
    const auto unchosen = MidiChannelsPlayedUnchosen(midi);
    if (!choices || !unchosen || !StruckDrumKeys(midi, needs.drumKeys)) return std::nullopt;
    // Before any bank select, melodic channels use bank 0 and the drum channel bank 128.
    int bank[16];
    for (int channel = 0; channel < 16; ++channel) {
      bank[channel] = channel == kDrumChannel ? kDrumBank : 0;
      // A channel that plays notes before any program change sounds program 0 of its current bank.
      if (*unchosen >> channel & 1) needs.presets.insert({bank[channel], 0});
    }
    for (const PresetChoice& c : *choices) {
      // Bank select is ignored on the drum channel, which stays on bank 128; choices are applied
      // in the order MidiPresetChoices returns them.
      if (c.kind == PresetChoice::kBankHigh && c.channel != kDrumChannel) bank[c.channel] = c.value;
      if (c.kind == PresetChoice::kProgram) {
        needs.presets.insert({bank[c.channel], c.value});
        // What the synthesizer plays instead when the soundfont lacks it.
        needs.presets.insert(c.channel == kDrumChannel ? std::pair{kDrumBank, 0}
                                                       : std::pair{0, c.value});
      }
    }
  }
  // Bank 0 program 0 is always in the set, so the set is never empty.
  needs.presets.insert({0, 0});
  return needs;
}

TrimmedSoundfont::TrimmedSoundfont(int fd, std::vector<Piece> pieces)
    : fd_(fd), pieces_(std::move(pieces)) {
  // The size is the end of the furthest piece, however the pieces are ordered.
  for (const auto& piece : pieces_) size_ = std::max(size_, piece.at + piece.size);
}

// The bounds test is written as a subtraction so that offset plus count cannot overflow.
bool TrimmedSoundfont::Read(std::uint64_t offset, std::uint8_t* out, std::uint64_t count) const {
  if (offset > size_ || count > size_ - offset) return false;
  // Pieces are visited in stored order, so a read that crosses pieces continues only if they are
  // stored by ascending position; TrimSoundfont builds them that way. E.g. 20 bytes at offset 5
  // take 7 bytes from the in-memory header, then 13 from the file at offset 12.
  for (const auto& piece : pieces_) {
    if (count == 0) break;
    if (offset < piece.at || offset >= piece.at + piece.size) continue;
    const std::uint64_t within = offset - piece.at;
    const std::uint64_t n = std::min(count, piece.size - within);
    if (!piece.bytes.empty()) {
      std::memcpy(out, piece.bytes.data() + within, n);
    } else {
      std::uint64_t done = 0;
      while (done < n) {
        const ssize_t got =
            ::pread(fd_, out + done, n - done, off_t(piece.fileOffset + within + done));
        // A zero return means the file ended early; failing here stops the loop from spinning.
        if (got <= 0) return false;
        done += std::uint64_t(got);
      }
    }
    out += n;
    offset += n;
    count -= n;
  }
  // A read that lands in a gap between pieces matches no piece and returns false.
  return count == 0;
}

namespace {

struct Pdta {
  Table phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

// Walks the sub-chunks of the preset list and points each table at its records, whose sizes are
// the fixed SoundFont 2 record sizes; unknown sub-chunks are skipped.
bool ParsePdta(const std::vector<std::uint8_t>& pdta, Pdta& out, std::string& why) {
  struct Want {
    const char* id;
    Table* table;
    std::size_t size;
  } wants[] = {{"phdr", &out.phdr, 38}, {"pbag", &out.pbag, 4},  {"pmod", &out.pmod, 10},
               {"pgen", &out.pgen, 4},  {"inst", &out.inst, 22}, {"ibag", &out.ibag, 4},
               {"imod", &out.imod, 10}, {"igen", &out.igen, 4},  {"shdr", &out.shdr, 46}};
  // The buffer starts with the list's form type, as it is read from just past the list's own
  // header.
  std::size_t at = 4;  // past "pdta"
  while (at + 8 <= pdta.size()) {
    const std::uint32_t size = U32(&pdta[at + 4]);
    // Compared against what remains, so that at + 8 + size cannot overflow.
    if (size > pdta.size() - at - 8) return (why = "a preset chunk runs past its list", false);
    for (auto& want : wants)
      if (std::memcmp(&pdta[at], want.id, 4) == 0) {
        if (want.table->data) return (why = std::string("two ") + want.id + " chunks", false);
        // Every table needs at least its terminal record, which marks where the last real entry's
        // range ends.
        if (size % want.size != 0 || size / want.size < 1)
          return (why = std::string("the ") + want.id + " chunk holds no whole records", false);
        *want.table = {&pdta[at + 8], size / want.size, want.size};
      }
    // RIFF chunks of odd size are followed by one pad byte.
    at += 8 + size + (size & 1);
  }
  for (auto& want : wants)
    if (!want.table->data) return (why = std::string("no ") + want.id + " chunk", false);
  return true;
}

// Zones [first, last) of header `i`, checked against the bag table.
bool Zones(const Table& headers, std::size_t indexAt, std::size_t i, const Table& bags,
           std::size_t& first, std::size_t& last) {
  // Header i's zones end where header i+1's begin; the terminal header makes i+1 valid for every
  // real i, and last must stay below count because bag `last` is itself read as an end.
  first = U16(headers[i] + indexAt);
  last = U16(headers[i + 1] + indexAt);
  return first <= last && last < bags.count;
}

// Generators [first, last) and modulators of bag `z`, checked.
bool Gens(const Table& bags, std::size_t z, const Table& gens, const Table& mods,
          std::size_t& first, std::size_t& last, std::size_t& modFirst, std::size_t& modLast) {
  // A bag record is two 16-bit indexes: its first generator, then its first modulator.
  first = U16(bags[z]);
  last = U16(bags[z + 1]);
  modFirst = U16(bags[z] + 2);
  modLast = U16(bags[z + 1] + 2);
  return first <= last && last <= gens.count && modFirst <= modLast && modLast <= mods.count;
}

bool KeyRangeHits(const Table& gens, std::size_t first, std::size_t last,
                  const std::bitset<128>& keys) {
  // Only the first keyRange generator counts: its bytes 2 and 3 are the low and high key. For
  // range 35 to 36 with key 36 struck, the zone is hit.
  for (std::size_t g = first; g < last; ++g)
    if (U16(gens[g]) == kGenKeyRange) {
      for (int key = gens[g][2]; key <= gens[g][3] && key < 128; ++key)
        if (keys.test(std::size_t(key))) return true;
      return false;
    }
  return true;  // the whole keyboard
}

// Whether the zone's last generator is `link` (an instrument or a sample): otherwise it is a
// global zone, which stays.
bool Linked(const Table& gens, std::size_t first, std::size_t last, std::uint16_t link) {
  return last > first && U16(gens[last - 1]) == link;
}

// No pad byte is written; every record size here is even, so every body is too.
void AppendChunk(std::vector<std::uint8_t>& out, const char* id,
                 const std::vector<std::uint8_t>& body) {
  out.insert(out.end(), id, id + 4);
  Append32(out, std::uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

// Copies zones into new bag, generator and modulator tables; `link` generators are renumbered
// through `renumber` when given.
struct ZoneWriter {
  std::vector<std::uint8_t> bags, gens, mods;
  void Zone(const Table& g, std::size_t gFirst, std::size_t gLast, const Table& m,
            std::size_t mFirst, std::size_t mLast, std::uint16_t link,
            const std::map<std::size_t, std::size_t>* renumber) {
    // A new bag records where its zone starts in the generator and modulator tables written so
    // far.
    bags.resize(bags.size() + 4);
    Put16(bags, bags.size() - 4, unsigned(gens.size() / 4));
    Put16(bags, bags.size() - 2, unsigned(mods.size() / 10));
    for (std::size_t i = gFirst; i < gLast; ++i) {
      gens.insert(gens.end(), g[i], g[i] + 4);
      // Every instrument named by a kept preset zone was marked used and so numbered, so `at`
      // finds it.
      if (renumber && U16(g[i]) == link)
        Put16(gens, gens.size() - 2, unsigned(renumber->at(U16(g[i] + 2))));
    }
    for (std::size_t i = mFirst; i < mLast; ++i) mods.insert(mods.end(), m[i], m[i] + 10);
  }
  std::size_t BagCount() const { return bags.size() / 4; }
  void Finish() {
    // The terminal bag points just past the last real generator and modulator, which are then
    // followed by all-zero terminal records.
    Zone(Table{}, 0, 0, Table{}, 0, 0, 0, nullptr);  // the terminal bag
    gens.resize(gens.size() + 4, 0);
    mods.resize(mods.size() + 10, 0);
  }
};

}  // namespace

std::shared_ptr<const TrimmedSoundfont> TrimSoundfont(int fd, const SoundfontNeeds& needs,
                                                      std::string& why) {
  struct stat st {};
  std::uint8_t head[12];
  if (::fstat(fd, &st) != 0 || ::pread(fd, head, 12, 0) != 12 ||
      std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0)
    return (why = "not a SoundFont file", nullptr);
  // The RIFF size excludes the 8-byte chunk header, hence the 8.
  const std::uint64_t riffEnd = 8 + std::uint64_t(U32(head + 4));
  if (riffEnd > std::uint64_t(st.st_size)) return (why = "the file is cut short", nullptr);
  // The top-level lists: the preset data is replaced, the rest read where it is.
  std::uint64_t at = 12, pdtaAt = 0, pdtaSize = 0;
  while (at + 12 <= riffEnd) {
    std::uint8_t chunk[12];
    if (::pread(fd, chunk, 12, off_t(at)) != 12) return (why = "unreadable", nullptr);
    const std::uint64_t size = U32(chunk + 4);
    if (at + 8 + size > riffEnd) return (why = "a list runs past the file", nullptr);
    if (std::memcmp(chunk, "LIST", 4) == 0 && std::memcmp(chunk + 8, "pdta", 4) == 0) {
      if (pdtaSize) return (why = "two preset lists", nullptr);
      pdtaAt = at;
      pdtaSize = size;
    }
    at += 8 + size + (size & 1);
  }
  // The 64 MiB cap bounds the memory the preset list is read into.
  if (!pdtaSize || pdtaSize > (64u << 20)) return (why = "no preset list of a sane size", nullptr);
  std::vector<std::uint8_t> pdta(pdtaSize);
  if (::pread(fd, pdta.data(), pdtaSize, off_t(pdtaAt + 8)) != ssize_t(pdtaSize))
    return (why = "unreadable preset list", nullptr);
  Pdta t;
  if (!ParsePdta(pdta, t, why)) return nullptr;
  if (t.phdr.count < 2 || t.inst.count < 1) return (why = "no presets", nullptr);

  const std::size_t presets = t.phdr.count - 1, instruments = t.inst.count - 1;
  // Which presets stay, which of their zones, and which instruments those use, and by whom.
  std::vector<std::vector<std::size_t>> presetZones(presets);
  std::vector<bool> keepPreset(presets), usedByMelodic(instruments), used(instruments);
  for (std::size_t p = 0; p < presets; ++p) {
    // A preset header is a 20-byte name, then program at 20, bank at 22 and its first bag index at
    // 24; zones are checked for every preset, kept or not, so any damaged header fails the whole
    // trim.
    const int bank = U16(t.phdr[p] + 22), program = U16(t.phdr[p] + 20);
    std::size_t zFirst, zLast;
    if (!Zones(t.phdr, 24, p, t.pbag, zFirst, zLast))
      return (why = "a preset's zones out of range", nullptr);
    if (!needs.presets.count({bank, program})) continue;
    keepPreset[p] = true;
    for (std::size_t z = zFirst; z < zLast; ++z) {
      std::size_t gFirst, gLast, mFirst, mLast;
      if (!Gens(t.pbag, z, t.pgen, t.pmod, gFirst, gLast, mFirst, mLast))
        return (why = "a preset zone's generators out of range", nullptr);
      // Only a zone's last generator may name its instrument: that one is renumbered.
      for (std::size_t g = gFirst; g + 1 < gLast; ++g)
        if (U16(t.pgen[g]) == kGenInstrument)
          return (why = "an instrument named before a zone's end", nullptr);
      const bool linked = Linked(t.pgen, gFirst, gLast, kGenInstrument);
      // A percussion zone whose key range misses every struck drum key is dropped along with its
      // instrument's use.
      if (bank == kDrumBank && linked && !KeyRangeHits(t.pgen, gFirst, gLast, needs.drumKeys))
        continue;
      presetZones[p].push_back(z);
      // A global zone names no instrument, but it is kept for the preset's other zones.
      if (!linked) continue;
      const std::size_t instrument = U16(t.pgen[gLast - 1] + 2);
      if (instrument >= instruments) return (why = "a preset zone names no instrument", nullptr);
      used[instrument] = true;
      // An instrument that any melodic preset uses keeps all of its zones, since any note may be
      // played on it.
      if (bank != kDrumBank) usedByMelodic[instrument] = true;
    }
  }

  ZoneWriter iz;
  std::vector<std::uint8_t> inst;
  std::map<std::size_t, std::size_t> instrumentNumber;
  for (std::size_t i = 0; i < instruments; ++i) {
    std::size_t zFirst, zLast;
    if (!Zones(t.inst, 20, i, t.ibag, zFirst, zLast))
      return (why = "an instrument's zones out of range", nullptr);
    if (!used[i]) continue;
    // Since C++17 the right side is evaluated first, so used instruments are numbered densely from
    // 0 in their original order.
    instrumentNumber[i] = instrumentNumber.size();
    inst.insert(inst.end(), t.inst[i], t.inst[i] + 22);
    // An instrument record is a 20-byte name followed by its first bag index.
    Put16(inst, inst.size() - 2, unsigned(iz.BagCount()));
    for (std::size_t z = zFirst; z < zLast; ++z) {
      std::size_t gFirst, gLast, mFirst, mLast;
      if (!Gens(t.ibag, z, t.igen, t.imod, gFirst, gLast, mFirst, mLast))
        return (why = "an instrument zone's generators out of range", nullptr);
      // Bank 128 and sample IDs are unchanged; 53 is sampleID, and the check keeps the ID below
      // the terminal sample header.
      const bool linked = Linked(t.igen, gFirst, gLast, 53);
      if (linked && U16(t.igen[gLast - 1] + 2) + 1u >= t.shdr.count)
        return (why = "an instrument zone names no sample", nullptr);
      // Zones of instruments only percussion presets use are dropped when their key range misses
      // every struck key.
      if (!usedByMelodic[i] && linked && !KeyRangeHits(t.igen, gFirst, gLast, needs.drumKeys))
        continue;
      // Sample IDs need no renumbering: the sample headers are copied whole, so each ID still
      // names the same sample.
      iz.Zone(t.igen, gFirst, gLast, t.imod, mFirst, mLast, 0, nullptr);
    }
  }
  // The terminal instrument record keeps its bytes, its bag index pointing past the last zone
  // written.
  inst.insert(inst.end(), t.inst[instruments], t.inst[instruments] + 22);  // EOI
  Put16(inst, inst.size() - 2, unsigned(iz.BagCount()));
  iz.Finish();

  ZoneWriter pz;
  std::vector<std::uint8_t> phdr;
  int kept = 0;
  for (std::size_t p = 0; p < presets; ++p) {
    if (!keepPreset[p]) continue;
    ++kept;
    phdr.insert(phdr.end(), t.phdr[p], t.phdr[p] + 38);
    // The bag index sits 14 bytes before the end of the 38-byte preset header, at offset 24.
    Put16(phdr, phdr.size() - 14, unsigned(pz.BagCount()));
    for (std::size_t z : presetZones[p]) {
      std::size_t gFirst, gLast, mFirst, mLast;
      // These zones passed Gens in the first pass, so the result needs no check here.
      Gens(t.pbag, z, t.pgen, t.pmod, gFirst, gLast, mFirst, mLast);
      pz.Zone(t.pgen, gFirst, gLast, t.pmod, mFirst, mLast, kGenInstrument, &instrumentNumber);
    }
  }
  // LoadTrimmed then loads the whole file instead.
  if (kept == 0) return (why = "none of the presets the tracks play", nullptr);
  phdr.insert(phdr.end(), t.phdr[presets], t.phdr[presets] + 38);  // EOP
  Put16(phdr, phdr.size() - 14, unsigned(pz.BagCount()));
  pz.Finish();
  // Bag and generator indexes are stored in 16 bits.
  if (pz.BagCount() > 0xFFFF || iz.BagCount() > 0xFFFF || pz.gens.size() / 4 > 0xFFFF ||
      iz.gens.size() / 4 > 0xFFFF)
    return (why = "too many zones", nullptr);

  // The list size is a placeholder, filled in once every sub-chunk is appended.
  std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'p', 'd', 't', 'a'};
  AppendChunk(list, "phdr", phdr);
  AppendChunk(list, "pbag", pz.bags);
  AppendChunk(list, "pmod", pz.mods);
  AppendChunk(list, "pgen", pz.gens);
  AppendChunk(list, "inst", inst);
  AppendChunk(list, "ibag", iz.bags);
  AppendChunk(list, "imod", iz.mods);
  AppendChunk(list, "igen", iz.gens);
  // The sample headers stay as they are, so sample offsets still point into the unchanged sample
  // data read from the file.
  AppendChunk(list, "shdr",
              std::vector<std::uint8_t>(t.shdr.data, t.shdr.data + t.shdr.count * 46));
  const std::uint32_t listSize = std::uint32_t(list.size() - 8);
  for (int i = 0; i < 4; ++i) list[4 + std::size_t(i)] = std::uint8_t(listSize >> 8 * i);

  // Everything before and after the preset list as it is; the preset list from memory.
  const std::uint64_t oldList = 8 + pdtaSize + (pdtaSize & 1);
  const std::uint64_t after = riffEnd - std::min(riffEnd, pdtaAt + oldList);
  // The new RIFF size is the old one minus the old list plus the new one; the new list has even
  // size, so it needs no pad.
  const std::uint64_t newRiff = riffEnd - 8 - oldList + list.size();
  std::vector<std::uint8_t> header(head, head + 12);
  for (int i = 0; i < 4; ++i) header[4 + std::size_t(i)] = std::uint8_t(newRiff >> 8 * i);
  std::vector<TrimmedSoundfont::Piece> pieces;
  // Pieces are {position in the trimmed font, offset in the file, size, bytes held}. With pdtaAt
  // 1000, an old list of 5008 bytes and a new one of 800, the tail read from file offset 6008
  // appears at 1800.
  pieces.push_back({0, 0, 12, std::move(header)});
  // Everything between the RIFF header and the preset list, the sample data included, is read from
  // the file in place.
  pieces.push_back({12, 12, pdtaAt - 12, {}});
  const std::uint64_t listAt = pdtaAt, listLength = list.size();
  pieces.push_back({listAt, 0, listLength, std::move(list)});
  if (after) pieces.push_back({listAt + listLength, pdtaAt + oldList, after, {}});
  auto trimmed = std::make_shared<TrimmedSoundfont>(fd, std::move(pieces));
  trimmed->presets = kept;
  trimmed->instruments = int(instrumentNumber.size());
  return trimmed;
}

}  // namespace tulie::audio
