// The form pictures: board background, right pane, button images, turn-indicator strips and the
// splash picture. Sizes and positions follow the main window's layout; the looks are ours.
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

#include "assets.h"

namespace {

// Colour of the board's top band, which Board darkens towards its lower edge.
constexpr QColor GreyGreen(141, 156, 138);
// The right pane's gradient runs from PaneTop at the top to PaneBottom at the bottom, and PaneTop,
// darkened, is also the backdrop that each button face is flattened onto.
constexpr QColor PaneTop(104, 120, 100);
constexpr QColor PaneBottom(76, 90, 72);

// Every text in the pictures is drawn in this family, and main stops before any picture is drawn
// when the family is missing. The size is set in pixels rather than points, so it does not depend
// on the screen's resolution.
QFont JapaneseFont(int pixels, bool bold) {
    QFont font("IPAPGothic");
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Writes `name` into assets/images under `root` as PNG, and reports a failure with the full path
// before answering false.
bool Save(const QImage& image, const QString& root, const QString& name) {
    const QString path = root + "/assets/images/" + name;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Small deterministic noise so that the wood grain is the same on every run.
double Hash(int x, int y) {
    // Unsigned arithmetic wraps modulo 2^32, so the products are defined for any x and y,
    // negatives included.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits after a last mix, divided by 65535, give a value from 0 to 1 inclusive.
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

// Draws a translucent black disc shifted down and right by 12% of the radius as the shadow, then
// the body over it. The gradient's centre sits 35% of the radius up and to the left, so the bright
// spot reads as light from the upper left, and its reach of 1.3 radii lets the far rim darken
// smoothly.
void DrawStone(QPainter& p, QPointF centre, double radius, bool black) {
    QRadialGradient body(centre + QPointF(-radius * 0.35, -radius * 0.35), radius * 1.3);
    if (black) {
        body.setColorAt(0.0, QColor(120, 120, 120));
        body.setColorAt(0.35, QColor(40, 40, 40));
        body.setColorAt(1.0, QColor(5, 5, 5));
    } else {
        body.setColorAt(0.0, QColor(255, 255, 255));
        body.setColorAt(0.6, QColor(225, 225, 220));
        body.setColorAt(1.0, QColor(170, 170, 165));
    }
    // With the pen off, neither disc gets an outline; the pen and brush are left changed for the
    // caller.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(centre + QPointF(radius * 0.12, radius * 0.12), radius, radius);
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
}

QImage Board() {
    // At 432 x 518 the grid spans x 18..414 and y 61..457, which leaves 18 pixels at the left and
    // right, 61 at the bottom, and the 40-row band plus 21 rows of wood on top.
    QImage image(432, 518, QImage::Format_RGB32);
    // Top band and wood face with a soft grain running across the board.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor c;
            if (y < 40) {
                // The band's shade falls linearly from 1.0 on row 0 to about 0.88 on row 39.
                const double shade = 1.0 - 0.12 * y / 40.0;
                c = QColor(int(GreyGreen.red() * shade), int(GreyGreen.green() * shade),
                           int(GreyGreen.blue() * shade));
            } else {
                // The grain is a sine of the row, bent by slower sines of x and y so that the
                // stripes wave, and it ranges over 0..1.
                const double grain = 0.5 + 0.5 * std::sin(y * 0.21 + std::sin(x * 0.013) * 3.0 +
                                                          std::sin(y * 0.037) * 2.0);
                // The shade stays within 0.92..1.01: up to 0.06 comes from the grain and up to
                // 0.03 from the noise, and x / 3 makes each noise value cover three pixels along a
                // row.
                const double shade = 0.92 + 0.06 * grain + 0.03 * Hash(x / 3, y);
                c = QColor(std::min(255, int(224 * shade)), std::min(255, int(182 * shade)),
                           std::min(255, int(104 * shade)));
            }
            image.setPixelColor(x, y, c);
        }
    }
    QPainter p(&image);
    // Edge of the face: a dark line under the top band.
    p.setPen(QColor(90, 64, 30));
    // Rows 40 and 41, the first rows past the band, hold a dark line and a light line.
    p.drawLine(0, 40, 431, 40);
    p.setPen(QColor(250, 222, 160));
    p.drawLine(0, 41, 431, 41);
    // Grid: 19 lines each way through the point centres (18 + 22k, 61 + 22k).
    p.setPen(Qt::black);
    // Point k on either axis sits at 18 + 22k across and 61 + 22k down: k = 0 gives (18, 61) and k
    // = 18 gives (414, 457), so each line runs between the outermost point centres.
    for (int k = 0; k < 19; ++k) {
        p.drawLine(18 + 22 * k, 61, 18 + 22 * k, 457);
        p.drawLine(18, 61 + 22 * k, 414, 61 + 22 * k);
    }
    // Outline of the standard inner board: a crimson band 3 pixels wide on lines 2 and 16, its
    // middle line darker.
    const int lo = 2, hi = 16;
    const QColor crimson(210, 0, 73), dark(140, 0, 48);
    // With lo = 2 and hi = 16 the outline runs from x 62 to 370 and from y 105 to 413.
    const int left = 18 + 22 * lo, right = 18 + 22 * hi, top = 61 + 22 * lo, bottom = 61 + 22 * hi;
    // d = -1, 0 and 1 draw three parallel lines per side with the middle one dark, and the ends
    // reach one pixel past the corners so that the bands meet squarely.
    for (int d = -1; d <= 1; ++d) {
        p.setPen(d == 0 ? dark : crimson);
        p.drawLine(left - 1, top + d, right + 1, top + d);
        p.drawLine(left - 1, bottom + d, right + 1, bottom + d);
        p.drawLine(left + d, top - 1, left + d, bottom + 1);
        p.drawLine(right + d, top - 1, right + d, bottom + 1);
    }
    // Later crimson passes cross the dark middle lines near each corner, so the middle lines are
    // redrawn last, exactly from corner to corner, to keep them unbroken.
    p.setPen(dark);
    p.drawLine(left, top, right, top);
    p.drawLine(left, bottom, right, bottom);
    p.drawLine(left, top, left, bottom);
    p.drawLine(right, top, right, bottom);
    // Painting ends here, and the star dots below are written straight into the pixels.
    p.end();
    // Star points: dark dots 5 pixels across.
    const int stars[5][2] = {{3, 3}, {15, 3}, {9, 9}, {3, 15}, {15, 15}};
    for (const auto& s : stars) {
        const int cx = 18 + 22 * s[0], cy = 61 + 22 * s[1];
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                // Dropping the four corners of the 5 x 5 square leaves 21 pixels in a rough disc.
                if (std::abs(dx) == 2 && std::abs(dy) == 2) continue;
                image.setPixelColor(cx + dx, cy + dy, QColor(30, 20, 10));
            }
        }
    }
    return image;
}

// The three looks that a button strip holds, from left to right in this order.
enum class Face { Normal, Pressed, Disabled };

// Draws the icon for `kind` in the top part of the 64 x 64 button, above the label band that
// starts at y 37: 0 is the two stones, 1 the arrow and any other value the flag. save and restore
// keep the translation and the pen and brush changes from reaching the caller.
void DrawButtonIcon(QPainter& p, int kind, QColor ink, bool enabled, QPointF offset) {
    p.save();
    p.translate(offset);
    if (kind == 0) {  // new game: a black and a white stone
        if (enabled) {
            DrawStone(p, QPointF(25, 21), 8, true);
            DrawStone(p, QPointF(39, 21), 8, false);
        } else {
            // When disabled, the icon is two flat discs in two greys instead of shaded stones,
            // with no shadow.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 120, 116));
            p.drawEllipse(QPointF(25, 21), 8, 8);
            p.setBrush(QColor(200, 200, 194));
            p.drawEllipse(QPointF(39, 21), 8, 8);
        }
    } else if (kind == 1) {  // undo: an arrow turning back
        // The arc starts low at the right and curves over to end at (22, 20), inside the arrowhead
        // drawn next.
        QPainterPath path;
        path.moveTo(42, 28);
        path.cubicTo(46, 12, 26, 8, 22, 20);
        p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        QPainterPath head;
        head.moveTo(16, 14);
        head.lineTo(22, 26);
        head.lineTo(28, 17);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(head);
    } else {  // resign: a white flag
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 8), QPointF(24, 34));
        QPainterPath flag;
        flag.moveTo(25, 9);
        flag.cubicTo(32, 5, 36, 14, 44, 10);
        flag.lineTo(44, 23);
        flag.cubicTo(36, 27, 32, 18, 25, 22);
        flag.closeSubpath();
        p.setPen(QPen(ink, 1.5));
        // Only the flag's fill shows whether the button is enabled; the pole and outline follow
        // `ink`, which the face has already greyed.
        p.setBrush(enabled ? QColor(255, 255, 255) : QColor(214, 214, 208));
        p.drawPath(flag);
    }
    p.restore();
}

// Renders one face onto a transparent ARGB surface with antialiasing, then flattens it onto a
// solid background, so the returned image has no alpha channel.
QImage Button(int kind, const QString& label, Face face) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 0, 64);
    QColor border, ink;
    // Pressed reverses the gradient, darker at the top, while Disabled is flat grey with grey ink
    // and border.
    switch (face) {
        case Face::Normal:
            fill.setColorAt(0, QColor(250, 242, 218));
            fill.setColorAt(1, QColor(204, 184, 138));
            border = QColor(92, 70, 36);
            ink = QColor(60, 36, 12);
            break;
        case Face::Pressed:
            fill.setColorAt(0, QColor(178, 156, 110));
            fill.setColorAt(1, QColor(226, 210, 172));
            border = QColor(70, 50, 22);
            ink = QColor(48, 28, 8);
            break;
        case Face::Disabled:
            fill.setColorAt(0, QColor(196, 196, 190));
            fill.setColorAt(1, QColor(170, 170, 164));
            border = QColor(128, 128, 122);
            ink = QColor(136, 136, 130);
            break;
    }
    p.setPen(QPen(border, 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 9, 9);
    // Only the normal face gets the inner white highlight.
    if (face == Face::Normal) {
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3, 3, 58, 58), 7, 7);
    }
    // A pressed face moves the icon and the label one pixel down and to the right, together.
    const QPointF shift = face == Face::Pressed ? QPointF(1, 1) : QPointF(0, 0);
    DrawButtonIcon(p, kind, ink, face != Face::Disabled, shift);
    // Labels longer than three UTF-16 units get the smaller 13-pixel size; among ButtonLabels only
    // the four-character first label does.
    p.setFont(JapaneseFont(label.size() > 3 ? 13 : 15, true));
    p.setPen(ink);
    // The label is centred in the band y 37..57, under the icon.
    p.drawText(QRectF(0, 37, 64, 20).translated(shift), Qt::AlignCenter, label);
    p.end();
    // The window shows the images on the pane's colour, so they carry no transparency.
    QImage solid(64, 64, QImage::Format_RGB32);
    // darker(108) divides the pane colour's brightness by 1.08, and this is the colour that shows
    // at the rounded corners.
    solid.fill(PaneTop.darker(108));
    QPainter q(&solid);
    q.drawImage(0, 0, image);
    return solid;
}

QImage ButtonStrip(int kind, const QString& label) {
    // Three 64 x 64 faces side by side make 192 x 64, with normal at x 0, pressed at 64 and
    // disabled at 128; together they cover every pixel, so the strip needs no fill.
    QImage strip(192, 64, QImage::Format_RGB32);
    QPainter p(&strip);
    p.drawImage(0, 0, Button(kind, label, Face::Normal));
    p.drawImage(64, 0, Button(kind, label, Face::Pressed));
    p.drawImage(128, 0, Button(kind, label, Face::Disabled));
    return strip;
}

// Indexed by button kind, which matches both DrawButtonIcon's kinds and the file names in
// WritePictures.
const char* const ButtonLabels[3] = {"新規対局", "待った", "降参"};

QImage RightPane() {
    // The pane is 518 rows tall, the same height as the board picture.
    QImage image(208, 518, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient back(0, 0, 0, 518);
    back.setColorAt(0, PaneTop);
    back.setColorAt(1, PaneBottom);
    p.fillRect(image.rect(), back);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The logo over the home-page area (8, 16)-(200, 96).
    QLinearGradient plaque(0, 16, 0, 96);
    plaque.setColorAt(0, QColor(92, 56, 26));
    plaque.setColorAt(1, QColor(56, 32, 14));
    p.setPen(QPen(QColor(222, 182, 82), 2));
    p.setBrush(plaque);
    // The plaque sits one pixel inside the 192 x 80 area, so its 2-pixel border stays within the
    // area.
    p.drawRoundedRect(QRectF(9, 17, 190, 78), 10, 10);
    DrawStone(p, QPointF(30, 48), 11, true);
    DrawStone(p, QPointF(44, 60), 11, false);
    p.setFont(JapaneseFont(26, true));
    // Each title is drawn twice: first a dark copy two pixels down and to the right, then the gold
    // one over it, as a drop shadow.
    p.setPen(QColor(30, 16, 4));
    p.drawText(QRectF(60, 24, 140, 44), Qt::AlignCenter, "バヴォルタ");
    p.setPen(QColor(250, 214, 110));
    p.drawText(QRectF(58, 22, 140, 44), Qt::AlignCenter, "バヴォルタ");
    p.setFont(JapaneseFont(11, false));
    p.setPen(QColor(236, 214, 160));
    p.drawText(QRectF(58, 66, 140, 18), Qt::AlignCenter, "B A V O L T A");
    // Antialiasing is off for the button copies and the one-pixel rectangles, so their edges fall
    // on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The button faces, so their normal look is there before they are first drawn.
    for (int k = 0; k < 3; ++k) {
        // The buttons land at x 4, 71 and 138 on row 118, and the last one ends at x 202, inside
        // the 208-pixel width.
        p.drawImage(4 + 67 * k, 118, Button(k, ButtonLabels[k], Face::Normal));
    }
    // Slots of the two turn indicators and the frame of the moves list.
    p.setPen(QColor(52, 62, 50));
    p.setBrush(QColor(90, 104, 86));
    p.drawRect(3, 204, 199, 37);
    p.drawRect(3, 245, 199, 37);
    // The moves-list frame gets no brush, so the pane's gradient shows through it.
    p.setPen(QColor(40, 48, 38));
    p.setBrush(Qt::NoBrush);
    p.drawRect(5, 305, 193, 204);
    p.setFont(JapaneseFont(12, true));
    p.setPen(QColor(232, 236, 226));
    // The heading sits just above the moves-list frame, which starts at y 305.
    p.drawText(QRect(8, 288, 190, 16), Qt::AlignLeft | Qt::AlignVCenter, "棋譜");
    return image;
}

// Builds six rows of 198 x 36 for one stone colour: rows at y 0, 72 and 144 hold states 0, 1 and 2
// as active, and the rows between them hold the same pictures dimmed. Only the middle text depends
// on `black`.
QImage SignStrip(bool black) {
    const char* const texts[3] = {"CPUの番です。", black ? "黒番です。" : "白番です。",
                                  "あなたの番です。"};
    // A new QImage holds whatever memory it got: the rounded corners show black, never leftovers.
    QImage strip(198, 216, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int state = 0; state < 3; ++state) {
        // Active rows start every 72 pixels, which leaves the 36 rows between them for their
        // dimmed copies.
        const QRectF row(0, 72.0 * state, 198, 36);
        QLinearGradient back(0, row.top(), 0, row.bottom());
        back.setColorAt(0, QColor(255, 251, 232));
        back.setColorAt(1, QColor(236, 222, 180));
        p.setPen(QPen(QColor(120, 88, 40), 2));
        p.setBrush(back);
        p.drawRoundedRect(row.adjusted(1, 1, -1, -1), 6, 6);
        // The stone is centred 17.5 rows down, in the middle of its 36-row row, and its left edge
        // is at x 7.
        DrawStone(p, QPointF(19, row.top() + 17.5), 12, black);
        p.setFont(JapaneseFont(17, true));
        p.setPen(QColor(44, 26, 8));
        p.drawText(QRectF(38, row.top(), 156, 36), Qt::AlignLeft | Qt::AlignVCenter, texts[state]);
    }
    p.end();
    // The waiting rows: the same pictures, dimmed.
    for (int state = 0; state < 3; ++state) {
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 198; ++x) {
                const QColor c = strip.pixelColor(x, 72 * state + y);
                strip.setPixelColor(
                    x, 72 * state + 36 + y,
                    QColor((c.red() * 45 + 80 * 55) / 100, (c.green() * 45 + 92 * 55) / 100,
                           (c.blue() * 45 + 78 * 55) / 100));
            }
        }
    }
    return strip;
}

// A 208 x 208 picture whose text rows sit at y 24..84, 78..96, 156..172 and 182..198.
QImage Splash() {
    QImage image(208, 208, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRadialGradient back(QPointF(104, 90), 150);
    back.setColorAt(0, QColor(96, 116, 90));
    back.setColorAt(1, QColor(28, 36, 26));
    p.fillRect(image.rect(), back);
    // A corner of a board with a winning line behind the title.
    p.setPen(QPen(QColor(224, 190, 120, 90), 1));
    // Ten faint lines each way, 20 pixels apart from 14 to 194, drawn with alpha 90 so they stay
    // behind the title.
    for (int k = 0; k < 10; ++k) {
        p.drawLine(QPointF(14 + 20 * k, 10), QPointF(14 + 20 * k, 198));
        p.drawLine(QPointF(10, 14 + 20 * k), QPointF(198, 14 + 20 * k));
    }
    p.setPen(QPen(QColor(210, 0, 73), 3));
    // Seven black stones centred at x 44..164, 20 pixels apart, sit on a crimson line that reaches
    // 12 pixels past each end stone.
    p.drawLine(QPointF(32, 134), QPointF(176, 134));
    for (int k = 0; k < 7; ++k) {
        DrawStone(p, QPointF(44 + 20 * k, 134), 9, true);
    }
    p.setFont(JapaneseFont(38, true));
    p.setPen(QColor(20, 10, 0));
    p.drawText(QRectF(2, 26, 208, 60), Qt::AlignCenter, "バヴォルタ");
    p.setPen(QColor(252, 218, 112));
    p.drawText(QRectF(0, 24, 208, 60), Qt::AlignCenter, "バヴォルタ");
    p.setFont(JapaneseFont(12, false));
    p.setPen(QColor(240, 228, 196));
    p.drawText(QRectF(0, 78, 208, 18), Qt::AlignCenter, "— 七つ並べて勝ち —");
    p.setFont(JapaneseFont(11, false));
    p.drawText(QRectF(0, 156, 208, 16), Qt::AlignCenter, "制作 バヴォルタ開発チーム");
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(0, 182, 208, 16), Qt::AlignCenter, "クリックでスキップします");
    return image;
}

}  // namespace

// The three button strips are written first, and each step stops at the first failed Save, so
// later files are left as they were and false is returned.
bool WritePictures(const QString& root) {
    const char* const strips[3] = {"newgame_button.png", "undo_button.png", "resign_button.png"};
    for (int k = 0; k < 3; ++k) {
        if (!Save(ButtonStrip(k, ButtonLabels[k]), root, strips[k])) return false;
    }
    return Save(Board(), root, "board.png") && Save(RightPane(), root, "rightpane.png") &&
           Save(SignStrip(true), root, "sign_black.png") &&
           Save(SignStrip(false), root, "sign_white.png") && Save(Splash(), root, "splash.png");
}
