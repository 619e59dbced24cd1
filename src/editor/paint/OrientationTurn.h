#pragma once

#include <array>
#include <cstddef>

namespace editor {

// An orientation code read as a left-right mirror followed by clockwise quarter turns; this is
// what the code does to directions inside the piece.
struct OrientationTurn {
    bool mirror = false;
    int quarterTurns = 0; // clockwise, 0..3
};

// Codes 0..7 as orientPiece builds them: 2 (top-bottom) is a mirror and a half turn, 4 (the
// main diagonal) a mirror and three quarter turns, 7 (the other diagonal) a mirror and one.
constexpr OrientationTurn orientationTurn(int code) {
    constexpr std::array<OrientationTurn, 8> turns{{{false, 0},
                                                    {true, 0},
                                                    {true, 2},
                                                    {false, 2},
                                                    {true, 3},
                                                    {false, 1},
                                                    {false, 3},
                                                    {true, 1}}};
    return turns.at(static_cast<std::size_t>(code));
}

} // namespace editor
