// The fast search against the reference (the first, straightforward search, kept unchanged in
// reference/aiBeginner): on every position both must reach the same root value, choose the same
// move and leave their generators at the same next draw. The positions come from seeded games
// against "コンピュータ Lv.0" and against itself, and from crowded boards, so they cover the
// opening, long games, captures that deepen the search and positions with hundreds of candidates.
// In the sanitizer build the fast search also checks, at every node, that the run totals it
// carries are those of a whole-board scan, so a wrong update fails where it happens.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "engine/builtin_engine.h"
#include "engine/random.h"
#include "kit/game.h"
#include "kit/rule_desc.h"
#include "plugins/aiBeginner/level_one_engine.h"
#include "plugins/aiBeginner/library_state.h"
#include "reference/aiBeginner/level_one_engine.h"
#include "reference/aiBeginner/library_state.h"
#include "reference/aiBeginner/reference_level_one.h"
#include "reference/aiBeginner/to_reference.h"
#include "reference/crowded_positions.h"
#include "tests/plugins/aiBeginner/beginner_picture.h"

namespace Bavolta::Beginner {
namespace {

int PeekNextDraw() {
    Random15 copy = SharedState().random;
    return copy.Draw();
}

class ReferenceComparison : public ::testing::Test {
  protected:
#ifdef BAVOLTA_SANITIZE
    // The sanitizer build also checks the run totals of every node the fast search visits.
    void SetUp() override { LevelOneSearch::audit = {true, 0, 0}; }
    void TearDown() override {
        EXPECT_GT(LevelOneSearch::audit.checked, 0);
        LevelOneSearch::audit = {};
    }
#endif

    // Both libraries as if just loaded with the same seed, searching to `depthLimit`.
    static void ResetBoth(std::uint32_t seed, int depthLimit) {
        ResetSharedState(seed);
        BeginnerReference::ResetSharedState(seed);
        SharedState().depthLimit = depthLimit;
        BeginnerReference::SharedState().depthLimit = depthLimit;
    }

    // Searches `board` with both and expects the same results. Answers whether the fast search
    // chose a move.
    bool ExpectSameSearch(const EngineBoard& board, const std::string& where) {
        const int value = LevelOneEngine::Search(board);
#ifdef BAVOLTA_SANITIZE
        EXPECT_EQ(LevelOneSearch::audit.wrong, 0)
            << where << ": the search carried run totals that differ from ScoreAllRuns";
        LevelOneSearch::audit.wrong = 0;
#endif
        const int referenceValue =
            BeginnerReference::LevelOneEngine::Search(ToReference(board), 0.0, INT_MAX);
        const LibraryState& fast = SharedState();
        const BeginnerReference::LibraryState& reference = BeginnerReference::SharedState();
        EXPECT_EQ(value, referenceValue) << where;
        EXPECT_EQ(fast.chosenByLastSearch, reference.chosenByLastSearch) << where;
        if (fast.chosenByLastSearch && reference.chosenByLastSearch) {
            EXPECT_EQ(fast.chosenX, reference.chosenX) << where;
            EXPECT_EQ(fast.chosenY, reference.chosenY) << where;
        }
        EXPECT_EQ(PeekNextDraw(), BeginnerReference::PeekNextDraw()) << where;
        ++compared;
        return fast.chosenByLastSearch;
    }

    // A seeded game of Lv.1 (black when `beginnerBlack`) against Lv.0, or against itself, every
    // move judged by the kit; every search of Lv.1 is compared.
    void PlayCompared(bool againstBuiltin, bool beginnerBlack, std::uint32_t seed, int depthLimit,
                      int maxPlies) {
        ResetBoth(seed, depthLimit);
        const Game::EBlackOrWhite builtinColour = beginnerBlack ? Game::White : Game::Black;
        BAVOLTA_RULE_DESC rule;
        InitRuleDesc(&rule);
        BAVOLTA_AI_HANDLE builtin =
            againstBuiltin ? AIInitialize(&rule, builtinColour, -1) : nullptr;
        SeedRandom(seed);  // after AIInitialize, which seeds Lv.0 from the clock
        Game host;
        EngineBoard board;
        BAVOLTA_MOVE last{0, 0};
        for (int ply = 0; ply < maxPlies; ++ply) {
            BAVOLTA_MOVE move{0, 0};
            if (againstBuiltin && host.GetTurn() == builtinColour) {
                if (AIThink(builtin, &move, ply == 0 ? nullptr : &last, -1) == 0) break;
            } else {
                const std::string where = "seed " + std::to_string(seed) + " ply " +
                                          std::to_string(ply) + " depth " +
                                          std::to_string(depthLimit);
                if (!ExpectSameSearch(board, where)) break;
                move = {SharedState().chosenX, SharedState().chosenY};
            }
            board.Play(move.x, move.y);
            last = move;
            if (host.Play(move.x, move.y) != Game::MoveOk) break;  // a win, or a refused move
        }
        if (builtin != nullptr) AIFinalize(builtin, -1);
    }

    int compared = 0;
};

// Whole games at the normal depth, and more at depth 2 (the limit after a slow search), which
// the reference searches many times faster.
TEST_F(ReferenceComparison, SameChoicesInSeededGames) {
#ifdef BAVOLTA_SANITIZE
    // A short opening at the normal depth and a few games at depth 2 keep the run cheap.
    constexpr int deepGames = 1;
    constexpr int deepPlies = 40;
    constexpr int games = 4;
#else
    constexpr int deepGames = 3;
    constexpr int deepPlies = 361;
    constexpr int games = 12;
#endif
    for (int g = 0; g < games; ++g) {
        const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(g) * 2654435761u;
        if (g < deepGames) {
            PlayCompared(true, g % 2 == 0, seed, 3, deepPlies);
            PlayCompared(false, true, seed, 3, deepPlies);
        }
        PlayCompared(true, g % 2 == 1, seed + 1, 2, 361);
        PlayCompared(false, true, seed + 1, 2, 361);
    }
    RecordProperty("positions", compared);
}

// Boards of 100 to 250 scattered stones: hundreds of candidates, strings in atari everywhere.
TEST_F(ReferenceComparison, SameChoicesOnCrowdedBoards) {
#ifdef BAVOLTA_SANITIZE
    constexpr int boards = 4;
#else
    constexpr int boards = 16;
#endif
    for (int i = 0; i < boards; ++i) {
        const int stones = 100 + 150 * i / boards;
        EngineBoard board;
        for (const BAVOLTA_MOVE& move : Bench::CrowdedPosition(77u + i, stones)) {
            board.Play(move.x, move.y);
        }
        ResetBoth(5u + i, 2);
        ExpectSameSearch(board, "crowded board " + std::to_string(i));
    }
}

// Before the third move the candidates are not judged, and the search plays each through Play,
// which refuses an occupied point and leaves the child as it was. Boards set up by hand can have
// such points; the values must still agree.
TEST_F(ReferenceComparison, SameChoicesWhereOpeningCandidatesAreRefused) {
    EngineBoard firstMove = Testing::BoardFromPicture(
        {
            "XO.",
            ".X.",
            "O..",
        },
        White, 8, 8);
    firstMove.moveCount = 1;
    EngineBoard centreTaken = Testing::BoardFromPicture({"O"}, Black, 9, 9);
    centreTaken.moveCount = 0;
    for (int depthLimit : {2, 3}) {
        ResetBoth(3, depthLimit);
        ExpectSameSearch(firstMove, "first move, depth " + std::to_string(depthLimit));
        ExpectSameSearch(centreTaken, "centre taken, depth " + std::to_string(depthLimit));
    }
}

}  // namespace
}  // namespace Bavolta::Beginner
