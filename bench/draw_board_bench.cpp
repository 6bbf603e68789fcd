// Times one board redraw (TBavoltaMainForm::DrawBoard) on fixed scenes, and the straightforward
// drawing that it replaced (reference/app/reference_board_drawing.cpp) on the same scenes. The
// window is never shown, so the redraw's repaint paints nothing: the figures are the drawing alone.
// Each iteration is timed by the thread's own CPU clock (CLOCK_THREAD_CPUTIME_ID, manual time),
// so Qt's other threads and the machine's load stay out of the figures. Runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <random>

#include "app/mainform.h"
#include "bench/match_statistics.h"
#include "reference/app/reference_board_drawing.h"

namespace {

using Bavolta::Game;

enum SceneId { Empty, MidGame, CrowdedMarks, Numbers, ShadowedNumbers, NewColourNumbers };

const char* const SceneNames[] = {
    "empty board",
    "60 stones",
    "237 stones, every mark",
    "237 stones, every mark, 361 numbers",
    "237 stones, every mark, 361 numbers, shadow",
    "237 stones, every mark, 361 numbers, new colour each redraw",
};

double ThreadSeconds() { return Bavolta::Bench::ClockMs(CLOCK_THREAD_CPUTIME_ID) / 1e3; }

// The one window of the program; main makes it after the application object and deletes it
// before that object goes.
TBavoltaMainForm* Window = nullptr;

// Plays `moves` seeded random legal moves that do not win, under the standard rule, one line of
// the moves list each, and selects the last line.
void PlayMoves(TBavoltaMainForm& form, int moves) {
    form.CurrentRule = &form.StandardRule;
    form.Game.Reset();
    form.MovesList->clear();
    std::mt19937 random(1234);
    for (int tries = 0; moves > 0 && tries < 100000; ++tries) {
        const int x = static_cast<int>(random() % Bavolta::Board::Size);
        const int y = static_cast<int>(random() % Bavolta::Board::Size);
        if (form.Game.CheckMove(form.Game.GetBoard(), x, y, form.Game.GetTurn()) != Game::MoveOk) {
            continue;
        }
        form.Game.Play(x, y);
        form.MovesList->addItem(QString::number(form.MovesList->count() + 1));
        --moves;
    }
    if (form.MovesList->count() > 0) form.MovesList->setCurrentRow(form.MovesList->count() - 1);
}

// Puts a scene on the window: a running game, so every mark whose option is on is drawn.
void SetUp(TBavoltaMainForm& form, SceneId scene) {
    PlayMoves(form, scene == Empty ? 0 : scene == MidGame ? 60 : 240);
    form.GameOver = false;
    const bool marks = scene >= CrowdedMarks;
    form.AtariMenu->setChecked(marks);
    form.ReachMenu->setChecked(marks);
    form.LastMoveMenu->setChecked(marks);
    const bool numbers = scene >= Numbers;
    form.DebugId = numbers ? 0 : -1;
    // Every value but "nothing here", spread over the board.
    for (int i = 0; i < Bavolta::Board::Size * Bavolta::Board::Size; ++i) {
        form.DebugBoard[i] = static_cast<signed char>(i * 97 % 255 - 127);
    }
    form.DebugFontColor = QColor(0, 255, 255);
    form.DebugShadowColor = QColor(128, 0, 0);
    form.ShadowedDebugFont->setChecked(scene == ShadowedNumbers);
}

int Stones(const Bavolta::Board& board) {
    int stones = 0;
    for (int y = 0; y < Bavolta::Board::Size; ++y) {
        for (int x = 0; x < Bavolta::Board::Size; ++x) stones += board.Get(x, y) != Game::None;
    }
    return stones;
}

// Times `draw` on scene arg 0; a changing colour, when the scene asks for one, is set outside
// the timed part.
template <typename Draw>
void TimeRedraws(benchmark::State& state, Draw draw) {
    const auto scene = static_cast<SceneId>(state.range(0));
    TBavoltaMainForm& form = *Window;
    SetUp(form, scene);
    draw(form);  // warm up: the first redraw of a look makes its number pictures
    int redraw = 0;
    for (auto _ : state) {
        if (scene == NewColourNumbers) form.DebugFontColor = QColor(0, 255, ++redraw % 2 * 255);
        const double start = ThreadSeconds();
        draw(form);
        state.SetIterationTime(ThreadSeconds() - start);
    }
    state.SetLabel(std::string(SceneNames[scene]) + " (" +
                   std::to_string(Stones(form.Game.GetBoard())) + " stones)");
}

void BM_DrawBoard(benchmark::State& state) {
    TimeRedraws(state, [](TBavoltaMainForm& form) { form.DrawBoard(); });
}

void BM_ReferenceDrawing(benchmark::State& state) {
    TimeRedraws(state, [](TBavoltaMainForm& form) {
        benchmark::DoNotOptimize(ReferenceBoardPicture(form));
    });
}

BENCHMARK(BM_DrawBoard)
    ->DenseRange(Empty, NewColourNumbers)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceDrawing)
    ->DenseRange(Empty, ShadowedNumbers)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBavoltaMainForm form;
    Window = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
