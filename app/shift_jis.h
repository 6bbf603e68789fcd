#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// Shift-JIS bytes stay bytes wherever they cross an interface; these convert them only for
// display and the clipboard (Windows code page 932, so the vendor extensions survive).

// Decodes zero-terminated or sized Shift-JIS bytes; undecodable bytes become replacement marks.
QString FromShiftJis(const QByteArray& bytes);
QString FromShiftJis(const char* text);
QString FromShiftJis(const std::string& bytes);
// Encodes for an interface that takes Shift-JIS (engine names, log text, records).
QByteArray ToShiftJis(const QString& text);
