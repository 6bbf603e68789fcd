#include "app/debug_number_stamps.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The overlay font: bold, 14 pixels from the top of the cell to its bottom, without smoothing so
// that the mask and the text cover the same pixels.
QFont DebugFont(const QFont& applicationFont) {
    QFont font = applicationFont;
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    for (int pixels = 14; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= 14) break;
    }
    return font;
}

}  // namespace

void DebugNumberStamps::Use(const QColor& text, const QColor& shadow, bool withShadow) {
    const QFont current = QGuiApplication::font();
    if (haveLook && text == textColour && shadow == shadowColour && withShadow == shadowed &&
        current == applicationFont) {
        return;
    }
    if (!haveLook || current != applicationFont) font = DebugFont(current);
    textColour = text;
    shadowColour = shadow;
    shadowed = withShadow;
    applicationFont = current;
    haveLook = true;
    made.fill(false);
}

const DebugNumberStamps::Stamp& DebugNumberStamps::Get(signed char value) {
    const int index = value + 128;
    if (!made[index]) {
        if (!stamps[index]) stamps[index] = std::make_unique<Stamp>();
        Make(*stamps[index], value);
        made[index] = true;
    }
    return *stamps[index];
}

void DebugNumberStamps::Apply(const Stamp& stamp, unsigned char* rows, long bytesPerLine) {
    // 16 bytes at a time. (d & keep) | paint gives the same when done twice, and keeps every byte
    // outside the changed box, so the pieces may overlap and reach beyond the box.
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    constexpr int PieceBytes = sizeof(Bytes16);
    static_assert(RowBytes >= PieceBytes);
    const int lastStart = std::max(0, stamp.last - PieceBytes);
    const int firstStart = std::min(stamp.first, lastStart);
    rows += stamp.top * bytesPerLine;
    for (int r = stamp.top; r < stamp.bottom; ++r, rows += bytesPerLine) {
        for (int at = firstStart;; at += PieceBytes) {
            at = std::min(at, lastStart);
            Bytes16 d, keep, paint;
            std::memcpy(&d, rows + at, PieceBytes);
            std::memcpy(&keep, stamp.keep[r] + at, PieceBytes);
            std::memcpy(&paint, stamp.paint[r] + at, PieceBytes);
            d = (d & keep) | paint;
            std::memcpy(rows + at, &d, PieceBytes);
            if (at == lastStart) break;
        }
    }
}

void DebugNumberStamps::Make(Stamp& stamp, signed char value) const {
    // Step 1. The three 21 x 21 bitmaps: the mask (black glyphs on white), the text and the
    // shadow (glyphs in their colour on black), the text starting at the top of the box and
    // centred across it.
    const QFontMetrics metrics(font);
    const QString s = QString::number(value);
    const int tx = 10 - (metrics.horizontalAdvance(s) + 1) / 2;
    const auto write = [&](QColor background, QColor colour) {
        QImage bitmap(Extent, Extent, QImage::Format_RGB32);
        bitmap.fill(background);
        QPainter painter(&bitmap);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(tx, metrics.ascent(), s);
        return bitmap;
    };
    const QImage mask = write(Qt::white, Qt::black);
    const QImage text = write(Qt::black, textColour);
    const QImage shadow = shadowed ? write(Qt::black, shadowColour) : QImage();

    // Step 2. The copies of a drawing, each bitmap scaled onto a 20 x 20 box, on a probe of zero
    // bits and on one of one bits.
    const QRect box(0, 0, 20, 20);
    const QRect offsets[3] = {box.translated(1, 0), box.translated(0, 1), box.translated(1, 1)};
    for (const unsigned char probeBits : {0x00, 0xFF}) {
        QImage probe(Extent, Extent, QImage::Format_BGR888);
        for (int r = 0; r < Extent; ++r) std::memset(probe.scanLine(r), probeBits, RowBytes);
        {
            QPainter painter(&probe);
            const auto copy = [&](const QImage& bitmap, QRect to, QPainter::CompositionMode mode) {
                painter.setCompositionMode(mode);
                painter.drawImage(to, bitmap);
            };
            if (shadowed) {
                for (const QRect& r : offsets)
                    copy(mask, r, QPainter::RasterOp_SourceAndDestination);
                for (const QRect& r : offsets)
                    copy(shadow, r, QPainter::RasterOp_SourceOrDestination);
            }
            copy(mask, box, QPainter::RasterOp_SourceAndDestination);
            copy(text, box, QPainter::RasterOp_SourceOrDestination);
        }
        // Step 3. (d & keep) | paint: zero bits leave paint, one bits leave keep | paint, which
        // serves as keep.
        auto& target = probeBits == 0 ? stamp.paint : stamp.keep;
        for (int r = 0; r < Extent; ++r) std::memcpy(target[r], probe.constScanLine(r), RowBytes);
    }

    // Step 4. The box around every byte that the stamp changes.
    stamp.top = Extent, stamp.bottom = 0, stamp.first = RowBytes, stamp.last = 0;
    for (int r = 0; r < Extent; ++r) {
        for (int i = 0; i < RowBytes; ++i) {
            if (stamp.keep[r][i] == 0xFF && stamp.paint[r][i] == 0) continue;
            stamp.top = std::min(stamp.top, r);
            stamp.bottom = r + 1;
            stamp.first = std::min(stamp.first, i);
            stamp.last = std::max(stamp.last, i + 1);
        }
    }
    if (stamp.bottom == 0) stamp.top = 0;  // changes nothing
}
