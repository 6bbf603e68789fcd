#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// Shift-JIS bytes stay bytes wherever they cross an interface; these convert them only for
// display and the clipboard (Windows code page 932, so the vendor extensions survive).

// Decodes zero-terminated or sized Shift-JIS bytes, as the system's code page 932 decoder does:
// a byte it cannot decode mostly comes out as a control character (U+001A), and a lead byte cut
// off at the end is dropped.
QString FromShiftJis(const QByteArray& bytes);
QString FromShiftJis(const char* text);
QString FromShiftJis(const std::string& bytes);
// Appends the display text of `size` Shift-JIS bytes to `text`. Unlike FromShiftJis, every byte
// that starts no character of the code page shows as a visible replacement mark (U+FFFD), and so
// does a lead byte cut off at the end; an ASCII byte after a lead byte that forms no character
// with it is kept. ASCII bytes are always themselves. Allocates only when `text` must grow.
void AppendShiftJisMarked(QString& text, const char* bytes, qsizetype size);
// Encodes for an interface that takes Shift-JIS (engine names, log text, records).
QByteArray ToShiftJis(const QString& text);
