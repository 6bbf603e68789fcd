/*
 * Checks DDS sprite images and blends them onto QImage bitmaps. DrawDdsSprite checks depth,
 * channel layout and header, then finds the destination byte of the sprite's top-left pixel. A
 * Format_BGR888 bitmap with one of the eleven board sprites goes to a PreparedSprite built once on
 * first use. Every other case goes to a BlendRows instantiation chosen by bytes per pixel and
 * channel order. Both paths compute the same truncated formula. The colour accessors only return
 * the addresses of the embedded sprite arrays.
 */
#include "app/sprites.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "app/prepared_sprite.h"
#include "app/sprite_data.h"

namespace {

constexpr int PixelsOffset = 128;

// The header fields are little-endian, whatever the machine's byte order.
std::uint32_t Read32(const unsigned char* bytes, int at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

bool IsDrawableSprite(const unsigned char* sprite) {
    return sprite != nullptr && std::memcmp(sprite, "DDS ", 4) == 0 &&
           (Read32(sprite, 80) & 0x40) != 0 && Read32(sprite, 88) == 32 &&
           (Read32(sprite, 8) & 0x1007) == 0x1007;
}

// The order of blue and red in a destination pixel, or no order for layouts we do not draw on.
enum class ChannelOrder { None, BlueFirst, RedFirst };

ChannelOrder OrderOf(QImage::Format format) {
    switch (format) {
        case QImage::Format_BGR888:
        // This mapping and its neighbours assume the 32-bit formats keep their words in
        // little-endian memory order.
        case QImage::Format_RGB32:  // stored B, G, R, X on a little-endian machine
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return ChannelOrder::BlueFirst;
        case QImage::Format_RGB888:
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBA8888_Premultiplied:
            return ChannelOrder::RedFirst;
        default:
            return ChannelOrder::None;
    }
}

// C++ division truncates toward zero, so a darkening blend rounds toward d. For example, d = 100,
// s = 0, a = 128 gives 100 + (-12800 / 255) = 100 - 50 = 50, which BlendByte in the prepared path
// also gives.
int Blend(int d, int s, int a) { return d + (s - d) * a / 255; }

// The blend for one layout of destination pixel. Most of a sprite is fully opaque or fully
// transparent; those pixels take the source or stay as they are, which is what the formula gives
// for alpha 255 and 0.
template <int BytesPerPixel, int BlueAt, int GreenAt, int RedAt>
void BlendRows(unsigned char* rows, qsizetype bytesPerLine, const unsigned char* pixels, int width,
               int height) {
    for (int r = 0; r < height; ++r, rows += bytesPerLine) {
        // The source rows are packed at 4 * width bytes each, with no padding.
        const unsigned char* src = pixels + r * 4 * width;
        unsigned char* dst = rows;
        // Only the three colour offsets are written, so the fourth byte of a 32-bit pixel is left
        // untouched.
        for (int c = 0; c < width; ++c, src += 4, dst += BytesPerPixel) {
            const int a = src[3];
            if (a == 0) continue;
            if (a == 255) {
                dst[BlueAt] = src[0];
                dst[GreenAt] = src[1];
                dst[RedAt] = src[2];
                continue;
            }
            dst[BlueAt] = static_cast<unsigned char>(Blend(dst[BlueAt], src[0], a));
            dst[GreenAt] = static_cast<unsigned char>(Blend(dst[GreenAt], src[1], a));
            dst[RedAt] = static_cast<unsigned char>(Blend(dst[RedAt], src[2], a));
        }
    }
}

// The board's own sprites, prepared for 24-bit blue-green-red bitmaps on first use; null for any
// other sprite. Their data never changes, so the address tells them apart.
const PreparedSprite* PreparedBoardSprite(const unsigned char* sprite) {
    // The order of this array and of the prepared list must match, since a sprite's index here
    // selects its prepared copy.
    static const unsigned char* const known[] = {
        StoneBlackDds,      StoneWhiteDds,      LastMoveBlackDds,   LastMoveWhiteDds,
        ReachStoneBlackDds, ReachStoneWhiteDds, AtariStoneBlackDds, AtariStoneWhiteDds,
        AtariLibertyDds,    ReachPointDds,      StraightDds};
    // Initialising a function-local static runs once, even with concurrent first calls, and each
    // entry reads the pixels past the 128-byte header.
    static const std::vector<PreparedSprite> prepared = [] {
        std::vector<PreparedSprite> list;
        for (const unsigned char* s : known) list.emplace_back(s + PixelsOffset);
        return list;
    }();
    for (size_t i = 0; i < std::size(known); ++i) {
        if (known[i] == sprite) return &prepared[i];
    }
    return nullptr;
}

}  // namespace

void DrawDdsSprite(QImage& bitmap, int x, int y, const unsigned char* sprite) {
    const int depth = bitmap.depth();
    if (depth != 24 && depth != 32) return;
    const ChannelOrder order = OrderOf(bitmap.format());
    if (order == ChannelOrder::None) return;
    if (!IsDrawableSprite(sprite)) return;
    const int bytesPerPixel = depth / 8;
    // In the DDS header the height comes before the width.
    const int height = static_cast<int>(Read32(sprite, 12));
    const int width = static_cast<int>(Read32(sprite, 16));
    const qsizetype bytesPerLine = bitmap.bytesPerLine();
    // Nothing is clipped: a position that puts the sprite outside the bitmap writes out of bounds.
    unsigned char* rows = bitmap.bits() + y * bytesPerLine + x * bytesPerPixel;
    // Only this format matches the prepared 3-byte blue-first layout. The header's width and
    // height are not used on this path, since every prepared sprite is 22 x 22.
    if (bitmap.format() == QImage::Format_BGR888) {
        if (const PreparedSprite* prepared = PreparedBoardSprite(sprite)) {
            prepared->BlendOnto(rows, bytesPerLine);
            return;
        }
    }
    const unsigned char* pixels = sprite + PixelsOffset;
    const bool blueFirst = order == ChannelOrder::BlueFirst;
    // Four instantiations cover 3 or 4 bytes per pixel times blue-first or red-first order.
    if (bytesPerPixel == 3) {
        blueFirst ? BlendRows<3, 0, 1, 2>(rows, bytesPerLine, pixels, width, height)
                  : BlendRows<3, 2, 1, 0>(rows, bytesPerLine, pixels, width, height);
    } else {
        blueFirst ? BlendRows<4, 0, 1, 2>(rows, bytesPerLine, pixels, width, height)
                  : BlendRows<4, 2, 1, 0>(rows, bytesPerLine, pixels, width, height);
    }
}

const unsigned char* StoneSprite(Bavolta::Game::EBlackOrWhite colour) {
    return colour == Bavolta::Game::Black ? StoneBlackDds : StoneWhiteDds;
}

const unsigned char* LastMoveSprite(Bavolta::Game::EBlackOrWhite colour) {
    return colour == Bavolta::Game::Black ? LastMoveBlackDds : LastMoveWhiteDds;
}

const unsigned char* ReachStoneSprite(Bavolta::Game::EBlackOrWhite colour) {
    return colour == Bavolta::Game::Black ? ReachStoneBlackDds : ReachStoneWhiteDds;
}

const unsigned char* AtariStoneSprite(Bavolta::Game::EBlackOrWhite colour) {
    return colour == Bavolta::Game::Black ? AtariStoneBlackDds : AtariStoneWhiteDds;
}

const unsigned char* AtariLibertySprite() { return AtariLibertyDds; }
const unsigned char* ReachPointSprite() { return ReachPointDds; }
const unsigned char* StraightSprite() { return StraightDds; }
