#pragma once

#include <memory>
#include <vector>

#include "kit/bavolta_ai.h"
#include "kit/board.h"
#include "kit/string_data.h"

namespace Bavolta {

// The game: the rule in force, the side to move, the live board, the captures of the last move
// and the history. Each history entry keeps the whole board after its move, so Undo restores a
// copy and replays nothing. No virtual operations; engines derive from it and use its state.
class Game : public StoneColours {
  public:
    // Answer of CheckMove and Play; codes below MoveOccupied are legal moves.
    enum CheckResult : int {
        MoveOk = 0,
        MoveWins = 1,
        MoveOccupied = 2,  // occupied or off the board
        MoveSuicide = 3,
        MoveKo = 4,
        MoveOverline = 5,  // black only
    };

    struct Move {
        EBlackOrWhite colour;
        int x;
        int y;
        int captured;  // stones the move removed
    };

    // One history entry: the board after the move and its captures, and the move.
    struct Context {
        Board board;
        Move move;
    };

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Takes the record when CheckRuleDesc accepts it and its version is at most 100; a null
    // record is refused.
    bool SetRule(const BAVOLTA_RULE_DESC* desc);
    // Empty board, black to move, no history, no captures; the rule stays.
    void Reset();
    // Judges and, when legal, plays a stone of the side to move. The turn passes unless it wins.
    CheckResult Play(int x, int y);
    // Judges a stone of `colour` at (x, y) on `position` under this game's rule and ko state;
    // `position` is never changed. The ko test reads this game's own history.
    CheckResult CheckMove(const Board& position, int x, int y, EBlackOrWhite colour) const;
    // Takes the last move back; nothing happens on an empty history.
    void Undo();
    int CountMove() const;
    // The move of entry `index`; all fields 0 for an index outside the history.
    Move GetMove(int index) const;
    Move GetLastMove() const;
    const Board& GetBoard() const { return *board; }
    EBlackOrWhite GetTurn() const { return turn; }
    const BAVOLTA_RULE_DESC& GetRule() const { return rule; }
    int GetLastCaptured() const { return lastCaptured; }
    // Every entry, oldest first, for readers that browse or export the game.
    const std::vector<Context>& GetHistory() const { return history; }

    // None for None, White for Black, Black for every other value.
    static EBlackOrWhite Opponent(EBlackOrWhite colour);
    // The point value of a colour: 1 for Black, 2 for White, 0 otherwise.
    static EBlackOrWhite StoneOf(EBlackOrWhite colour);
    // Consecutive stones of `colour` from (x, y) in steps of (dx, dy) inside the inner board.
    static int RunLength(const Board& position, int x, int y, int dx, int dy, int outer,
                         EBlackOrWhite colour);
    // Longest line of `colour` through (x, y) over the four axes, counted inside the inner board.
    static int LineThrough(const Board& position, int x, int y, EBlackOrWhite colour, int outer);
    // Appends the string of `colour` that holds (x, y), if any, writing its id into `labels`.
    static void StringAt(StringData& data, StringData::LabelArray& labels, EBlackOrWhite colour,
                         int x, int y, const Board& position);
    // Removes the strings of `colour` next to (x, y) that have no liberty; answers the stones
    // removed.
    static int Capture(Board& position, EBlackOrWhite colour, int x, int y);

#ifdef BAVOLTA_SELF_ATARI
    // aiStrong's variants, defined in plugins/aiStrong: CheckMove's codes shifted by one above
    // the self-atari code 1 (SelfAtariCheck); PlaySelfAtari plays codes 0 to 2 and answers 2 for
    // a win, 0 for every other move it plays.
    int CheckMoveSelfAtari(const Board& position, int x, int y, EBlackOrWhite colour) const;
    int PlaySelfAtari(int x, int y);
#endif

  protected:
    BAVOLTA_RULE_DESC rule;
    EBlackOrWhite turn;
    std::unique_ptr<Board> board;
    int lastCaptured;
    std::vector<Context> history;
};

}  // namespace Bavolta
