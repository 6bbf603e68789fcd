#pragma once

#include <QChar>
#include <QString>

// What one chunk read from an engine log pipe shows as. Every chunk becomes one line of the log
// window, after the last line there is; inside a chunk, CR LF, LF and a lone CR each break the
// line. A read that ends inside a line has already ended it: the line break the engine wrote
// there, at the start of the next chunk (CR LF, LF or a lone CR, or the LF completing a CR LF
// that the reads split), is left out, and a chunk that was only that break adds no line at all.
// A break at the start of a chunk after a chunk that ended with one is the engine's second break
// and shows as an empty line.

// Leads every chunk in the text handed to the memo: "start a new line here". It is a character
// that no Shift-JIS text decodes to, so it never clashes with the text itself.
inline constexpr QChar LogChunkStart = QChar::ParagraphSeparator;

// How the chunk before ended; it decides what a line break at the start of the next chunk is.
enum class LogChunkEnd : unsigned char {
    LineBreak,  // with LF (CR LF included), or there was no chunk before
    Cr,         // with CR: an LF next completes that line end
    InLine,     // without a break: the next chunk's leading break ends this line
};

// Appends one chunk of `size` Shift-JIS bytes to `text` as `LogChunkStart` and the chunk's
// display text: decoded with replacement marks (see AppendShiftJisMarked), line breaks as LF,
// the leading break that only ends the chunk before's line left out, and the chunk's own
// trailing line end left out, since the chunk ends its line anyway. Appends nothing for a chunk
// that is only such a leading break. `chunkBefore` carries the state from one chunk of a pipe to
// the next: on entry, how the chunk before ended (LineBreak for the first); on return, how this
// one does.
void AppendLogLine(QString& text, const char* bytes, qsizetype size, LogChunkEnd& chunkBefore);
