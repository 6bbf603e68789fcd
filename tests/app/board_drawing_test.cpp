// Board drawing: the sprites' files, their blending, the stones and marks of DrawBoard, and the
// fast redraw checked pixel for pixel against the straightforward one.
#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QtTest>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <utility>

#include "app/mainform.h"
#include "app/sprite_data.h"
#include "app/sprites.h"
#include "board_fixture.h"
#include "reference/app/reference_board_drawing.h"

using Bavolta::Game;
using Point = std::pair<int, int>;
using PointSet = std::set<Point>;
// Lets data columns carry a set of board points.
Q_DECLARE_METATYPE(PointSet)

// A board and display state to draw, filled in from a seed.
struct Scene {
    // Bit flags for the three mark options; AllMarks sets all three.
    enum Marks { NoMarks = 0, Atari = 1, Reach = 2, LastMove = 4, AllMarks = 7 };
    // The moves-list row that SetUp selects: none, the last one, or a random earlier one.
    enum Selection { NoLine, LastLine, EarlierLine };
    // How much of the debug map SetUp fills: nothing shown, every point, or about one point in
    // eight.
    enum Numbers { NoMap, EveryValue, FewValues };
    int moves;  // random legal moves, winning ones included
    // This field and the next are copied into the window's custom rule before any move is played.
    int lineLength;
    int outer;
    int marks;
    Selection selection;
    bool gameOver;
    Numbers numbers;
    // Colour of the debug numbers, colour of their shadow, and the state of the shadow menu
    // option.
    QColor text;
    QColor shadow;
    bool shadowed;
};
Q_DECLARE_METATYPE(Scene)

namespace {

// Little-endian read of a header word. The top byte is widened first, so the shift by 24 is done
// on an unsigned value.
quint32 Read32(const unsigned char* p, int at) {
    return p[at] | p[at + 1] << 8 | p[at + 2] << 16 | quint32(p[at + 3]) << 24;
}

// Stores v little-endian at byte offset `at`.
void Write32(std::vector<unsigned char>& p, int at, quint32 v) {
    for (int k = 0; k < 4; ++k) p[at + k] = static_cast<unsigned char>(v >> (8 * k));
}

// A sprite of `width` x 1 pixels, each (blue, green, red, alpha).
std::vector<unsigned char> MakeSprite(const std::vector<std::array<int, 4>>& pixels) {
    // A 128-byte header is followed by four bytes per pixel, and every header word not written
    // stays zero. The sprite is 1 pixel high and as wide as the pixel count. The words at 8, 80
    // and 88 hold the values the drawing's header check asks for.
    std::vector<unsigned char> dds(128 + 4 * pixels.size(), 0);
    std::memcpy(dds.data(), "DDS ", 4);
    Write32(dds, 4, 124);
    Write32(dds, 8, 0x1007);
    Write32(dds, 12, 1);
    Write32(dds, 16, static_cast<quint32>(pixels.size()));
    Write32(dds, 76, 32);
    Write32(dds, 80, 0x41);
    Write32(dds, 88, 32);
    for (size_t i = 0; i < pixels.size(); ++i) {
        for (int c = 0; c < 4; ++c) dds[128 + 4 * i + c] = static_cast<unsigned char>(pixels[i][c]);
    }
    return dds;
}

// The whole 22 x 22 sprite cell of a point; the test compares pictures cell by cell with it.
QRect Cell(int x, int y) { return QRect(8 + 22 * x, 51 + 22 * y, 22, 22); }

// The board points whose sprite cells differ between two pictures.
PointSet ChangedPoints(const QImage& before, const QImage& after) {
    // Reads 3 bytes a pixel, so both images must be 24-bit. A point counts as changed at the first
    // of its 22 lines whose 66 bytes differ.
    PointSet changed;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            const QRect c = Cell(x, y);
            for (int py = c.top(); py <= c.bottom(); ++py) {
                if (std::memcmp(before.constScanLine(py) + 3 * c.left(),
                                after.constScanLine(py) + 3 * c.left(), 3 * 22) != 0) {
                    changed.insert({x, y});
                    break;
                }
            }
        }
    }
    return changed;
}

// The background with `sprite` blended at each of `points`.
QImage Expected(const QImage& background,
                const std::vector<std::pair<Point, const unsigned char*>>& marks) {
    // Works on a copy so the caller's background stays as it was. Marks later in the list are
    // blended over earlier ones at the same point, as a stone and its ring are.
    QImage image = background.copy();
    for (const auto& [p, sprite] : marks)
        DrawDdsSprite(image, Cell(p.first, p.second).left(), Cell(p.first, p.second).top(), sprite);
    return image;
}

// Where two pictures first differ, or an empty text when they are the same.
QString FirstDifference(const QImage& got, const QImage& want) {
    // Images of different size or format can never compare equal, so this is reported before any
    // pixel is read.
    if (got.size() != want.size() || got.format() != want.format()) {
        return QStringLiteral("size or layout differs");
    }
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            // Reports the first mismatch in row order, with both pixel values in hex, so a failure
            // points at a place in the picture.
            if (got.pixel(x, y) != want.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y), 6, 16)
                    .arg(want.pixel(x, y), 6, 16);
            }
        }
    }
    return {};
}

// Puts `scene` on the window, the random parts drawn from `seed`.
void SetUp(TBavoltaMainForm& form, const Scene& scene, unsigned seed) {
    // Every random choice below draws from this one generator in a fixed order, so one seed always
    // gives the same scene.
    std::mt19937 random(seed);
    form.CustomRule.lineLength = scene.lineLength;
    form.CustomRule.outerInvalidLines = scene.outer;
    form.CurrentRule = &form.CustomRule;
    // The game is reset before the new rule is set. QVERIFY can only return from SetUp itself, so
    // callers check currentTestFailed afterwards.
    form.Game.Reset();
    QVERIFY(form.Game.SetRule(&form.CustomRule));
    form.MovesList->clear();
    // Random points are tried until enough moves are played or 100000 tries have passed. A result
    // from MoveOccupied upward is skipped; any smaller result adds a list line numbered from 1.
    for (int played = 0, tries = 0; played < scene.moves && tries < 100000; ++tries) {
        const int x = static_cast<int>(random() % 19), y = static_cast<int>(random() % 19);
        if (form.Game.Play(x, y) >= Game::MoveOccupied) continue;
        form.MovesList->addItem(QString::number(++played));
    }
    const int lines = form.MovesList->count();
    form.MovesList->clearSelection();
    // LastLine needs at least one line and EarlierLine at least two, since random() % (lines - 1)
    // picks from rows 0 to lines - 2. Otherwise no row stays selected.
    if (scene.selection == Scene::LastLine && lines > 0) form.MovesList->setCurrentRow(lines - 1);
    if (scene.selection == Scene::EarlierLine && lines > 1) {
        form.MovesList->setCurrentRow(static_cast<int>(random() % (lines - 1)));
    }
    form.GameOver = scene.gameOver;
    form.AtariMenu->setChecked(scene.marks & Scene::Atari);
    form.ReachMenu->setChecked(scene.marks & Scene::Reach);
    form.LastMoveMenu->setChecked(scene.marks & Scene::LastMove);

    // Every value from -128 (nothing shown) to 127 lands somewhere on a full map.
    const int offset = static_cast<int>(random() % 256);
    for (int i = 0; i < 19 * 19; ++i) {
        const bool shown = scene.numbers == Scene::EveryValue ||
                           (scene.numbers == Scene::FewValues && random() % 8 == 0);
        // 97 is odd, so i * 97 runs through every residue mod 256 as i goes from 0 to 255. The
        // first 256 points therefore hold all 256 values: point 0 with offset 0 gets -128.
        form.DebugBoard[i] =
            shown ? static_cast<signed char>((i * 97 + offset) % 256 - 128) : PointMapNone;
    }
    // -1 turns the overlay off; 0 turns it on.
    form.DebugId = scene.numbers == Scene::NoMap ? -1 : 0;
    form.DebugFontColor = scene.text;
    form.DebugShadowColor = scene.shadow;
    form.ShadowedDebugFont->setChecked(scene.shadowed);
}

// The points from (fromX, y) to (toX, y), both ends included.
PointSet Row(int y, int fromX, int toX) {
    PointSet points;
    for (int x = fromX; x <= toX; ++x) points.insert({x, y});
    return points;
}

}  // namespace

// Each slot is one test case, and a slot ending in _data supplies the rows for the slot of the
// same name.
class BoardDrawingTest : public QObject {
    Q_OBJECT

  private slots:
    void SpriteFilesAndHeaders();
    void BlendArithmeticOn24And32BitTargets();
    void RefusedSpritesAndTargets_data();
    void RefusedSpritesAndTargets();
    void EverySpriteBlendsAsReference_data();
    void EverySpriteBlendsAsReference();
    void StoneBlendedAtItsCell();
    void LastMoveMarkFollowsSelectedLine();
    void CompletedLineStars_data();
    void CompletedLineStars();
    void AtariAndReachMarks();
    void MarksLeftOutOnFinalPosition();
    void DebugNumberInItsColourInsideItsBox();
    void SameAsReferenceDrawing_data();
    void SameAsReferenceDrawing();
    void NumbersFollowColourShadowAndFontChanges();
};

// Checks every sprite the board uses against one fixed layout: 22 x 22 pixels at 32 bits, the same
// header words each time, and 128 + 22 * 22 * 4 = 2064 bytes in all.
void BoardDrawingTest::SpriteFilesAndHeaders() {
    const unsigned char* sprites[] = {StoneSprite(Game::Black),
                                      StoneSprite(Game::White),
                                      LastMoveSprite(Game::Black),
                                      LastMoveSprite(Game::White),
                                      ReachStoneSprite(Game::Black),
                                      ReachStoneSprite(Game::White),
                                      AtariStoneSprite(Game::Black),
                                      AtariStoneSprite(Game::White),
                                      AtariLibertySprite(),
                                      ReachPointSprite(),
                                      StraightSprite()};
    QCOMPARE(int(sizeof StoneBlackDds), 2064);
    std::set<const unsigned char*> distinct(std::begin(sprites), std::end(sprites));
    // Eleven distinct addresses: no two getters return the same array, even where two pictures
    // have the same bytes.
    QCOMPARE(distinct.size(), size_t(11));
    for (const unsigned char* s : sprites) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(s), 4), QByteArray("DDS "));
        QCOMPARE(Read32(s, 4), 124u);
        QCOMPARE(Read32(s, 8), 0x1007u);
        QCOMPARE(Read32(s, 12), 22u);
        QCOMPARE(Read32(s, 16), 22u);
        for (int at = 20; at < 76; at += 4) QCOMPARE(Read32(s, at), 0u);
        QCOMPARE(Read32(s, 76), 32u);
        QCOMPARE(Read32(s, 80), 0x41u);
        QCOMPARE(Read32(s, 84), 0u);
        QCOMPARE(Read32(s, 88), 32u);
        QCOMPARE(Read32(s, 92), 0x00FF0000u);
        QCOMPARE(Read32(s, 96), 0x0000FF00u);
        QCOMPARE(Read32(s, 100), 0x000000FFu);
        QCOMPARE(Read32(s, 104), 0xFF000000u);
        QCOMPARE(Read32(s, 108), 0x1002u);
        for (int at = 112; at < 128; at += 4) QCOMPARE(Read32(s, at), 0u);
    }
    // The completed-line star is the reach star's picture; the colour variants differ.
    QCOMPARE(std::memcmp(StraightSprite(), ReachPointSprite(), 2064), 0);
    QVERIFY(std::memcmp(StoneSprite(Game::Black), StoneSprite(Game::White), 2064) != 0);
    // A colour that is neither black nor white gets the white stone.
    QCOMPARE(StoneSprite(Game::None), StoneSprite(Game::White));
    // A stone: opaque in its middle, transparent in the far corner of the 22 x 22 cell.
    const unsigned char* stone = StoneSprite(Game::Black);
    // A pixel's alpha sits at 128 + 4 * (row * 22 + column) + 3. Point (10, 10) is near the middle
    // and row 0, column 21 is the top-right corner.
    QCOMPARE(int(stone[128 + 4 * (10 * 22 + 10) + 3]), 255);
    QCOMPARE(int(stone[128 + 4 * (0 * 22 + 21) + 3]), 0);
}

void BoardDrawingTest::BlendArithmeticOn24And32BitTargets() {
    // d + (s - d) * a / 255, truncated toward zero: 100->200 at 128 gives 150; 20->10 at 128
    // gives 15 (flooring would give 14); 255->0 at 1 gives 254; alpha 0 keeps, 255 replaces.
    const auto sprite = MakeSprite(
        {{200, 10, 0, 128}, {10, 0, 77, 128}, {0, 0, 0, 1}, {9, 9, 9, 0}, {33, 44, 55, 255}});
    // The third byte of pixel 0 shows the rounding down: 255 toward 0 at alpha 128 is 255 - 128 =
    // 127. The third byte of pixel 1 is 30 + 47 * 128 / 255 = 30 + 23 = 53.
    const int d[5][3] = {{100, 20, 255}, {20, 255, 30}, {255, 255, 255}, {80, 80, 80}, {1, 2, 3}};
    const int expect[5][3] = {
        {150, 15, 127}, {15, 127, 53}, {254, 254, 254}, {80, 80, 80}, {33, 44, 55}};

    // Six by two pixels with the sprite drawn at (1, 1), so row 0 and column 0 stay outside it and
    // show whether anything leaked.
    QImage bgr(6, 2, QImage::Format_BGR888);
    bgr.fill(QColor(7, 7, 7));
    QImage argb(6, 2, QImage::Format_ARGB32);
    argb.fill(QColor(7, 7, 7, 7));
    for (int i = 0; i < 5; ++i) {
        uchar* p = bgr.scanLine(1) + 3 * (i + 1);
        uchar* q = argb.scanLine(1) + 4 * (i + 1);
        for (int c = 0; c < 3; ++c) p[c] = q[c] = static_cast<uchar>(d[i][c]);
        // A value in the 32-bit target's fourth byte that no sprite byte could produce.
        q[3] = 99;
    }
    DrawDdsSprite(bgr, 1, 1, sprite.data());
    DrawDdsSprite(argb, 1, 1, sprite.data());
    for (int i = 0; i < 5; ++i) {
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(int(bgr.constScanLine(1)[3 * (i + 1) + c]), expect[i][c]);
            QCOMPARE(int(argb.constScanLine(1)[4 * (i + 1) + c]), expect[i][c]);
        }
        QCOMPARE(int(argb.constScanLine(1)[4 * (i + 1) + 3]), 99);  // fourth byte kept
    }
    QCOMPARE(bgr.pixelColor(0, 1), QColor(7, 7, 7));  // nothing beside the sprite
    QCOMPARE(bgr.pixelColor(1, 0), QColor(7, 7, 7));
}

// Each row spoils one header word of a good two-pixel sprite, or leaves the sprite whole and picks
// a target depth the drawing refuses. The last two rows write the same word that the first row
// alters, at its good value.
void BoardDrawingTest::RefusedSpritesAndTargets_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("format");
    const int bgr = QImage::Format_BGR888;
    QTest::newRow("bad magic") << 0 << quint32(0x20534444 ^ 0x20) << bgr;  // "DDS" + '\0'
    QTest::newRow("no RGB flag") << 80 << quint32(0x01) << bgr;
    QTest::newRow("16 bits per pixel") << 88 << quint32(16) << bgr;
    // Drops the 0x1000 bit, so the word no longer holds all bits of 0x1007.
    QTest::newRow("no width flag") << 8 << quint32(0x0007) << bgr;
    QTest::newRow("8-bit target") << 0 << quint32(0x20534444) << int(QImage::Format_Grayscale8);
    QTest::newRow("16-bit target") << 0 << quint32(0x20534444) << int(QImage::Format_RGB16);
}

// Any refusal must leave the image exactly as it was, and the image comparison covers every pixel.
void BoardDrawingTest::RefusedSpritesAndTargets() {
    QFETCH(int, offset);
    QFETCH(quint32, value);
    QFETCH(int, format);
    auto sprite = MakeSprite({{255, 255, 255, 255}, {255, 255, 255, 255}});
    Write32(sprite, offset, value);
    QImage image(4, 2, static_cast<QImage::Format>(format));
    image.fill(Qt::black);
    const QImage before = image.copy();
    DrawDdsSprite(image, 1, 1, sprite.data());
    QCOMPARE(image, before);
}

void BoardDrawingTest::EverySpriteBlendsAsReference_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("24-bit blue first") << int(QImage::Format_BGR888);
    QTest::newRow("24-bit red first") << int(QImage::Format_RGB888);
    QTest::newRow("32-bit blue first") << int(QImage::Format_ARGB32);
    QTest::newRow("32-bit red first") << int(QImage::Format_RGBX8888);
}

// The fast DrawDdsSprite must match the reference byte for byte in all four channel orders. Each
// sprite is blended over noise and over each other sprite.
void BoardDrawingTest::EverySpriteBlendsAsReference() {
    QFETCH(int, format);
    const unsigned char* sprites[] = {StoneSprite(Game::Black),
                                      StoneSprite(Game::White),
                                      LastMoveSprite(Game::Black),
                                      LastMoveSprite(Game::White),
                                      ReachStoneSprite(Game::Black),
                                      ReachStoneSprite(Game::White),
                                      AtariStoneSprite(Game::Black),
                                      AtariStoneSprite(Game::White),
                                      AtariLibertySprite(),
                                      ReachPointSprite(),
                                      StraightSprite()};
    // Noise underneath, and each sprite twice: once on the noise, once over another sprite, at
    // odd places and at the bitmap's right and bottom edges.
    std::mt19937 random(5);
    // 47 x 46 lets a 22-pixel sprite at (25, 24) end exactly on the last column (25 + 22 = 47) and
    // the last row (24 + 22 = 46).
    QImage noise(47, 46, static_cast<QImage::Format>(format));
    for (int y = 0; y < noise.height(); ++y) {
        uchar* row = noise.scanLine(y);
        // The noise fills whole lines by bytesPerLine, so padding and any fourth byte are random
        // too.
        for (qsizetype i = 0; i < noise.bytesPerLine(); ++i) row[i] = static_cast<uchar>(random());
    }
    for (const unsigned char* sprite : sprites) {
        for (const unsigned char* over : sprites) {
            QImage got = noise.copy(), want = noise.copy();
            DrawDdsSprite(got, 25, 24, over);
            ReferenceDrawDdsSprite(want, 25, 24, over);
            // This x is 3 plus the under-sprite's first alpha mod 22, a value from 3 to 24 that
            // changes with the pair, so the two sprites overlap by different amounts.
            DrawDdsSprite(got, 3 + over[128 + 3] % 22, 24, sprite);
            ReferenceDrawDdsSprite(want, 3 + over[128 + 3] % 22, 24, sprite);
            DrawDdsSprite(got, 1, 1, sprite);
            ReferenceDrawDdsSprite(want, 1, 1, sprite);
            QCOMPARE(got, want);
        }
    }
}

// A single black stone at (3, 4); the expected blend is worked out from the sprite's own bytes.
void BoardDrawingTest::StoneBlendedAtItsCell() {
    TBavoltaMainForm form;
    QCOMPARE(form.Game.Play(3, 4), Game::MoveOk);
    form.DrawBoard();
    const QImage& picture = form.BoardImage->Picture;
    const QImage& back = form.BoardImageHolder;
    const unsigned char* sprite = StoneSprite(Game::Black);
    const int left = 8 + 22 * 3, top = 51 + 22 * 4;
    QCOMPARE(QPoint(left, top), QPoint(74, 139));
    for (int r = 0; r < 22; ++r) {
        for (int c = 0; c < 22; ++c) {
            const unsigned char* s = sprite + 128 + 4 * (r * 22 + c);
            // The holder and the picture are both read at 3 bytes a pixel, so both must be 24-bit
            // for these offsets to hold.
            const uchar* d = back.constScanLine(top + r) + 3 * (left + c);
            const uchar* out = picture.constScanLine(top + r) + 3 * (left + c);
            for (int k = 0; k < 3; ++k) {
                QCOMPARE(int(out[k]), d[k] + (s[k] - d[k]) * s[3] / 255);
            }
        }
    }
    // Only that cell changed.
    QCOMPARE(ChangedPoints(back, picture), PointSet({{3, 4}}));
    // The pixel just left of the cell and the one just past its right edge, at left + 22, stay as
    // they were.
    QCOMPARE(picture.pixel(left - 1, top), back.pixel(left - 1, top));
    QCOMPARE(picture.pixel(left + 22, top + 21), back.pixel(left + 22, top + 21));
}

void BoardDrawingTest::LastMoveMarkFollowsSelectedLine() {
    TBavoltaMainForm form;
    for (auto [x, y] : {Point{3, 3}, Point{4, 4}, Point{5, 5}}) {
        QCOMPARE(form.Game.Play(x, y), Game::MoveOk);
        // One list line for each move, so row k of the list is the position after move k + 1.
        form.MovesList->addItem(QString::number(x));
    }
    form.LastMoveMenu->setChecked(true);
    // Converted to BGR888 so that Expected blends onto the same 24-bit layout the picture uses.
    const QImage back = form.BoardImageHolder.convertToFormat(QImage::Format_BGR888);
    // An earlier line shows its own position, with the ring in the colour of its move.
    form.MovesList->setCurrentRow(1);
    form.DrawBoard();
    QCOMPARE(form.BoardImage->Picture, Expected(back, {{{3, 3}, StoneSprite(Game::Black)},
                                                       {{4, 4}, StoneSprite(Game::White)},
                                                       {{4, 4}, LastMoveSprite(Game::White)}}));
    form.MovesList->setCurrentRow(2);
    form.DrawBoard();
    QCOMPARE(form.BoardImage->Picture, Expected(back, {{{3, 3}, StoneSprite(Game::Black)},
                                                       {{4, 4}, StoneSprite(Game::White)},
                                                       {{5, 5}, StoneSprite(Game::Black)},
                                                       {{5, 5}, LastMoveSprite(Game::Black)}}));
    // Without a selected line there is no mark.
    form.MovesList->clearSelection();
    form.DrawBoard();
    QCOMPARE(ChangedPoints(back, form.BoardImage->Picture), PointSet({{3, 3}, {4, 4}, {5, 5}}));
    QCOMPARE(form.BoardImage->Picture, Expected(back, {{{3, 3}, StoneSprite(Game::Black)},
                                                       {{4, 4}, StoneSprite(Game::White)},
                                                       {{5, 5}, StoneSprite(Game::Black)}}));
}

void BoardDrawingTest::CompletedLineStars_data() {
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<int>("outer");
    QTest::addColumn<QString>("row");  // row 9 of the board
    QTest::addColumn<PointSet>("stars");
    // The rows show black needing exactly lineLength stones while white may run longer. Stones on
    // the outer lines neither count nor get a star: white from x = 0 to 8 with two outer lines is
    // starred only from x = 2 to 8.
    QTest::newRow("black 7 on the inner board") << 7 << 2 << "...XXXXXXX........." << Row(9, 3, 9);
    QTest::newRow("black 8 is an overline") << 7 << 2 << "...XXXXXXXX........" << PointSet{};
    QTest::newRow("black 7 into the outer lines") << 7 << 2 << ".XXXXXXX..........." << PointSet{};
    QTest::newRow("black 6 is short") << 7 << 2 << "...XXXXXX.........." << PointSet{};
    QTest::newRow("white 8 on the inner board") << 7 << 2 << "...OOOOOOOO........" << Row(9, 3, 10);
    QTest::newRow("white 9 from the edge: 7 inner")
        << 7 << 2 << "OOOOOOOOO.........." << Row(9, 2, 8);
    QTest::newRow("white 8 from the edge: 6 inner")
        << 7 << 2 << "OOOOOOOO..........." << PointSet{};
    QTest::newRow("no outer lines: black at the edge")
        << 7 << 0 << "XXXXXXX............" << Row(9, 0, 6);
    QTest::newRow("custom length 5") << 5 << 2 << "......XXXXX...OOOOO" << Row(9, 6, 10);
}

void BoardDrawingTest::CompletedLineStars() {
    QFETCH(int, lineLength);
    QFETCH(int, outer);
    QFETCH(QString, row);
    QFETCH(PointSet, stars);
    TBavoltaMainForm form;
    form.CustomRule.lineLength = lineLength;
    form.CustomRule.outerInvalidLines = outer;
    QVERIFY(form.Game.SetRule(&form.CustomRule));  // the marks follow the game's rule
    std::vector<std::string> rows(19, std::string(19, '.'));
    rows[9] = row.toStdString();
    const QImage back = form.BoardImageHolder.convertToFormat(QImage::Format_BGR888);
    // DrawStraights draws onto the current Picture, so it starts as a fresh copy of the
    // background.
    form.BoardImage->Picture = back.copy();
    form.DrawStraights(BoardFromRows(rows));
    QCOMPARE(ChangedPoints(back, form.BoardImage->Picture), stars);
    std::vector<std::pair<Point, const unsigned char*>> marks;
    for (const Point& p : stars) marks.push_back({p, StraightSprite()});
    QCOMPARE(form.BoardImage->Picture, Expected(back, marks));
}

void BoardDrawingTest::AtariAndReachMarks() {
    TBavoltaMainForm form;
    const QImage back = form.BoardImageHolder.convertToFormat(QImage::Format_BGR888);
    // The white stone at (5, 5) has one liberty left, at (5, 6).
    const Bavolta::Board atari = BoardFromRows({
        "",
        "",
        "",
        "",
        ".....X",
        "....XOX",
    });
    form.BoardImage->Picture = back.copy();
    form.DrawAtari(atari);  // the option is off
    QCOMPARE(form.BoardImage->Picture, back);
    form.AtariMenu->setChecked(true);
    form.DrawAtari(atari);
    QCOMPARE(form.BoardImage->Picture, Expected(back, {{{5, 6}, AtariLibertySprite()},
                                                       {{5, 5}, AtariStoneSprite(Game::White)}}));

    // Black four in a row under a custom length 5: a star at each open end, the four ringed.
    form.CustomRule.lineLength = 5;
    QVERIFY(form.Game.SetRule(&form.CustomRule));
    const Bavolta::Board reach = BoardFromRows({
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        ".....XXXX",
    });
    form.BoardImage->Picture = back.copy();
    form.DrawReach(reach);  // the option is off
    QCOMPARE(form.BoardImage->Picture, back);
    form.ReachMenu->setChecked(true);
    form.DrawReach(reach);
    // The two stars lie at the open ends x = 4 and x = 9, and the four stones between them get the
    // black reach ring.
    std::vector<std::pair<Point, const unsigned char*>> marks = {{{4, 9}, ReachPointSprite()}};
    for (int x = 5; x <= 8; ++x) marks.push_back({{x, 9}, ReachStoneSprite(Game::Black)});
    marks.push_back({{9, 9}, ReachPointSprite()});
    QCOMPARE(form.BoardImage->Picture, Expected(back, marks));
}

// Five moves are played but no list line is added, so there is no line to select.
void BoardDrawingTest::MarksLeftOutOnFinalPosition() {
    TBavoltaMainForm form;
    // Black surrounds the white stone at (5, 5) on three sides.
    for (auto [x, y] : {Point{5, 4}, Point{5, 5}, Point{4, 5}, Point{0, 0}, Point{6, 5}}) {
        QCOMPARE(form.Game.Play(x, y), Game::MoveOk);
    }
    form.AtariMenu->setChecked(true);
    // No game runs and no line is selected: the live board without marks.
    form.DrawBoard();
    const PointSet stones = {{5, 4}, {5, 5}, {4, 5}, {0, 0}, {6, 5}};
    // A new window counts as no game running. With nothing selected in an empty list, the atari
    // marks are left out and only the five stones change.
    QCOMPARE(ChangedPoints(form.BoardImageHolder, form.BoardImage->Picture), stones);
    // While a game runs the marks are drawn.
    form.GameOver = false;
    form.DrawBoard();
    PointSet marked = stones;
    marked.insert({5, 6});
    // With a game running, the white stone's last liberty at (5, 6) gets its mark; the white
    // stone's cell had already changed.
    QCOMPARE(ChangedPoints(form.BoardImageHolder, form.BoardImage->Picture), marked);
}

void BoardDrawingTest::DebugNumberInItsColourInsideItsBox() {
    TBavoltaMainForm form;
    form.DrawBoard();
    const QImage plain = form.BoardImage->Picture.copy();
    form.DebugId = 0;
    form.DrawBoard();  // every value is "nothing here"
    QCOMPARE(form.BoardImage->Picture, plain);

    const QColor red(255, 0, 0), green(0, 255, 0);
    form.DebugFontColor = red;
    form.DebugShadowColor = green;
    form.DebugBoard[9 * 19 + 9] = 5;
    // The number's 20 x 20 box at point (9, 9). With the shadow on, the right, lower and
    // lower-right offsets can reach one pixel further right and down.
    const QRect box(8 + 22 * 9, 51 + 22 * 9, 20, 20);
    for (bool shadow : {false, true}) {
        form.ShadowedDebugFont->setChecked(shadow);
        form.DrawBoard();
        const QImage& picture = form.BoardImage->Picture;
        const QRect reach = shadow ? box.adjusted(0, 0, 1, 1) : box;
        int redPixels = 0, greenPixels = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c == plain.pixelColor(x, y)) continue;
                QVERIFY2(reach.contains(x, y), "drawn outside the number's box");
                // The glyph is cleared by the mask, then OR-ed with a colour on black, and the
                // font draws without antialiasing. So each changed pixel must be exactly the text
                // or the shadow colour.
                QVERIFY(c == red || c == green);
                (c == red ? redPixels : greenPixels)++;
            }
        }
        QVERIFY(redPixels > 5);
        // Shadow pixels may appear only when the option is checked, and some must appear then.
        QCOMPARE(greenPixels > 0, shadow);
    }
}

void BoardDrawingTest::SameAsReferenceDrawing_data() {
    QTest::addColumn<Scene>("scene");
    const QColor aqua(0, 255, 255), maroon(128, 0, 0), black(0, 0, 0), white(255, 255, 255);
    const QColor violet(200, 30, 170), lime(20, 240, 90);
    // moves, line length, outer lines, marks, selection, game over, numbers, colours, shadow
    QTest::newRow("empty board, marks on")
        << Scene{0, 7, 2, Scene::AllMarks, Scene::NoLine, true, Scene::NoMap, aqua, maroon, false};
    QTest::newRow("mid-game, running, earlier line") << Scene{
        60, 7, 2, Scene::AllMarks, Scene::EarlierLine, false, Scene::NoMap, aqua, maroon, false};
    QTest::newRow("mid-game, after the game, last line") << Scene{
        60, 7, 2, Scene::AllMarks, Scene::LastLine, true, Scene::NoMap, aqua, maroon, false};
    QTest::newRow("crowded, every mark, lines of 5") << Scene{
        240, 5, 2, Scene::AllMarks, Scene::LastLine, false, Scene::NoMap, aqua, maroon, false};
    QTest::newRow("crowded, lines of 4, no outer lines") << Scene{
        240, 4, 0, Scene::AllMarks, Scene::EarlierLine, true, Scene::NoMap, aqua, maroon, false};
    QTest::newRow("crowded, marks off, no line") << Scene{
        240, 7, 2, Scene::NoMarks, Scene::NoLine, false, Scene::NoMap, aqua, maroon, false};
    QTest::newRow("map off, numbers stored") << Scene{
        30, 7, 2, Scene::LastMove, Scene::LastLine, false, Scene::NoMap, aqua, maroon, true};
    QTest::newRow("every value, first colours") << Scene{
        0, 7, 2, Scene::NoMarks, Scene::NoLine, true, Scene::EveryValue, aqua, maroon, false};
    QTest::newRow("every value, first colours, shadow") << Scene{
        120, 7, 2, Scene::NoMarks, Scene::NoLine, true, Scene::EveryValue, aqua, maroon, true};
    QTest::newRow("every value, black on white shadow") << Scene{
        120, 6, 3, Scene::AllMarks, Scene::LastLine, false, Scene::EveryValue, black, white, true};
    QTest::newRow("few values, white, no shadow")
        << Scene{60,    7,     2,    Scene::AllMarks, Scene::EarlierLine, false, Scene::FewValues,
                 white, black, false};
    QTest::newRow("every value over every mark, shadow") << Scene{
        240, 5, 2, Scene::AllMarks, Scene::LastLine, false, Scene::EveryValue, violet, lime, true};
}

void BoardDrawingTest::SameAsReferenceDrawing() {
    QFETCH(Scene, scene);
    // Three seeds on one window, so each redraw reuses the bitmap and the numbers of the one
    // before; a picture handed out earlier must keep what it showed.
    TBavoltaMainForm form;
    QImage earlier, earlierExpected;
    for (unsigned seed : {11u, 12u, 13u}) {
        SetUp(form, scene, seed);
        // A failed check inside SetUp only leaves SetUp, so the slot stops here itself.
        if (QTest::currentTestFailed()) return;
        // The reference is drawn first, from the same window state the fast redraw reads next.
        const QImage expected = ReferenceBoardPicture(form);
        form.DrawBoard();
        const QString difference = FirstDifference(form.BoardImage->Picture, expected);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, ").arg(seed) + difference));
        // QImage copies share their pixels until one of them is written. A redraw that writes into
        // the bitmap it handed out for the previous seed would show up here.
        if (!earlier.isNull()) QCOMPARE(earlier, earlierExpected);
        earlier = form.BoardImage->Picture;  // shares the bitmap until the next redraw
        earlierExpected = expected;
    }
}

void BoardDrawingTest::NumbersFollowColourShadowAndFontChanges() {
    TBavoltaMainForm form;
    SetUp(form,
          Scene{60, 7, 2, Scene::NoMarks, Scene::NoLine, false, Scene::EveryValue,
                QColor(0, 255, 255), QColor(128, 0, 0), false},
          7);
    // The overlay font keeps the application font's face and style (its size is its own).
    const QFont applicationFont = QGuiApplication::font();
    // Puts the application font back even when a failed check returns early, so later slots see
    // the original font.
    const auto restoreFont = qScopeGuard([&] { QGuiApplication::setFont(applicationFont); });
    QFont italic = applicationFont;
    italic.setItalic(true);
    // The changes add up on one window. The first step only draws, each later step changes one
    // setting, and the last two undo the shadow and the font. The fast drawing must follow each
    // change and not reuse numbers drawn before it.
    const std::function<void()> changes[] = {
        [] {},
        [&] { form.DebugFontColor = QColor(255, 255, 0); },
        [&] { form.ShadowedDebugFont->setChecked(true); },
        [&] { form.DebugShadowColor = QColor(0, 0, 255); },
        [&] { form.DebugFontColor = QColor(0, 255, 255); },
        [&] { QGuiApplication::setFont(italic); },
        [&] { form.ShadowedDebugFont->setChecked(false); },
        [&] { QGuiApplication::setFont(applicationFont); },
    };
    for (size_t step = 0; step < std::size(changes); ++step) {
        changes[step]();
        form.DrawBoard();
        const QString difference =
            FirstDifference(form.BoardImage->Picture, ReferenceBoardPicture(form));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("change %1, ").arg(step) + difference));
    }
}

QTEST_MAIN(BoardDrawingTest)
#include "board_drawing_test.moc"
