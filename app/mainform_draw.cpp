// Board drawing: the whole picture is made anew from the background, the position the moves list
// selects and the marks the display options ask for.
#include <QAction>
#include <QListWidget>
#include <QPainter>
#include <cstring>

#include "app/mainform.h"
#include "app/sprites.h"
#include "kit/line_geometry.h"
#include "kit/straight_data.h"
#include "kit/string_data.h"
#include "kit/threat_map.h"

namespace {

using Bavolta::Game;

constexpr int BoardWidth = 432;
constexpr int BoardHeight = 518;
constexpr int Size = Bavolta::Board::Size;

// Top-left corner of the 22 x 22 sprite cell of point (x, y).
int CellX(int x) { return 8 + 22 * x; }
int CellY(int y) { return 51 + 22 * y; }

// A completed line: black exactly the line length, any other colour the line length or more,
// both counted on the inner board.
bool IsCompletedLine(const Bavolta::StraightData::Straight& s, int lineLength, int outer) {
    if (s.length < lineLength) return false;
    const auto inner = [outer](const Bavolta::StraightData::Position& p) {
        return Bavolta::Board::IsInner(p.x, p.y, outer);
    };
    if (s.colour == Game::Black) return s.length == lineLength && inner(s.NearEnd());
    if (inner(s.NearEnd())) return true;
    int innerCount = s.length;
    for (const auto* end : {&s.end1, &s.end2}) {
        if (!inner(*end)) innerCount -= outer - Bavolta::EdgeDistance(*end);
    }
    return innerCount >= lineLength;
}

// Copies the background onto the board bitmap: straight row copies when the two share size and
// layout, else the painter's plain source copy, which scales.
void CopyBackground(QImage& bitmap, const QImage& background) {
    if (background.size() == bitmap.size() && background.format() == bitmap.format()) {
        const qsizetype rowBytes = qsizetype(bitmap.width()) * (bitmap.depth() / 8);
        unsigned char* to = bitmap.bits();
        const unsigned char* from = background.constBits();
        for (int y = 0; y < bitmap.height(); ++y) {
            std::memcpy(to + y * bitmap.bytesPerLine(), from + y * background.bytesPerLine(),
                        rowBytes);
        }
        return;
    }
    QPainter painter(&bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(bitmap.rect(), background);
}

}  // namespace

int TBavoltaMainForm::SelectedMoveIndex() const {
    QListWidgetItem* item = MovesList->currentItem();
    return item != nullptr && item->isSelected() ? MovesList->row(item) : -1;
}

void TBavoltaMainForm::DrawBoard() {
    // A 24-bit copy of the background, in the bitmap of the last redraw when it fits.
    BoardImage->Invalidate();
    QImage& bitmap = BoardImage->Picture;
    if (bitmap.size() != QSize(BoardWidth, BoardHeight) ||
        bitmap.format() != QImage::Format_BGR888) {
        bitmap = QImage(BoardWidth, BoardHeight, QImage::Format_BGR888);
    }
    CopyBackground(bitmap, BoardImageHolder);

    // The position after the selected move, else the live board.
    const int selected = SelectedMoveIndex();
    const auto& history = Game.GetHistory();
    const Bavolta::Board& board = selected >= 0 && selected < static_cast<int>(history.size())
                                      ? history[selected].board
                                      : Game.GetBoard();

    for (int x = 0; x < Size; ++x) {
        for (int y = 0; y < Size; ++y) {
            const Game::EBlackOrWhite v = board.Get(x, y);
            if (v == Game::Black || v == Game::White) {
                DrawDdsSprite(bitmap, CellX(x), CellY(y), StoneSprite(v));
            }
        }
    }

    // Reach and atari marks follow a running game; outside one they show only on earlier
    // positions, and the final position is shown without them.
    DrawLastMove();
    if (!GameOver || selected != MovesList->count() - 1) {
        DrawReach(board);
        DrawAtari(board);
    }
    DrawStraights(board);
    if (DebugId >= 0) DrawDebugInfo(bitmap);

    BoardImage->Repaint();
}

void TBavoltaMainForm::DrawLastMove() { DrawLastMove(BoardImage->Picture, DrawDdsSprite); }

void TBavoltaMainForm::DrawReach(const Bavolta::Board& board) {
    DrawReach(board, BoardImage->Picture, DrawDdsSprite);
}

void TBavoltaMainForm::DrawAtari(const Bavolta::Board& board) {
    DrawAtari(board, BoardImage->Picture, DrawDdsSprite);
}

void TBavoltaMainForm::DrawStraights(const Bavolta::Board& board) {
    DrawStraights(board, BoardImage->Picture, DrawDdsSprite);
}

void TBavoltaMainForm::DrawLastMove(QImage& bitmap, SpriteBlend blend) const {
    const int selected = SelectedMoveIndex();
    if (!LastMoveMenu->isChecked() || selected < 0) return;
    const Game::Move move = Game.GetMove(selected);
    blend(bitmap, CellX(move.x), CellY(move.y),
          LastMoveSprite(move.colour == Game::Black ? Game::Black : Game::White));
}

void TBavoltaMainForm::DrawReach(const Bavolta::Board& board, QImage& bitmap,
                                 SpriteBlend blend) const {
    if (!ReachMenu->isChecked()) return;
    PointMap black, white;
    const BAVOLTA_RULE_DESC& rule = Game.GetRule();
    Bavolta::WinningPointMap(black, board, rule, Game::Black);
    Bavolta::WinningPointMap(white, board, rule, Game::White);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const signed char b = black[y * Size + x], w = white[y * Size + x];
            const unsigned char* sprite = nullptr;
            if (b == 0 || w == 0) {
                sprite = ReachPointSprite();
            } else if (b != PointMapNone) {
                sprite = ReachStoneSprite(Game::Black);
            } else if (w != PointMapNone) {
                sprite = ReachStoneSprite(Game::White);
            }
            if (sprite != nullptr) blend(bitmap, CellX(x), CellY(y), sprite);
        }
    }
}

void TBavoltaMainForm::DrawAtari(const Bavolta::Board& board, QImage& bitmap,
                                 SpriteBlend blend) const {
    if (!AtariMenu->isChecked()) return;
    const Bavolta::StringData strings(board);
    for (const auto& string : strings.strings) {
        if (string.liberties.size() != 1) continue;
        const auto& liberty = *string.liberties.begin();
        blend(bitmap, CellX(liberty.x), CellY(liberty.y), AtariLibertySprite());
        for (const auto& stone : string.stones) {
            blend(bitmap, CellX(stone.x), CellY(stone.y), AtariStoneSprite(string.colour));
        }
    }
}

void TBavoltaMainForm::DrawStraights(const Bavolta::Board& board, QImage& bitmap,
                                     SpriteBlend blend) const {
    const BAVOLTA_RULE_DESC& rule = Game.GetRule();
    const int lineLength = rule.lineLength;
    const int outer = rule.outerInvalidLines;
    const Bavolta::StraightData straights(board);
    for (const auto& s : straights) {
        if (!IsCompletedLine(s, lineLength, outer)) continue;
        const Bavolta::DirectionStep step = Bavolta::DirectionVector(s.direction);
        for (int k = 0; k < s.length; ++k) {
            const int x = s.end1.x + k * step.dx, y = s.end1.y + k * step.dy;
            if (Bavolta::Board::IsInner(x, y, outer)) {
                blend(bitmap, CellX(x), CellY(y), StraightSprite());
            }
        }
    }
}

void TBavoltaMainForm::DrawDebugInfo(QImage& canvas) {
    // Each number's mask, text and shadow copies come down to one stamp per value (see
    // DebugNumberStamps); the boxes of two points never overlap, so the order does not matter.
    if (canvas.format() != QImage::Format_BGR888 ||
        canvas.size() != QSize(BoardWidth, BoardHeight)) {
        return;  // the stamps fit only the board bitmap that DrawBoard makes
    }
    debugNumberStamps.Use(DebugFontColor, DebugShadowColor, ShadowedDebugFont->isChecked());
    const qsizetype bytesPerLine = canvas.bytesPerLine();
    unsigned char* bits = canvas.bits();
    for (int x = 0; x < Size; ++x) {
        for (int y = 0; y < Size; ++y) {
            const signed char v = DebugBoard[y * Size + x];
            if (v == PointMapNone) continue;
            DebugNumberStamps::Apply(debugNumberStamps.Get(v),
                                     bits + CellY(y) * bytesPerLine + CellX(x) * 3, bytesPerLine);
        }
    }
}
