#pragma once

#include <QChar>
#include <QString>

// What one chunk read from an engine log pipe shows as. Every chunk becomes one line of the log
// window, after the last line there is; inside a chunk, CR LF, LF and a lone CR each break the
// line. A CR LF that two reads split is still one line end: the LF that opens the next chunk is
// left out, and a chunk that was only that LF adds no line at all.

// Leads every chunk in the text handed to the memo: "start a new line here". It is a character
// that no Shift-JIS text decodes to, so it never clashes with the text itself.
inline constexpr QChar LogChunkStart = QChar::ParagraphSeparator;

// Appends one chunk of `size` Shift-JIS bytes to `text` as `LogChunkStart` and the chunk's
// display text: decoded with replacement marks (see AppendShiftJisMarked), line breaks as LF,
// and the chunk's own trailing line end left out, since the chunk ends its line anyway. Appends
// nothing for a chunk that is only the LF completing the chunk before's CR. `endedWithCr` carries
// that from one chunk of a pipe to the next: on entry, whether the chunk before ended with CR
// (false for the first); on return, whether this one does.
void AppendLogLine(QString& text, const char* bytes, qsizetype size, bool& endedWithCr);
