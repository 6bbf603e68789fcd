// Seeded random games: play/undo identity, and the move judgement against a plain reference
// that follows the rules step by step with the stone-group analysis.
#include <gtest/gtest.h>

#include <random>

#include "kit/game.h"
#include "kit/string_data.h"

namespace {

using Bavolta::Board;
using Bavolta::Game;
using Bavolta::StringData;

// Offsets of the four orthogonal neighbours, the only points ReferenceCapture inspects around a
// new stone.
constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Captures as the rules state them: every neighbouring string built first, then removed in list
// order when it has no liberty and its first stone is still there.
int ReferenceCapture(Board& position, Game::EBlackOrWhite colour, int x, int y) {
    // One label array is shared by all four StringAt calls below.
    StringData data;
    StringData::LabelArray labels;
    labels.fill(-1);
    for (const auto& step : kSteps) {
        Game::StringAt(data, labels, colour, x + step[0], y + step[1], position);
    }
    int removed = 0;
    for (const StringData::String& string : data.strings) {
        const StringData::Position& first = *string.stones.begin();
        // A string whose first stone is already gone was removed earlier in this loop, so its
        // stones are not cleared or counted a second time.
        if (!string.liberties.empty() || position.Get(first.x, first.y) != Game::StoneOf(colour)) {
            continue;
        }
        for (const StringData::Position& stone : string.stones) {
            position.Set(stone.x, stone.y, Game::None);
        }
        removed += static_cast<int>(string.stones.size());
    }
    return removed;
}

// Judges in a fixed order: occupied, black overline, win, then capture, suicide and ko. Off-board
// points read as OffBoard, so they also count as occupied. Because of this order, a winning stone
// is reported as a win even if it has no liberty or retakes a ko.
Game::CheckResult ReferenceCheckMove(const Game& game, const Board& position, int x, int y,
                                     Game::EBlackOrWhite colour) {
    const BAVOLTA_RULE_DESC& rule = game.GetRule();
    if (position.Get(x, y) != Game::None) return Game::MoveOccupied;
    Board copy = position;
    copy.Set(x, y, Game::StoneOf(colour));
    // The overline is counted with no outer lines, so an eighth black stone on an outer line still
    // makes the line too long.
    if (colour == Game::Black && Game::LineThrough(copy, x, y, Game::Black, 0) > rule.lineLength) {
        return Game::MoveOverline;
    }
    const int line = Game::LineThrough(copy, x, y, colour, rule.outerInvalidLines);
    // Only inner stones count toward a win. Black needs exactly lineLength; white needs lineLength
    // or more, so under the standard rule of 7 a white eight wins.
    if (colour == Game::Black ? line == rule.lineLength : line >= rule.lineLength) {
        return Game::MoveWins;
    }
    // Captures are removed from the copy before the liberty test, so a stone with no liberty of
    // its own that takes a neighbouring string becomes legal.
    const int captured = ReferenceCapture(copy, Game::Opponent(colour), x, y);
    StringData own;
    StringData::LabelArray labels;
    labels.fill(-1);
    Game::StringAt(own, labels, colour, x, y, copy);
    if (own.strings.at(0).liberties.empty()) return Game::MoveSuicide;
    const Game::Move last = game.GetLastMove();
    // Ko means three things at once: this move takes exactly one stone, the previous move also
    // took exactly one, and the point of the previous move is now empty, so the stone just played
    // is the one retaken.
    if (captured == 1 && game.GetLastCaptured() == 1 && copy.Get(last.x, last.y) == Game::None) {
        return Game::MoveKo;
    }
    return Game::MoveOk;
}

// Holds everything Undo must restore, compared with the defaulted == after each play and undo.
struct Snapshot {
    Board board;
    int lastCaptured;
    Game::EBlackOrWhite turn;
    int count;

    explicit Snapshot(const Game& game)
        : board(game.GetBoard()),
          lastCaptured(game.GetLastCaptured()),
          turn(game.GetTurn()),
          count(game.CountMove()) {}
    bool operator==(const Snapshot&) const = default;
};

// With no moves, the game must equal a new one; otherwise the board and capture count must match
// the last history record.
void ExpectHistoryConsistent(const Game& game) {
    if (game.CountMove() == 0) {
        EXPECT_EQ(game.GetBoard(), Board());
        EXPECT_EQ(game.GetLastCaptured(), 0);
        EXPECT_EQ(game.GetTurn(), Game::Black);
        return;
    }
    EXPECT_EQ(game.GetBoard(), game.GetHistory().back().board);
    EXPECT_EQ(game.GetLastCaptured(), game.GetLastMove().captured);
}

// Each seed fixes the whole sequence of moves, so the seed and move number in a failure message
// reproduce it.
TEST(GameProperty, RandomGamesPlayUndoAndJudgeConsistently) {
    constexpr int kGames = 24;
    constexpr int kMovesPerGame = 400;
    int captures = 0;
    int refusals[6] = {};
    for (int seed = 1; seed <= kGames; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coordinate(0, 18);
        std::uniform_int_distribution<int> percent(0, 99);
        Game game;
        bool won = false;
        int retakeX = -1, retakeY = -1;  // the stone a single capture just removed
        for (int move = 0; move < kMovesPerGame && !won; ++move) {
            // Judge a handful of points against the reference, the retake of a single capture
            // first so that ko comes up, then random ones; play the first legal point.
            int x = -1, y = -1;
            // Up to 40 points are tried; the first try takes the point emptied by the last single
            // capture, so ko positions actually arise.
            for (int attempt = 0; attempt < 40; ++attempt) {
                const int px = attempt == 0 && retakeX >= 0 ? retakeX : coordinate(random);
                const int py = attempt == 0 && retakeX >= 0 ? retakeY : coordinate(random);
                const Board before = game.GetBoard();
                const Game::CheckResult result =
                    game.CheckMove(game.GetBoard(), px, py, game.GetTurn());
                // CheckMove must not change the board it judges.
                ASSERT_EQ(game.GetBoard(), before);
                ASSERT_EQ(result, ReferenceCheckMove(game, before, px, py, game.GetTurn()))
                    << "seed " << seed << ", move " << move << " at (" << px << ", " << py << ")";
                // Counts every result, legal ones included, indexed by the CheckResult value.
                ++refusals[result];
                if (result < Game::MoveOccupied) {
                    x = px;
                    y = py;
                    break;
                }
            }
            // If none of the 40 tries is playable, this game ends early.
            if (x < 0) break;

            const Snapshot before(game);
            Board expected = game.GetBoard();
            expected.Set(x, y, Game::StoneOf(game.GetTurn()));
            const int expectedCaptured =
                ReferenceCapture(expected, Game::Opponent(game.GetTurn()), x, y);

            // Each move is played, undone and played again. The undo must restore the snapshot
            // exactly, and the replay must give the same result, so the game goes on from a real
            // move.
            const Game::CheckResult result = game.Play(x, y);
            ASSERT_LT(result, Game::MoveOccupied);
            ASSERT_EQ(game.GetBoard(), expected) << "seed " << seed << ", move " << move;
            ASSERT_EQ(game.GetLastCaptured(), expectedCaptured);
            captures += expectedCaptured;
            game.Undo();
            ASSERT_TRUE(Snapshot(game) == before) << "seed " << seed << ", move " << move;

            ASSERT_EQ(game.Play(x, y), result);
            won = result == Game::MoveWins;
            retakeX = retakeY = -1;
            // After a single capture, the emptied point is found by comparing with the board
            // before the move; it becomes the first try on the next turn.
            if (game.GetLastCaptured() == 1) {
                for (int i = 0; i < Board::PointCount; ++i) {
                    if (before.board.Get(i % 19, i / 19) != Game::None &&
                        game.GetBoard().Get(i % 19, i / 19) == Game::None) {
                        retakeX = i % 19;
                        retakeY = i / 19;
                    }
                }
            }
            ExpectHistoryConsistent(game);

            // Now and then take a move or two back and play on from there.
            if (!won && percent(random) < 5) {
                game.Undo();
                ExpectHistoryConsistent(game);
                if (percent(random) < 50) {
                    game.Undo();
                    ExpectHistoryConsistent(game);
                }
            }
        }
    }
    // The games must have reached the rules worth checking.
    EXPECT_GT(captures, 0);
    // Without these checks, the run could pass without ever reaching a suicide or a ko.
    EXPECT_GT(refusals[Game::MoveSuicide], 0);
    EXPECT_GT(refusals[Game::MoveKo], 0);
}

}  // namespace
