/*
 * Builds a byte-aligned copy of a 22 x 22 sprite and blends it onto blue-green-red 24-bit rows.
 * The constructor spreads each 4-byte pixel over three destination bytes, repeats its alpha for
 * each, and sorts every 16-byte piece of a row as transparent, opaque or mixed. BlendOnto then
 * skips, copies or vector-blends each whole piece and finishes the short tail byte by byte. Both
 * blend paths use the same exact division by 255.
 */
#include "app/prepared_sprite.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// d + (s - d) * a / 255 truncated toward zero moves d toward s by floor(|s - d| * a / 255), and
// for 0 <= p <= 65025, floor(p / 255) = (p + 1 + (p >> 8)) >> 8, which stays below 65536.
unsigned char BlendByte(unsigned d, unsigned s, unsigned a) {
    // Taking the magnitude first keeps the unsigned arithmetic from wrapping; p is at most 255 *
    // 255 = 65025. Example: d = 10, s = 200, a = 128 gives p = 24320 and q = (24320 + 1 + 95) >> 8
    // = 95, the same as floor(24320 / 255), so the result is 105.
    const unsigned p = (s >= d ? s - d : d - s) * a;
    const unsigned q = (p + 1 + (p >> 8)) >> 8;
    return static_cast<unsigned char>(s >= d ? d + q : d - q);
}

// The same for 16 bytes at once, in vector lanes: the compiler turns it into a few SIMD
// instructions wherever the target has them.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));

void BlendPiece(unsigned char* d, const unsigned char* s, const unsigned char* a) {
    Bytes16 dv, sv, av;
    // Loading through memcpy puts no alignment demand on the row pointers.
    std::memcpy(&dv, d, sizeof dv);
    std::memcpy(&sv, s, sizeof sv);
    std::memcpy(&av, a, sizeof av);
    // The lane-wise comparison is a mask, so each ternary below picks its branch separately for
    // every one of the 16 bytes.
    const Bytes16 towardUp = sv >= dv;
    const Bytes16 distance = towardUp ? sv - dv : dv - sv;
    // The product needs 16 bits per lane, since 255 * 255 does not fit in a byte.
    const Words16 p =
        __builtin_convertvector(distance, Words16) * __builtin_convertvector(av, Words16);
    // Each quotient is at most 255, so narrowing back to bytes loses nothing.
    const Bytes16 q = __builtin_convertvector((p + 1 + (p >> 8)) >> 8, Bytes16);
    const Bytes16 result = towardUp ? dv + q : dv - q;
    std::memcpy(d, &result, sizeof result);
}

}  // namespace

PreparedSprite::PreparedSprite(const unsigned char* pixels) {
    for (int r = 0; r < Side; ++r) {
        for (int c = 0; c < Side; ++c) {
            // The three colour bytes land on consecutive destination bytes and each gets the
            // pixel's alpha, so byte i of a row always blends with alpha[r][i].
            const unsigned char* p = pixels + 4 * (r * Side + c);
            for (int k = 0; k < 3; ++k) {
                source[r][3 * c + k] = p[k];
                alpha[r][3 * c + k] = p[3];
            }
        }
        for (int piece = 0; piece < Pieces; ++piece) {
            const unsigned char* from = alpha[r] + piece * PieceBytes;
            // The last piece stops at RowBytes: with 66 bytes a row, piece 4 covers only bytes 64
            // and 65.
            const unsigned char* to = alpha[r] + std::min(RowBytes, (piece + 1) * PieceBytes);
            const bool none = std::all_of(from, to, [](unsigned char a) { return a == 0; });
            const bool full = std::all_of(from, to, [](unsigned char a) { return a == 255; });
            kinds[r][piece] = none ? Transparent : full ? Opaque : Mixed;
        }
    }
}

void PreparedSprite::BlendOnto(unsigned char* rows, long bytesPerLine) const {
    constexpr int WholePieces = RowBytes / PieceBytes;
    // The tail is blended one byte at a time because a 16-byte load or store there would run past
    // the row's 66 bytes.
    static_assert(WholePieces + 1 == Pieces, "a row ends in one short piece");
    for (int r = 0; r < Side; ++r, rows += bytesPerLine) {
        for (int piece = 0; piece < WholePieces; ++piece) {
            const int at = piece * PieceBytes;
            switch (kinds[r][piece]) {
                case Transparent:
                    break;
                case Opaque:
                    // Copying matches the formula at alpha 255, and skipping a transparent piece
                    // matches it at alpha 0.
                    std::memcpy(rows + at, source[r] + at, PieceBytes);
                    break;
                case Mixed:
                    BlendPiece(rows + at, source[r] + at, alpha[r] + at);
                    break;
            }
        }
        // An opaque tail still goes through BlendByte, which gives s exactly at alpha 255: a
        // distance of 200 gives p = 51000 and q = 51200 >> 8 = 200.
        if (kinds[r][WholePieces] == Transparent) continue;
        for (int at = WholePieces * PieceBytes; at < RowBytes; ++at) {
            rows[at] = BlendByte(rows[at], source[r][at], alpha[r][at]);
        }
    }
}
