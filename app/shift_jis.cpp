#include "app/shift_jis.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <cassert>

namespace {

constexpr char16_t Replacement = 0xFFFD;

// Code page 932 splits the bytes by their value: lead bytes start a two-byte character, whose
// second byte comes from the trail range; every other byte is a character of its own.
bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

constexpr int LeadByteCount = 60;
int LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }

// The code page as lookup tables, so that a flood of log text decodes at memory speed and every
// byte that is no character can be marked. Filled once from the system's decoder, which knows
// the vendor extensions; what it does not decode to exactly one character is a replacement mark.
class ShiftJisTables {
  public:
    ShiftJisTables() {
        for (int byte = 0; byte < 0x80; ++byte) single[byte] = char16_t(byte);
        for (int byte = 0x80; byte < 0x100; ++byte) single[byte] = Replacement;
        for (auto& row : pairs)
            for (char16_t& c : row) c = Replacement;

        QStringDecoder decoder("CP932");
        if (!decoder.isValid()) return;
        // Each candidate followed by a line feed, decoded in one call and split again.
        QByteArray probe;
        for (int byte = 0x80; byte < 0x100; ++byte) {
            if (!IsLeadByte(byte)) probe.append(char(byte)).append('\n');
        }
        for (int lead = 0x80; lead < 0x100; ++lead) {
            if (!IsLeadByte(lead)) continue;
            for (int trail = 0; trail < 0x100; ++trail)
                if (IsTrailByte(trail)) probe.append(char(lead)).append(char(trail)).append('\n');
        }
        const QStringList decoded = QString(decoder.decode(probe)).split(u'\n');
        qsizetype next = 0;
        const auto take = [&](char16_t& entry) {
            const QString& one = decoded[next++];
            // The decoder's own marks for a byte it cannot map are U+001A and U+FFFD.
            if (one.size() == 1 && one[0] != QChar(0x1A) && one[0] != QChar(Replacement))
                entry = one[0].unicode();
        };
        // One part per candidate and an empty one after the last line feed; anything else means
        // the decoder merged or split candidates, and the tables keep their marks.
        if (decoded.size() != probe.count('\n') + 1) return;
        for (int byte = 0x80; byte < 0x100; ++byte) {
            if (!IsLeadByte(byte)) take(single[byte]);
        }
        for (int lead = 0x80; lead < 0x100; ++lead) {
            if (!IsLeadByte(lead)) continue;
            for (int trail = 0; trail < 0x100; ++trail)
                if (IsTrailByte(trail)) take(pairs[LeadIndex(lead)][trail]);
        }
        assert(next + 1 == decoded.size());
    }

    char16_t single[256];
    char16_t pairs[LeadByteCount][256];
};

}  // namespace

QString FromShiftJis(const QByteArray& bytes) {
    QStringDecoder decoder("CP932");
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString FromShiftJis(const char* text) {
    return FromShiftJis(QByteArray(text == nullptr ? "" : text));
}

QString FromShiftJis(const std::string& bytes) {
    return FromShiftJis(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void AppendShiftJisMarked(QString& text, const char* bytes, qsizetype size) {
    static const ShiftJisTables tables;
    const qsizetype start = text.size();
    text.resize(start + size);  // never more characters than bytes
    char16_t* const first = reinterpret_cast<char16_t*>(text.data()) + start;
    char16_t* out = first;
    for (qsizetype i = 0; i < size;) {
        const auto byte = static_cast<unsigned char>(bytes[i++]);
        if (!IsLeadByte(byte)) {
            *out++ = tables.single[byte];
            continue;
        }
        if (i == size) {  // the rest of this character is not here
            *out++ = Replacement;
            break;
        }
        const auto trail = static_cast<unsigned char>(bytes[i]);
        const char16_t c = tables.pairs[LeadIndex(byte)][trail];
        *out++ = c;
        // A line feed or any other ASCII byte after a broken lead byte still counts on its own.
        if (c != Replacement || trail >= 0x80) ++i;
    }
    text.resize(start + (out - first));
}

QByteArray ToShiftJis(const QString& text) {
    QStringEncoder encoder("CP932");
    if (!encoder.isValid()) return text.toLatin1();
    return encoder.encode(text);
}
