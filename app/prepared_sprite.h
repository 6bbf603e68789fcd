#pragma once

// A 22 x 22 sprite laid out for fast blending onto 24-bit bitmaps whose pixels are stored blue,
// green, red: every destination byte of a row gets its own source byte and alpha, and every
// 16-byte piece of a row is known to be fully transparent, fully opaque or mixed. Blending gives
// exactly what the pixel-by-pixel formula d + (s - d) * a / 255 (truncated toward zero) gives.
class PreparedSprite {
  public:
    static constexpr int Side = 22;
    static constexpr int RowBytes = Side * 3;

    // From a sprite's 32-bit pixels (blue, green, red, alpha; Side x Side, rows top to bottom).
    explicit PreparedSprite(const unsigned char* pixels);

    // Blends onto the rows at `rows` (the first byte of the top-left pixel), `bytesPerLine`
    // apart. The caller keeps the whole sprite inside the bitmap.
    void BlendOnto(unsigned char* rows, long bytesPerLine) const;

  private:
    static constexpr int PieceBytes = 16;
    static constexpr int Pieces = (RowBytes + PieceBytes - 1) / PieceBytes;  // the last is short
    enum PieceKind : unsigned char { Transparent, Opaque, Mixed };

    unsigned char source[Side][RowBytes];
    unsigned char alpha[Side][RowBytes];
    PieceKind kinds[Side][Pieces];
};
