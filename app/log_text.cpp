#include "app/log_text.h"

#include "app/shift_jis.h"

namespace {

// The length of the line break that opens the chunk and only ends the line the chunk before
// began, or 0.
qsizetype LeadingBreakOfLineBefore(const char* bytes, qsizetype size, LogChunkEnd chunkBefore) {
    if (size == 0) return 0;
    switch (chunkBefore) {
        case LogChunkEnd::InLine:
            if (bytes[0] == '\n') return 1;
            if (bytes[0] == '\r') return size > 1 && bytes[1] == '\n' ? 2 : 1;
            return 0;
        case LogChunkEnd::Cr:
            return bytes[0] == '\n' ? 1 : 0;
        case LogChunkEnd::LineBreak:
            return 0;
    }
    return 0;
}

LogChunkEnd EndOf(const char* bytes, qsizetype size) {
    if (size == 0) return LogChunkEnd::InLine;  // an empty chunk still starts a line
    if (bytes[size - 1] == '\n') return LogChunkEnd::LineBreak;
    if (bytes[size - 1] == '\r') return LogChunkEnd::Cr;
    return LogChunkEnd::InLine;
}

}  // namespace

void AppendLogLine(QString& text, const char* bytes, qsizetype size, LogChunkEnd& chunkBefore) {
    const qsizetype skipped = LeadingBreakOfLineBefore(bytes, size, chunkBefore);
    chunkBefore = EndOf(bytes, size);
    if (skipped > 0) {
        bytes += skipped;
        size -= skipped;
        if (size == 0) return;
    }
    // Neither CR nor LF can be the second byte of a Shift-JIS character, so this cuts no
    // character in two.
    if (size > 0 && bytes[size - 1] == '\n') --size;
    if (size > 0 && bytes[size - 1] == '\r') --size;

    text.append(LogChunkStart);
    const qsizetype start = text.size();
    AppendShiftJisMarked(text, bytes, size);

    // The memo breaks lines at LF alone.
    QChar* chars = text.data();
    qsizetype kept = start;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (chars[i] != u'\r') {
            chars[kept++] = chars[i];
        } else if (i + 1 == text.size() || chars[i + 1] != u'\n') {
            chars[kept++] = u'\n';
        }
    }
    text.resize(kept);
}
