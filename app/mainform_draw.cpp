// Board drawing: the whole picture is made anew from the background, the position the moves list
// selects and the marks the display options ask for.
#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>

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

// The overlay font: bold, 14 pixels from the top of the cell to its bottom, without smoothing so
// that the mask and the text cover the same pixels.
QFont DebugFont() {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    for (int pixels = 14; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= 14) break;
    }
    return font;
}

}  // namespace

int TBavoltaMainForm::SelectedMoveIndex() const {
    QListWidgetItem* item = MovesList->currentItem();
    return item != nullptr && item->isSelected() ? MovesList->row(item) : -1;
}

void TBavoltaMainForm::DrawBoard() {
    // A fresh 24-bit copy of the background.
    BoardImage->Invalidate();
    QImage& bitmap = BoardImage->Picture;
    bitmap = QImage(BoardWidth, BoardHeight, QImage::Format_BGR888);
    {
        QPainter painter(&bitmap);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(bitmap.rect(), BoardImageHolder);
    }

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

void TBavoltaMainForm::DrawLastMove() {
    const int selected = SelectedMoveIndex();
    if (!LastMoveMenu->isChecked() || selected < 0) return;
    const Game::Move move = Game.GetMove(selected);
    DrawDdsSprite(BoardImage->Picture, CellX(move.x), CellY(move.y),
                  LastMoveSprite(move.colour == Game::Black ? Game::Black : Game::White));
}

void TBavoltaMainForm::DrawReach(const Bavolta::Board& board) {
    if (!ReachMenu->isChecked()) return;
    PointMap black, white;
    Bavolta::WinningPointMap(black, board, *CurrentRule, Game::Black);
    Bavolta::WinningPointMap(white, board, *CurrentRule, Game::White);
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
            if (sprite != nullptr) DrawDdsSprite(BoardImage->Picture, CellX(x), CellY(y), sprite);
        }
    }
}

void TBavoltaMainForm::DrawAtari(const Bavolta::Board& board) {
    if (!AtariMenu->isChecked()) return;
    const Bavolta::StringData strings(board);
    for (const auto& string : strings.strings) {
        if (string.liberties.size() != 1) continue;
        const auto& liberty = *string.liberties.begin();
        DrawDdsSprite(BoardImage->Picture, CellX(liberty.x), CellY(liberty.y),
                      AtariLibertySprite());
        for (const auto& stone : string.stones) {
            DrawDdsSprite(BoardImage->Picture, CellX(stone.x), CellY(stone.y),
                          AtariStoneSprite(string.colour));
        }
    }
}

void TBavoltaMainForm::DrawStraights(const Bavolta::Board& board) {
    const int lineLength = CurrentRule->lineLength;
    const int outer = CurrentRule->outerInvalidLines;
    const Bavolta::StraightData straights(board);
    for (const auto& s : straights) {
        if (!IsCompletedLine(s, lineLength, outer)) continue;
        const Bavolta::DirectionStep step = Bavolta::DirectionVector(s.direction);
        for (int k = 0; k < s.length; ++k) {
            const int x = s.end1.x + k * step.dx, y = s.end1.y + k * step.dy;
            if (Bavolta::Board::IsInner(x, y, outer)) {
                DrawDdsSprite(BoardImage->Picture, CellX(x), CellY(y), StraightSprite());
            }
        }
    }
}

void TBavoltaMainForm::DrawDebugInfo(QImage& canvas) {
    // Three 21 x 21 bitmaps, reused for every number.
    QImage mask(21, 21, QImage::Format_RGB32);
    QImage text(21, 21, QImage::Format_RGB32);
    QImage shadow(21, 21, QImage::Format_RGB32);
    const QFont font = DebugFont();
    const QFontMetrics metrics(font);
    const auto write = [&](QImage& bitmap, QColor background, QColor colour, const QString& s,
                           int tx) {
        bitmap.fill(background);
        QPainter painter(&bitmap);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(tx, metrics.ascent(), s);
    };
    // The bitmaps go onto the 20 x 20 box scaled, with AND (mask) and OR (text) copy modes.
    QPainter painter(&canvas);
    const auto copy = [&](const QImage& bitmap, QRect box, QPainter::CompositionMode mode) {
        painter.setCompositionMode(mode);
        painter.drawImage(box, bitmap);
    };

    for (int x = 0; x < Size; ++x) {
        for (int y = 0; y < Size; ++y) {
            const signed char v = DebugBoard[y * Size + x];
            if (v == PointMapNone) continue;
            const QString s = QString::number(v);
            const int tw = metrics.horizontalAdvance(s);
            const int tx = 10 - (tw + 1) / 2;
            write(text, Qt::black, DebugFontColor, s, tx);
            write(mask, Qt::white, Qt::black, s, tx);
            const QRect box(CellX(x), CellY(y), 20, 20);
            const QRect offsets[3] = {box.translated(1, 0), box.translated(0, 1),
                                      box.translated(1, 1)};
            if (ShadowedDebugFont->isChecked()) {
                for (const QRect& r : offsets) {
                    copy(mask, r, QPainter::RasterOp_SourceAndDestination);
                }
                write(shadow, Qt::black, DebugShadowColor, s, tx);
                for (const QRect& r : offsets) {
                    copy(shadow, r, QPainter::RasterOp_SourceOrDestination);
                }
            }
            copy(mask, box, QPainter::RasterOp_SourceAndDestination);
            copy(text, box, QPainter::RasterOp_SourceOrDestination);
        }
    }
}
