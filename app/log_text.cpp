#include "app/log_text.h"

#include "app/shift_jis.h"

void AppendLogLine(QString& text, const char* bytes, qsizetype size, bool& endedWithCr) {
    // The chunk before left out its trailing CR as its own line end; an LF here is the rest of it.
    const bool completesLineEnd = endedWithCr && size > 0 && bytes[0] == '\n';
    endedWithCr = size > 0 && bytes[size - 1] == '\r';
    if (completesLineEnd) {
        ++bytes;
        --size;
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
