#pragma once

namespace Bavolta {

// Answer of Game::CheckMoveSelfAtari and Game::PlaySelfAtari (aiStrong's build of the kit): the
// kit's CheckResult shifted by one above the new code CHECK_SELF_ATARI. Codes 0 to 2 are moves
// that PlaySelfAtari carries out.
enum SelfAtariCheck : int {
    CHECK_OK = 0,
    CHECK_SELF_ATARI = 1,  // legal, captures nothing, leaves the new string one liberty
    CHECK_WIN = 2,
    CHECK_OCCUPIED = 3,  // occupied or off the board
    CHECK_SUICIDE = 4,
    CHECK_KO = 5,
    CHECK_OVERLINE = 6,  // black only
};

}  // namespace Bavolta
