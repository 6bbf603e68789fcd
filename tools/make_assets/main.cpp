// Makes the game's assets again:
//   cmake -S tools/make_assets -B build-assets && cmake --build build-assets
//   QT_QPA_PLATFORM=offscreen build-assets/make_assets .
// writes assets/images/*.png, assets/sounds/*.wav and app/sprite_data.cpp. The Japanese texts
// need the IPA Gothic fonts (Debian package fonts-ipafont-gothic).
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

#include "assets.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <repository root>\n");
        return 2;
    }
    if (!QFontDatabase::families().contains("IPAPGothic")) {
        std::fprintf(stderr,
                     "make_assets: the font IPAPGothic is missing (fonts-ipafont-gothic)\n");
        return 1;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const bool ok = WritePictures(root) && WriteSprites(root) && WriteSounds(root);
    return ok ? 0 : 1;
}
