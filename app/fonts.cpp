/*
 * Makes the program's Japanese fonts from ordered family lists: the first family is the one asked
 * for and the others serve as fallbacks when it is missing, with sizes given in pixels.
 */
#include "app/fonts.h"

#include <QStringList>

namespace {

QFont Japanese(const QStringList& families, int pixels) {
    QFont font(families.front());
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

QFont ProportionalFont(int pixels) {
    return Japanese({"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "Takao PGothic"},
                    pixels);
}

QFont FixedFont(int pixels) {
    QFont font = Japanese(
        {"IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "Takao Gothic", "IPAPGothic"}, pixels);
    // When no listed family is installed, the matcher prefers a monospaced face.
    font.setStyleHint(QFont::Monospace);
    return font;
}
