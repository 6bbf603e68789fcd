#pragma once

#include <QColor>
#include <QFont>
#include <array>
#include <memory>

// The pictures of the debug numbers, made once per value and reused by every redraw.
//
// A number is drawn by cutting its glyphs into the board with an AND of a mask and filling them
// with an OR of the text (first the same for the shadow one pixel right, down and diagonally,
// when it is on). Every one of these copies works bit by bit on the pixel, so together they come
// down to one AND and one OR per byte of the 21 x 21 pixels that a number may touch: its stamp.
// A stamp is made by running those copies once on a probe of all zero bits (which leaves the OR)
// and once on a probe of all one bits (which leaves the AND), so it holds whatever the painter
// does, scaling included.
//
// The stamps hold for one look: text colour, shadow colour, shadow on or off, and the overlay
// font made from the application's font. Use drops them all when the look differs from the last
// one; their storage is kept, so a redraw allocates nothing once every value shown has a stamp.
class DebugNumberStamps {
  public:
    // Pixels a number may touch from the top left of its point's box: the 20 x 20 box and the
    // shadow's extra column and row.
    static constexpr int Extent = 21;
    static constexpr int RowBytes = Extent * 3;

    // The AND and OR masks of one number, rows of 24-bit pixels in blue, green, red order: a
    // byte d of the board becomes (d & keep) | paint.
    struct Stamp {
        unsigned char keep[Extent][RowBytes];
        unsigned char paint[Extent][RowBytes];
        // The rows and row bytes that the stamp changes at all: [top, bottom) x [first, last).
        int top, bottom, first, last;
    };

    // Sets the look of the stamps that Get hands out; drops the stamps made for another look.
    void Use(const QColor& textColour, const QColor& shadowColour, bool shadowed);

    // The stamp of `value` (any value but PointMapNone) in the look of the last Use; made on
    // first asking.
    const Stamp& Get(signed char value);

    // Lays `stamp` onto a 24-bit (blue, green, red) bitmap row by row: `rows` points at the
    // first byte of the top-left pixel, `bytesPerLine` apart. The caller keeps all 21 x 21
    // pixels inside the bitmap.
    static void Apply(const Stamp& stamp, unsigned char* rows, long bytesPerLine);

  private:
    void Make(Stamp& stamp, signed char value) const;

    QColor textColour;
    QColor shadowColour;
    bool shadowed = false;
    QFont applicationFont;  // the font the overlay font was made from
    QFont font;             // the overlay font
    bool haveLook = false;
    std::array<std::unique_ptr<Stamp>, 256> stamps;  // by value + 128
    std::array<bool, 256> made{};                    // stamps[i] holds the present look
};
