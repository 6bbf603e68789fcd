// The engine of "コンピュータ Lv.2" against its first, straightforward form (strong_reference):
// the same evaluation on every position, and after every Think the same move, the same root value
// and the same next draw of the generator, in seeded games against the other engines and against
// itself and on crowded positions.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "bench/match_statistics.h"
#include "kit/rule_desc.h"
#include "plugins/aiStrong/level_two_engine.h"
#include "plugins/aiStrong/self_atari_check.h"
#include "plugins/aiStrong/strong_random.h"
#include "reference/aiStrong/level_two_engine.h"
#include "reference/aiStrong/reference_level_two.h"
#include "reference/crowded_positions.h"
#ifdef HAVE_BUILTIN_ENGINE
#include "engine/builtin_engine.h"
#include "engine/random.h"
#endif
#ifdef HAVE_LEVEL_ONE
#include "plugins/aiBeginner/level_one_engine.h"
#include "plugins/aiBeginner/library_state.h"
#endif

namespace Bavolta {
namespace {

#ifdef BAVOLTA_SANITIZE
constexpr int GameScale = 1;  // the sanitizer build plays a smaller share of the games
#else
constexpr int GameScale = 4;
#endif

int PeekStrongRandom() {
    const unsigned int state = StrongRandomState();
    const int next = DrawStrongRandom();
    SeedStrongRandom(state);
    return next;
}

// Both generators start every game from the same seed.
void SeedBoth(std::uint32_t seed) {
    SeedStrongRandom(seed);
    StrongReference::SeedRandom(seed);
}

// ---------------------------------------------------------------------------------------------
// The evaluator: a full load and every derived position score as the reference's full load does.

void ExpectSameEvaluation(PositionEvaluator& fast, const Game& game, const char* how) {
    StrongReference::PositionEvaluator reference;
    reference.Load(game);
    for (int colour : {Game::Black, Game::White}) {
        ASSERT_EQ(fast.Evaluate(colour), reference.Evaluate(colour))
            << how << ", colour " << colour << ", move " << game.CountMove();
    }
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            ASSERT_EQ(fast.Cell(x, y), reference.Cell(x, y)) << how << " at " << x << ", " << y;
        }
    }
}

// Random games packed into a corner, so that captures, outer-line links and bridged stones come
// up often; every position is loaded in full, and pushed from the one before it two moves deep.
TEST(LevelTwoReferenceTest, EvaluatorAgreesOnLoadedAndDerivedPositions) {
    std::mt19937 random(2024);
    PositionEvaluator fast;
    for (int round = 0; round < 6 * GameScale; ++round) {
        Game game;
        const int span = round % 2 == 0 ? 9 : 19;
        for (int ply = 0; ply < 120; ++ply) {
            const int x = static_cast<int>(random() % span);
            const int y = static_cast<int>(random() % span);
            if (game.PlaySelfAtari(x, y) > CHECK_WIN) continue;
            fast.Load(game);
            ASSERT_NO_FATAL_FAILURE(ExpectSameEvaluation(fast, game, "loaded"));
            // Two plies from here, through the stack the search uses.
            for (int tries = 0; tries < 8; ++tries) {
                const int bx = static_cast<int>(random() % span);
                const int by = static_cast<int>(random() % span);
                if (game.PlaySelfAtari(bx, by) > CHECK_WIN) continue;
                fast.Push(game.GetBoard());
                ASSERT_NO_FATAL_FAILURE(ExpectSameEvaluation(fast, game, "pushed"));
                const int cx = static_cast<int>(random() % span);
                const int cy = static_cast<int>(random() % span);
                if (game.PlaySelfAtari(cx, cy) <= CHECK_WIN) {
                    StrongReference::PositionEvaluator reference;
                    reference.Load(game);
                    for (int colour : {Game::Black, Game::White}) {
                        ASSERT_EQ(fast.EvaluateAfter(game.GetBoard(), colour),
                                  reference.Evaluate(colour));
                    }
                    game.Undo();
                }
                fast.Pop();
                game.Undo();
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameEvaluation(fast, game, "popped"));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Whole games: the host plays the reference's moves; the fast engine, fed the same moves, must
// choose each of them itself.

// One side played by Lv.2: the reference engine and the fast engine in step.
class TwinLevelTwo {
  public:
    explicit TwinLevelTwo(int colour) : fast(colour) {
        const BAVOLTA_RULE_DESC rule = *InitRuleDesc(&standardRule);
        reference = StrongReference::Initialize(&rule, colour, -1);
    }
    ~TwinLevelTwo() { StrongReference::Finalize(reference, -1); }
    TwinLevelTwo(const TwinLevelTwo&) = delete;
    TwinLevelTwo& operator=(const TwinLevelTwo&) = delete;

    int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) {
        const int answered = StrongReference::Think(reference, &move, last, -1);
        BAVOLTA_MOVE own{-1, -1};
        const int fastAnswered = fast.Think(own, last);
        const int ply = fast.game.CountMove();
        EXPECT_EQ(fastAnswered, answered) << "ply " << ply;
        if (answered != 0) {
            EXPECT_EQ(own.x, move.x) << "ply " << ply;
            EXPECT_EQ(own.y, move.y) << "ply " << ply;
        }
        if (ply > 2) {
            EXPECT_EQ(fast.rootValue, StrongReference::RootValue(reference)) << "ply " << ply;
        }
        EXPECT_EQ(PeekStrongRandom(), StrongReference::PeekRandom()) << "ply " << ply;
        ++compared;
        return answered;
    }

    static inline int compared = 0;

  private:
    BAVOLTA_RULE_DESC standardRule;
    BAVOLTA_AI_HANDLE reference;
    LevelTwoEngine fast;
};

// A side of a game: Lv.2 twins, the built-in engine or Lv.1.
class Side {
  public:
    virtual ~Side() = default;
    virtual int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) = 0;
};

class LevelTwoSide : public Side {
  public:
    explicit LevelTwoSide(int colour) : twin(colour) {}
    int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) override {
        return twin.Think(move, last);
    }

  private:
    TwinLevelTwo twin;
};

#ifdef HAVE_BUILTIN_ENGINE
class LevelZeroSide : public Side {
  public:
    explicit LevelZeroSide(int colour) {
        BAVOLTA_RULE_DESC rule;
        handle = AIInitialize(InitRuleDesc(&rule), colour, -1);
    }
    ~LevelZeroSide() override { AIFinalize(handle, -1); }
    int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) override {
        return AIThink(handle, &move, last, -1);
    }

  private:
    BAVOLTA_AI_HANDLE handle;
};
#endif

#ifdef HAVE_LEVEL_ONE
class LevelOneSide : public Side {
  public:
    int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) override {
        return engine.TakeTurn(&move, last, -1);
    }

  private:
    Beginner::LevelOneEngine engine;
};
#endif

enum class Opponent { LevelZero, LevelOne, LevelTwo };

std::unique_ptr<Side> MakeSide(Opponent kind, int colour) {
    switch (kind) {
#ifdef HAVE_BUILTIN_ENGINE
        case Opponent::LevelZero:
            return std::make_unique<LevelZeroSide>(colour);
#endif
#ifdef HAVE_LEVEL_ONE
        case Opponent::LevelOne:
            return std::make_unique<LevelOneSide>();
#endif
        default:
            return std::make_unique<LevelTwoSide>(colour);
    }
}

// Plays `games` seeded games of Lv.2 against `opponent`, colours alternating; the host judges
// every move with the kit's own Play and ends a game at a win, a refused move or a full board.
void PlayTwinGames(Opponent opponent, int games) {
    for (int g = 0; g < games; ++g) {
        const std::uint32_t seed = Bench::GameSeed(7, g);
        const bool strongBlack = g % 2 == 0;
        std::unique_ptr<Side> black =
            MakeSide(strongBlack ? Opponent::LevelTwo : opponent, Game::Black);
        std::unique_ptr<Side> white =
            MakeSide(strongBlack ? opponent : Opponent::LevelTwo, Game::White);
        SeedBoth(seed);
#ifdef HAVE_BUILTIN_ENGINE
        SeedRandom(seed);
#endif
#ifdef HAVE_LEVEL_ONE
        Beginner::ResetSharedState(seed);
#endif
        Game host;
        BAVOLTA_MOVE last{0, 0};
        for (int ply = 0; ply < Board::PointCount; ++ply) {
            Side& mover = host.GetTurn() == Game::Black ? *black : *white;
            BAVOLTA_MOVE move{0, 0};
            if (mover.Think(move, ply == 0 ? nullptr : &last) == 0) break;
            if (host.Play(move.x, move.y) != Game::MoveOk) break;
            last = move;
        }
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << "game " << g << " (seed " << seed << ") differs";
            return;
        }
    }
}

struct GamesCase {
    const char* name;
    Opponent opponent;
    int games;  // before GameScale
};

// Test listings show the case's name rather than the bytes of the record.
void PrintTo(const GamesCase& c, std::ostream* out) { *out << c.name; }

const GamesCase GamesCases[] = {
    {"InSelfPlay", Opponent::LevelTwo, 3},
#ifdef HAVE_BUILTIN_ENGINE
    {"AgainstLevelZero", Opponent::LevelZero, 4},
#endif
#ifdef HAVE_LEVEL_ONE
    {"AgainstLevelOne", Opponent::LevelOne, 4},
#endif
};

class LevelTwoReferenceGames : public testing::TestWithParam<GamesCase> {};

TEST_P(LevelTwoReferenceGames, SameChoices) {
    TwinLevelTwo::compared = 0;
    PlayTwinGames(GetParam().opponent, GetParam().games * GameScale);
    std::printf("compared %d Thinks\n", TwinLevelTwo::compared);
}

INSTANTIATE_TEST_SUITE_P(Opponents, LevelTwoReferenceGames, testing::ValuesIn(GamesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Crowded positions: every stone but the last is set up in both engines' games as their drivers
// would have played them, then each thinks with the last stone as the opponent's move.
TEST(LevelTwoReferenceTest, SameChoicesOnCrowdedPositions) {
    for (int n = 0; n < GameScale; ++n) {
        const std::vector<BAVOLTA_MOVE> moves =
            Bench::CrowdedPosition(Bench::GameSeed(11, n), 150 + 30 * n);
        ASSERT_GE(moves.size(), 150u);
        const int colour = moves.size() % 2 == 0 ? Game::Black : Game::White;
        LevelTwoEngine fast(colour);
        StrongReference::LevelTwoEngine reference(colour);
        for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
            fast.game.PlaySelfAtari(moves[i].x, moves[i].y);
            fast.MarkProximity(moves[i].x, moves[i].y);
            reference.game.PlaySelfAtari(moves[i].x, moves[i].y);
            reference.MarkProximity(moves[i].x, moves[i].y);
        }
        SeedBoth(1);
        BAVOLTA_MOVE fastMove{-1, -1};
        BAVOLTA_MOVE referenceMove{-1, -1};
        ASSERT_EQ(fast.Think(fastMove, &moves.back()),
                  reference.Think(referenceMove, &moves.back()));
        EXPECT_EQ(fastMove.x, referenceMove.x) << "position " << n;
        EXPECT_EQ(fastMove.y, referenceMove.y) << "position " << n;
        EXPECT_EQ(fast.rootValue, reference.rootValue) << "position " << n;
    }
}

}  // namespace
}  // namespace Bavolta
