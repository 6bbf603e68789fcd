/*
 * Rebuilds the board picture the direct way, for comparison with the window's fast redraw.
 * ReferenceBoardPicture copies the background into a new 24-bit bitmap with the painter and blends
 * a stone sprite on each occupied point of the shown position. It then passes
 * ReferenceDrawDdsSprite to the window's mark members and overlays the debug numbers last.
 * ReferenceDrawDdsSprite checks the target format and the sprite header before blending pixel by
 * pixel, and DrawDebugInfo builds each number in small bitmaps and merges them with raster
 * operations.
 */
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

namespace {

using Bavolta::Game;

constexpr int BoardWidth = 432;
constexpr int BoardHeight = 518;
constexpr int Size = Bavolta::Board::Size;
constexpr int PixelsOffset = 128;

// Top-left pixel of a point's cell: point (3, 4) starts at (8 + 66, 51 + 88) = (74, 139).
int CellX(int x) { return 8 + 22 * x; }
int CellY(int y) { return 51 + 22 * y; }

std::uint32_t Read32(const unsigned char* bytes, int at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// A sprite is drawn only if it has the DDS magic, the flag tested at offset 80, 32 bits per pixel
// at 88 and all bits of 0x1007 in the word at 8. Otherwise the caller draws nothing.
bool IsDrawableSprite(const unsigned char* sprite) {
    return sprite != nullptr && std::memcmp(sprite, "DDS ", 4) == 0 &&
           (Read32(sprite, 80) & 0x40) != 0 && Read32(sprite, 88) == 32 &&
           (Read32(sprite, 8) & 0x1007) == 0x1007;
}

// Gives the byte positions of blue, green and red in one pixel of the target, and refuses any
// format not listed. Only these three positions are ever written, so a fourth byte keeps its
// value.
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

// Integer division truncates toward zero: 20 blended toward 10 at alpha 128 is 20 + (-1280 / 255)
// = 20 - 5 = 15, where flooring would give 14.
int Blend(int d, int s, int a) { return d + (s - d) * a / 255; }

QFont DebugFont() {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    // Shrinks the pixel size from 14 until a line is at most 14 pixels high. If no size fits, the
    // loop ends at size 7.
    for (int pixels = 14; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= 14) break;
    }
    return font;
}

void DrawDebugInfo(const TBavoltaMainForm& form, QImage& canvas) {
    // The mask is white with black glyphs, so AND-ing it blackens only the glyph's pixels. The
    // text and shadow bitmaps are black with coloured glyphs, so OR-ing them afterwards leaves
    // exactly the glyph colour on those pixels.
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
            // Centres the text in the 20-pixel box: a glyph 7 pixels wide starts at 10 - (8 / 2) =
            // 6.
            const int tx = 10 - (tw + 1) / 2;
            write(text, Qt::black, form.DebugFontColor, s, tx);
            write(mask, Qt::white, Qt::black, s, tx);
            const QRect box(CellX(x), CellY(y), 20, 20);
            const QRect offsets[3] = {box.translated(1, 0), box.translated(0, 1),
                                      box.translated(1, 1)};
            // The shadow goes in first at the right, lower and lower-right offsets, so the main
            // text stamped afterwards covers it wherever the two overlap.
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
    // Pixel rows follow the 128-byte header at 4 bytes a pixel. The height comes from offset 12
    // and the width from offset 16.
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
    // A selected history line shows the board stored with that move. With no selection, or an
    // index outside the history, the live board is drawn.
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

    // Where the marks go is the program's own code; only their blending is this file's.
    form.DrawLastMove(bitmap, ReferenceDrawDdsSprite);
    // Reach and atari marks are left out only when the game is over and the selected index equals
    // the last line's index. With an empty moves list this is -1 against -1.
    if (!form.GameOver || selected != form.MovesList->count() - 1) {
        form.DrawReach(board, bitmap, ReferenceDrawDdsSprite);
        form.DrawAtari(board, bitmap, ReferenceDrawDdsSprite);
    }
    form.DrawStraights(board, bitmap, ReferenceDrawDdsSprite);
    if (form.DebugId >= 0) DrawDebugInfo(form, bitmap);
    return bitmap;
}
