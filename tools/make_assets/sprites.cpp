// The eleven 22 x 22 board sprites, written as DDS file images into app/sprite_data.cpp. Each
// pixel is the average of 4 x 4 samples of the shapes below, so every edge is soft.
#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "assets.h"

namespace {

// Every sprite is 22 x 22 pixels.
constexpr int Side = 22;
// 128 header bytes, made of four magic bytes and the 124-byte header, plus 4 bytes per pixel: 128
// + 1936 = 2064.
constexpr int FileSize = 128 + Side * Side * 4;

// Straight (not premultiplied) colour with alpha, all in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// Straight-alpha "over" compositing of `top` onto `bottom`; when both are fully transparent it
// answers transparent black rather than dividing by zero.
Rgba Over(Rgba top, Rgba bottom) {
    Rgba out;
    out.a = top.a + bottom.a * (1 - top.a);
    if (out.a <= 0) return Rgba{};
    out.r = (top.r * top.a + bottom.r * bottom.a * (1 - top.a)) / out.a;
    out.g = (top.g * top.a + bottom.g * bottom.a * (1 - top.a)) / out.a;
    out.b = (top.b * top.a + bottom.b * bottom.a * (1 - top.a)) / out.a;
    return out;
}

Rgba Grey(double v, double a) { return {v / 255, v / 255, v / 255, a}; }
Rgba Colour(double r, double g, double b, double a) { return {r / 255, g / 255, b / 255, a}; }

using Shader = std::function<Rgba(double x, double y)>;

using Pixels = std::array<Rgba, Side * Side>;

// Samples `shade` at the 16 centres of a 4 x 4 grid inside each pixel, at offsets 0.125, 0.375,
// 0.625 and 0.875.
Pixels Render(const Shader& shade) {
    Pixels pixels;
    for (int py = 0; py < Side; ++py) {
        for (int px = 0; px < Side; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const Rgba s = shade(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4);
                    // The colour is an alpha-weighted average, so transparent samples do not pull
                    // an edge pixel towards black, and the alpha is the plain mean: with 4 of 16
                    // samples opaque white, the pixel is white at alpha 0.25.
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            }
            Rgba& out = pixels[py * Side + px];
            out.a = a / 16;
            // A pixel with no covered sample keeps colour 0 and alpha 0.
            if (a > 0) {
                out.r = r / a;
                out.g = g / a;
                out.b = b / a;
            }
        }
    }
    return pixels;
}

// The stone's body: a disc of `radius` around (cx, cy), shaded as if lit from the upper left.
Rgba StoneBody(double x, double y, double cx, double cy, double radius, bool black) {
    // dx and dy are measured in radii, so the disc is the unit circle whatever `radius` is.
    const double dx = (x - cx) / radius, dy = (y - cy) / radius;
    if (dx * dx + dy * dy > 1) return Rgba{};
    if (black) {
        const double hx = dx + 0.42, hy = dy + 0.42;
        // A narrow Gaussian highlight centred 0.42 radii up and to the left; at the disc's centre
        // it adds only about 2.7 to the base grey of 16.
        const double highlight = std::exp(-(hx * hx + hy * hy) / (2 * 0.2 * 0.2));
        // The rim term brightens the lower right a little, by at most about 12.7, where dx + dy
        // reaches its largest value, the square root of 2.
        const double rim = std::clamp((dx + dy) * 0.5, 0.0, 1.0) * 18;
        return Grey(std::min(240.0, 16 + rim + 224 * highlight), 1);
    }
    // For white, t runs along the diagonal from upper left to lower right and is 0.5 at the
    // centre, which gives grey 215. Beyond 0.75 radius the edge term darkens by up to 10 more, and
    // the result is kept within 175..255.
    const double t = std::clamp((dx + dy) / 2.8 + 0.5, 0.0, 1.0);
    const double edge = std::clamp(std::sqrt(dx * dx + dy * dy) - 0.75, 0.0, 0.25) * 40;
    return Grey(std::clamp(255 - 80 * t - edge, 175.0, 255.0), 1);
}

constexpr double StoneCentre = 10.5;  // a disc 21 pixels across in the top-left 21 x 21 pixels
constexpr double StoneRadius = 10.5;

Shader Stone(bool black) {
    return [black](double x, double y) {
        // A soft shadow, strongest to the lower right.
        const double sx = x - (StoneCentre + 1.2), sy = y - (StoneCentre + 1.2);
        const double d = std::sqrt(sx * sx + sy * sy);
        // The shadow is centred 1.2 pixels down and to the right, at its full alpha of 95/255 out
        // to distance 9.4, fading to nothing at 11.6; at d = 10.5 it is at half strength.
        const double shadow = 95.0 / 255 * std::clamp((StoneRadius + 1.1 - d) / 2.2, 0.0, 1.0);
        // The body is laid over the shadow, so the shadow shows only beyond the disc's lower right
        // edge.
        return Over(StoneBody(x, y, StoneCentre, StoneCentre, StoneRadius, black), Grey(0, shadow));
    };
}

// The stone without its shadow, shrunk inside a ring about 4 pixels wide, brightest at the rim.
Shader RingedStone(bool black, double r, double g, double b) {
    // Captures the colour by value; r, g and b are 0..255, like Colour's arguments.
    return [=](double x, double y) {
        const double dx = x - StoneCentre, dy = y - StoneCentre;
        const double d = std::sqrt(dx * dx + dy * dy);
        // The body keeps 6.5 pixels of radius, and the ring covers distances 6.5..10.5.
        constexpr double inner = StoneRadius - 4;
        if (d > StoneRadius) return Rgba{};
        if (d >= inner) {
            // The ring's light grows from 45% at the inner edge to 100% at the rim: for (45, 170,
            // 230) the rim is that colour and the inner edge is about (20, 77, 104).
            const double light = 0.45 + 0.55 * (d - inner) / 4;
            return Colour(r * light, g * light, b * light, 1);
        }
        return StoneBody(x, y, StoneCentre, StoneCentre, inner, black);
    };
}

// The projection parameter is clamped to 0..1, so points beyond an end are measured to that end.
// The two ends must differ, or the division is by zero.
double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
    const double vx = x1 - x0, vy = y1 - y0;
    const double t = std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    const double px = x0 + t * vx - x, py = y0 + t * vy - y;
    return std::sqrt(px * px + py * py);
}

// An X over the 21 x 21 area: strokes about 3 pixels wide inside an outline about 2 pixels wide.
Shader Cross(Rgba stroke, Rgba outline, double opacity) {
    return [=](double x, double y) {
        const double d =
            std::min(SegmentDistance(x, y, 3, 3, 18, 18), SegmentDistance(x, y, 18, 3, 3, 18));
        // Points within 1.5 of either diagonal are the stroke, 3 pixels wide; points out to 3.5
        // are the outline, 2 pixels on each side; anything beyond is transparent.
        Rgba c = d <= 1.5 ? stroke : d <= 3.5 ? outline : Rgba{};
        // Opacity scales only the alpha, so the colours stay straight.
        c.a *= opacity;
        return c;
    };
}

bool InStar(double x, double y, double cx, double cy, double outer, double inner) {
    // Point in the ten-cornered polygon of a five-pointed star pointing up (even-odd rule).
    std::array<double, 20> corners;
    for (int k = 0; k < 10; ++k) {
        // The corners start straight up and step 36 degrees, alternating outer and inner radius,
        // so even k are the five tips.
        const double angle = -M_PI / 2 + k * M_PI / 5;
        const double radius = k % 2 == 0 ? outer : inner;
        corners[2 * k] = cx + radius * std::cos(angle);
        corners[2 * k + 1] = cy + radius * std::sin(angle);
    }
    bool inside = false;
    // j trails i, so each pass tests the edge from corner j to corner i, and the first pass closes
    // the polygon from corner 9 to corner 0.
    for (int i = 0, j = 9; i < 10; j = i++) {
        const double xi = corners[2 * i], yi = corners[2 * i + 1];
        const double xj = corners[2 * j], yj = corners[2 * j + 1];
        // The division runs only when the edge straddles y, so yi and yj differ there.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// A golden star in a pale yellow glow that fades out towards the sprite's edges.
Rgba Star(double x, double y) {
    // The star's centre sits 0.4 lower than the glow's centre at (11, 11).
    constexpr double cx = 11, cy = 11.4, outer = 9, inner = 3.8;
    const double d = std::sqrt((x - 11) * (x - 11) + (y - 11) * (y - 11));
    // The glow's alpha is 0.8 at (11, 11) and falls to 0 at distance 11, so it is nearly gone at
    // the middle of each edge and absent in the corners.
    const double glow = std::pow(std::clamp(1 - d / 11, 0.0, 1.0), 1.3) * 0.8;
    const Rgba halo = Colour(255, 255, 190, glow);
    if (!InStar(x, y, cx, cy, outer, inner)) return halo;
    // t runs from 0 at the top tip, y = 2.4, to 1 at y = 18.6, which turns the gold from (255,
    // 255, 40) at the top to (195, 159, 29) at the bottom.
    const double t = std::clamp((y - (cy - outer)) / (2 * outer * 0.9), 0.0, 1.0);
    Rgba gold = Colour(255 - 60 * t, 255 - 96 * t, 40 - 11 * t, 1);
    const double hx = x - 9.2, hy = y - 8.6;
    // A small Gaussian shine up and to the left of the centre lightens the gold towards white by
    // up to 85%.
    const double shine = 0.85 * std::exp(-(hx * hx + hy * hy) / (2 * 1.3 * 1.3));
    gold.r += (1 - gold.r) * shine;
    gold.g += (1 - gold.g) * shine;
    gold.b += (1 - gold.b) * shine;
    // The star is slightly translucent, so the glow shows through it.
    gold.a = 0.84;
    return Over(gold, halo);
}

// Writes `v` little-endian at byte `at`; `out` must already hold at + 4 bytes.
void Put32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<unsigned char>(v >> (8 * k));
}

// Lays out a DDS image of uncompressed 32-bit pixels, and every header byte that is not set stays
// zero.
std::vector<unsigned char> DdsFile(const Pixels& pixels) {
    std::vector<unsigned char> out(FileSize, 0);
    out[0] = 'D';
    out[1] = 'D';
    out[2] = 'S';
    out[3] = ' ';
    Put32(out, 4, 124);     // header size
    Put32(out, 8, 0x1007);  // caps, height, width, pixel format
    Put32(out, 12, Side);   // height
    Put32(out, 16, Side);   // width
    Put32(out, 76, 32);     // pixel-format size
    Put32(out, 80, 0x41);   // RGB with alpha
    Put32(out, 88, 32);     // bits per pixel
    // The channel masks for red, green, blue and alpha match the B, G, R, A byte order written
    // below.
    Put32(out, 92, 0x00FF0000);
    Put32(out, 96, 0x0000FF00);
    Put32(out, 100, 0x000000FF);
    Put32(out, 104, 0xFF000000);
    Put32(out, 108, 0x1002);  // texture, alpha
    for (int i = 0; i < Side * Side; ++i) {
        const Rgba& p = pixels[i];
        const auto byte = [](double v) {
            // Each channel is clamped to 0..1 and rounded to 0..255, and the colour stays
            // straight, not premultiplied by alpha.
            return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        };
        const std::size_t at = 128 + 4 * i;
        out[at] = byte(p.b);
        out[at + 1] = byte(p.g);
        out[at + 2] = byte(p.r);
        out[at + 3] = byte(p.a);
    }
    return out;
}

}  // namespace

// Renders each sprite and writes all of them as byte arrays into one generated source file,
// replacing the file whole.
bool WriteSprites(const QString& root) {
    struct Sprite {
        const char* name;
        Shader shade;
    };
    const Rgba black = Grey(0, 1), white = Grey(255, 1);
    // Each name becomes an array in the generated file. ReachPointDds and StraightDds share the
    // Star shader, so their bytes are identical.
    const std::vector<Sprite> sprites = {
        {"StoneBlackDds", Stone(true)},
        {"StoneWhiteDds", Stone(false)},
        {"LastMoveBlackDds", RingedStone(true, 45, 170, 230)},
        {"LastMoveWhiteDds", RingedStone(false, 45, 170, 230)},
        {"ReachStoneBlackDds", RingedStone(true, 235, 230, 45)},
        {"ReachStoneWhiteDds", RingedStone(false, 235, 230, 45)},
        {"AtariStoneBlackDds", Cross(black, white, 0.8)},
        {"AtariStoneWhiteDds", Cross(white, black, 0.8)},
        {"AtariLibertyDds", Cross(Grey(175, 1), Grey(80, 1), 0.82)},
        {"ReachPointDds", Star},
        {"StraightDds", Star},
    };
    QString text =
        "// Generated by tools/make_assets; edit the generator, not this file.\n"
        "#include \"app/sprite_data.h\"\n";
    for (const Sprite& sprite : sprites) {
        const std::vector<unsigned char> bytes = DdsFile(Render(sprite.shade));
        // Each array is declared with SpriteFileSize, a constant from the included header, while
        // DdsFile yields FileSize bytes.
        text += QString("\nconst unsigned char %1[SpriteFileSize] = {").arg(sprite.name);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Sixteen bytes go on each line, each written as 0x followed by two lowercase hex
            // digits.
            text += i % 16 == 0 ? "\n    " : " ";
            text += QString("0x%1,").arg(bytes[i], 2, 16, QChar('0'));
        }
        text += "\n};\n";
    }
    QFile file(root + "/app/sprite_data.cpp");
    // The text is written as UTF-8, and an error from either open or write makes the whole call
    // fail.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}
