#include "reference/app/reference_board_drawing.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <cstdint>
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
constexpr int PixelsOffset = 128;

int CellX(int x) { return 8 + 22 * x; }
int CellY(int y) { return 51 + 22 * y; }

std::uint32_t Read32(const unsigned char* bytes, int at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

bool IsDrawableSprite(const unsigned char* sprite) {
    return sprite != nullptr && std::memcmp(sprite, "DDS ", 4) == 0 &&
           (Read32(sprite, 80) & 0x40) != 0 && Read32(sprite, 88) == 32 &&
           (Read32(sprite, 8) & 0x1007) == 0x1007;
}

bool ChannelOffsets(QImage::Format format, int& blue, int& green, int& red) {
    switch (format) {
        case QImage::Format_BGR888:
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            blue = 0, green = 1, red = 2;
            return true;
        case QImage::Format_RGB888:
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBA8888_Premultiplied:
            red = 0, green = 1, blue = 2;
            return true;
        default:
            return false;
    }
}

int Blend(int d, int s, int a) { return d + (s - d) * a / 255; }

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

void DrawLastMove(const TBavoltaMainForm& form, QImage& bitmap) {
    const int selected = form.SelectedMoveIndex();
    if (!form.LastMoveMenu->isChecked() || selected < 0) return;
    const Game::Move move = form.Game.GetMove(selected);
    ReferenceDrawDdsSprite(bitmap, CellX(move.x), CellY(move.y),
                           LastMoveSprite(move.colour == Game::Black ? Game::Black : Game::White));
}

void DrawReach(const TBavoltaMainForm& form, QImage& bitmap, const Bavolta::Board& board) {
    if (!form.ReachMenu->isChecked()) return;
    PointMap black, white;
    Bavolta::WinningPointMap(black, board, *form.CurrentRule, Game::Black);
    Bavolta::WinningPointMap(white, board, *form.CurrentRule, Game::White);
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
            if (sprite != nullptr) ReferenceDrawDdsSprite(bitmap, CellX(x), CellY(y), sprite);
        }
    }
}

void DrawAtari(const TBavoltaMainForm& form, QImage& bitmap, const Bavolta::Board& board) {
    if (!form.AtariMenu->isChecked()) return;
    const Bavolta::StringData strings(board);
    for (const auto& string : strings.strings) {
        if (string.liberties.size() != 1) continue;
        const auto& liberty = *string.liberties.begin();
        ReferenceDrawDdsSprite(bitmap, CellX(liberty.x), CellY(liberty.y), AtariLibertySprite());
        for (const auto& stone : string.stones) {
            ReferenceDrawDdsSprite(bitmap, CellX(stone.x), CellY(stone.y),
                                   AtariStoneSprite(string.colour));
        }
    }
}

void DrawStraights(const TBavoltaMainForm& form, QImage& bitmap, const Bavolta::Board& board) {
    const int lineLength = form.CurrentRule->lineLength;
    const int outer = form.CurrentRule->outerInvalidLines;
    const Bavolta::StraightData straights(board);
    for (const auto& s : straights) {
        if (!IsCompletedLine(s, lineLength, outer)) continue;
        const Bavolta::DirectionStep step = Bavolta::DirectionVector(s.direction);
        for (int k = 0; k < s.length; ++k) {
            const int x = s.end1.x + k * step.dx, y = s.end1.y + k * step.dy;
            if (Bavolta::Board::IsInner(x, y, outer)) {
                ReferenceDrawDdsSprite(bitmap, CellX(x), CellY(y), StraightSprite());
            }
        }
    }
}

void DrawDebugInfo(const TBavoltaMainForm& form, QImage& canvas) {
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
    QPainter painter(&canvas);
    const auto copy = [&](const QImage& bitmap, QRect box, QPainter::CompositionMode mode) {
        painter.setCompositionMode(mode);
        painter.drawImage(box, bitmap);
    };

    for (int x = 0; x < Size; ++x) {
        for (int y = 0; y < Size; ++y) {
            const signed char v = form.DebugBoard[y * Size + x];
            if (v == PointMapNone) continue;
            const QString s = QString::number(v);
            const int tw = metrics.horizontalAdvance(s);
            const int tx = 10 - (tw + 1) / 2;
            write(text, Qt::black, form.DebugFontColor, s, tx);
            write(mask, Qt::white, Qt::black, s, tx);
            const QRect box(CellX(x), CellY(y), 20, 20);
            const QRect offsets[3] = {box.translated(1, 0), box.translated(0, 1),
                                      box.translated(1, 1)};
            if (form.ShadowedDebugFont->isChecked()) {
                for (const QRect& r : offsets) {
                    copy(mask, r, QPainter::RasterOp_SourceAndDestination);
                }
                write(shadow, Qt::black, form.DebugShadowColor, s, tx);
                for (const QRect& r : offsets) {
                    copy(shadow, r, QPainter::RasterOp_SourceOrDestination);
                }
            }
            copy(mask, box, QPainter::RasterOp_SourceAndDestination);
            copy(text, box, QPainter::RasterOp_SourceOrDestination);
        }
    }
}

}  // namespace

void ReferenceDrawDdsSprite(QImage& bitmap, int x, int y, const unsigned char* sprite) {
    const int depth = bitmap.depth();
    if (depth != 24 && depth != 32) return;
    int blue, green, red;
    if (!ChannelOffsets(bitmap.format(), blue, green, red)) return;
    if (!IsDrawableSprite(sprite)) return;
    const int bytesPerPixel = depth / 8;
    const int height = static_cast<int>(Read32(sprite, 12));
    const int width = static_cast<int>(Read32(sprite, 16));
    for (int r = 0; r < height; ++r) {
        const unsigned char* src = sprite + PixelsOffset + r * 4 * width;
        unsigned char* dst = bitmap.scanLine(y + r) + x * bytesPerPixel;
        for (int c = 0; c < width; ++c, src += 4, dst += bytesPerPixel) {
            const int a = src[3];
            dst[blue] = static_cast<unsigned char>(Blend(dst[blue], src[0], a));
            dst[green] = static_cast<unsigned char>(Blend(dst[green], src[1], a));
            dst[red] = static_cast<unsigned char>(Blend(dst[red], src[2], a));
        }
    }
}

QImage ReferenceBoardPicture(const TBavoltaMainForm& form) {
    QImage bitmap(BoardWidth, BoardHeight, QImage::Format_BGR888);
    {
        QPainter painter(&bitmap);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(bitmap.rect(), form.BoardImageHolder);
    }

    const int selected = form.SelectedMoveIndex();
    const auto& history = form.Game.GetHistory();
    const Bavolta::Board& board = selected >= 0 && selected < static_cast<int>(history.size())
                                      ? history[selected].board
                                      : form.Game.GetBoard();

    for (int x = 0; x < Size; ++x) {
        for (int y = 0; y < Size; ++y) {
            const Game::EBlackOrWhite v = board.Get(x, y);
            if (v == Game::Black || v == Game::White) {
                ReferenceDrawDdsSprite(bitmap, CellX(x), CellY(y), StoneSprite(v));
            }
        }
    }

    DrawLastMove(form, bitmap);
    if (!form.GameOver || selected != form.MovesList->count() - 1) {
        DrawReach(form, bitmap, board);
        DrawAtari(form, bitmap, board);
    }
    DrawStraights(form, bitmap, board);
    if (form.DebugId >= 0) DrawDebugInfo(form, bitmap);
    return bitmap;
}
