// Small SoundFont 2 files made on the spot: presets of instruments of key-ranged sample zones.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tulie::test {

// A key range from low to high inclusive, each written as a single byte, and the index the zone
// links to: an instrument in a preset's zone, a sample in an instrument's zone.
struct Sf2Zone {
  int low = 0, high = 127;  // key range
  int target = 0;           // instrument (in a preset) or sample (in an instrument)
};
struct Sf2Preset {
  int bank = 0, program = 0;
  std::vector<Sf2Zone> zones;
};
struct Sf2Font {
  // Zone targets are plain indices that MakeSf2 never checks, so a font with a dangling link can
  // be built on purpose.
  std::vector<Sf2Preset> presets;
  std::vector<std::vector<Sf2Zone>> instruments;
  int samples = 1;  // each a 2000-frame tone with its own pitch
};

namespace sf2 {
// Appends the lowest `bytes` bytes of v, least significant first: Le(out, 0x1234, 2) appends 0x34
// then 0x12.
inline void Le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> 8 * i));
}
inline void Name(std::vector<std::uint8_t>& out, const std::string& name) {
  for (std::size_t i = 0; i < 20; ++i) out.push_back(i < name.size() ? std::uint8_t(name[i]) : 0);
}
// A RIFF chunk: the four-byte id, the body's size as 32-bit little-endian, the body, then one zero
// pad byte when the size is odd; the size field never counts the pad.
inline void Chunk(std::vector<std::uint8_t>& out, const char* id,
                  const std::vector<std::uint8_t>& body) {
  out.insert(out.end(), id, id + 4);
  Le(out, std::uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
}
// Only the list's type and body; the caller wraps them in a LIST or RIFF chunk, which adds the id
// and the size.
inline std::vector<std::uint8_t> List(const char* type, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> out(type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
// Zones with a key range and a link generator; bags, generators, one terminal each.
inline void Zones(const std::vector<Sf2Zone>& zones, int link, std::vector<std::uint8_t>& bags,
                  std::vector<std::uint8_t>& gens) {
  for (const auto& z : zones) {
    // Each bag record is 4 bytes: the index of its first generator (generator records are 4 bytes,
    // hence gens.size() / 4) and modulator index 0.
    Le(bags, std::uint32_t(gens.size() / 4), 2);
    Le(bags, 0, 2);
    // Generator 43 is the key range, with the low and high key as its two amount bytes; the link
    // generator (41 for an instrument, 53 for a sample) always comes after it.
    Le(gens, 43, 2);
    gens.push_back(std::uint8_t(z.low));
    gens.push_back(std::uint8_t(z.high));
    Le(gens, std::uint32_t(link), 2);
    Le(gens, std::uint32_t(z.target), 2);
  }
}
}  // namespace sf2

inline std::vector<std::uint8_t> MakeSf2(const Sf2Font& font) {
  using namespace sf2;
  // Each sample is followed by 46 zero frames, so it takes 2046 frames and sample s starts at
  // frame s * 2046.
  constexpr int kFrames = 2000, kGap = 46;
  std::vector<std::uint8_t> info, smpl, phdr, pbag, pgen, inst, ibag, igen, shdr, mods(10, 0);
  Chunk(info, "ifil", {2, 0, 1, 0});
  Chunk(info, "INAM", {'t', 'e', 's', 't', 0, 0});
  for (int s = 0; s < font.samples; ++s) {
    for (int i = 0; i < kFrames; ++i)
      Le(smpl, std::uint32_t(std::int16_t((i * (s + 3) * 97) % 20000 - 10000)), 2);
    for (int i = 0; i < kGap; ++i) Le(smpl, 0, 2);
    Name(shdr, "sample" + std::to_string(s));
    const std::uint32_t start = std::uint32_t(s * (kFrames + kGap));
    // Start, end, loop start, loop end and rate: for s = 1 these are 2046, 4046, 2146, 3946 and
    // 44100.
    for (std::uint32_t v : {start, start + kFrames, start + 100, start + kFrames - 100, 44100u})
      Le(shdr, v, 4);
    shdr.push_back(60);
    shdr.push_back(0);
    Le(shdr, 0, 2);
    Le(shdr, 1, 2);  // mono
  }
  shdr.resize(shdr.size() + 46, 0);  // EOS
  for (std::size_t p = 0; p < font.presets.size(); ++p) {
    Name(phdr, "preset" + std::to_string(p));
    Le(phdr, std::uint32_t(font.presets[p].program), 2);
    Le(phdr, std::uint32_t(font.presets[p].bank), 2);
    Le(phdr, std::uint32_t(pbag.size() / 4), 2);
    Le(phdr, 0, 4), Le(phdr, 0, 4), Le(phdr, 0, 4);
    Zones(font.presets[p].zones, 41, pbag, pgen);
  }
  Name(phdr, "EOP");
  // The closing preset record carries the total bag count, so the last real preset's zones end
  // where it begins.
  Le(phdr, 0, 2), Le(phdr, 0, 2), Le(phdr, std::uint32_t(pbag.size() / 4), 2);
  Le(phdr, 0, 4), Le(phdr, 0, 4), Le(phdr, 0, 4);
  // A closing bag and an all-zero closing generator record end the preset lists; the instrument
  // lists below end the same way.
  Le(pbag, std::uint32_t(pgen.size() / 4), 2), Le(pbag, 0, 2);
  pgen.resize(pgen.size() + 4, 0);
  for (std::size_t i = 0; i < font.instruments.size(); ++i) {
    Name(inst, "inst" + std::to_string(i));
    Le(inst, std::uint32_t(ibag.size() / 4), 2);
    Zones(font.instruments[i], 53, ibag, igen);
  }
  Name(inst, "EOI");
  Le(inst, std::uint32_t(ibag.size() / 4), 2);
  Le(ibag, std::uint32_t(igen.size() / 4), 2), Le(ibag, 0, 2);
  igen.resize(igen.size() + 4, 0);

  std::vector<std::uint8_t> pdta, sdta, body;
  Chunk(sdta, "smpl", smpl);
  // Chunks are written in the order the preset list needs; pmod and imod share the one 10-byte
  // zero record, which every bag's modulator index 0 points at.
  for (auto [id, data] : {std::pair{"phdr", &phdr},
                          {"pbag", &pbag},
                          {"pmod", &mods},
                          {"pgen", &pgen},
                          {"inst", &inst},
                          {"ibag", &ibag},
                          {"imod", &mods},
                          {"igen", &igen},
                          {"shdr", &shdr}})
    Chunk(pdta, id, *data);
  Chunk(body, "LIST", List("INFO", info));
  Chunk(body, "LIST", List("sdta", sdta));
  Chunk(body, "LIST", List("pdta", pdta));
  std::vector<std::uint8_t> out;
  Chunk(out, "RIFF", List("sfbk", body));
  return out;
}

}  // namespace tulie::test
