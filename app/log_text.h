#pragma once

#include <QChar>
#include <QString>

// What one chunk read from an engine log pipe shows as. Every chunk becomes one line of the log
// window, after the last line there is; inside a chunk, CR LF, LF and a lone CR each break the
// line.

// Leads every chunk in the text handed to the memo: "start a new line here". It is a character
// that no Shift-JIS text decodes to, so it never clashes with the text itself.
inline constexpr QChar LogChunkStart = QChar::ParagraphSeparator;

// Appends one chunk of `size` Shift-JIS bytes to `text` as `LogChunkStart` and the chunk's
// display text: decoded with replacement marks (see AppendShiftJisMarked), line breaks as LF,
// and the chunk's own trailing line end left out, since the chunk ends its line anyway.
void AppendLogLine(QString& text, const char* bytes, qsizetype size);
