#include "app/shift_jis.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

QByteArray ToShiftJis(const QString& text) {
    QStringEncoder encoder("CP932");
    if (!encoder.isValid()) return text.toLatin1();
    return encoder.encode(text);
}
