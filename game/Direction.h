// The four directions of a move, their move letters and their words, in one table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tulie {

// None asks for no move: a hover away from the heroine's neighbours, or nothing asked yet.
enum class Direction { None, Up, Down, Left, Right };

struct DirectionName {
  Direction direction;
  char letter;            // in solutions and replays
  std::string_view word;  // in messages and test names
  int dc;                 // the column step
  int dr;                 // the row step
};

inline constexpr std::array<DirectionName, 4> kDirections{{
    {Direction::Up, 'U', "up", 0, -1},
    {Direction::Down, 'D', "down", 0, 1},
    {Direction::Left, 'L', "left", -1, 0},
    {Direction::Right, 'R', "right", 1, 0},
}};

// The table row of a direction, or nothing for Direction::None.
constexpr std::optional<DirectionName> NameOf(Direction direction) {
  for (const DirectionName& d : kDirections)
    if (d.direction == direction) return d;
  return std::nullopt;
}

// The direction of a move letter, or nothing for any other character.
constexpr std::optional<Direction> DirectionOfLetter(char letter) {
  for (const DirectionName& d : kDirections)
    if (d.letter == letter) return d.direction;
  return std::nullopt;
}

constexpr std::string_view WordOf(Direction direction) {
  const auto name = NameOf(direction);
  return name ? name->word : std::string_view("none");
}

}  // namespace tulie
