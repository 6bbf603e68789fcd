#include "app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#include "app/message_box.h"
#include "app/wave_sound.h"

namespace {

// Loads Qt's Japanese catalogue ("qt_ja" pulls in "qtbase_ja" and the other modules' texts).
// A machine without the translations keeps Qt's English texts.
void InstallQtTranslations(QApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

TBavoltaApplication::TBavoltaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationTitle());
    setAttribute(Qt::AA_DontUseNativeDialogs);
    InstallQtTranslations(*this);
    SilenceSoundBackEndReports();
}

bool TBavoltaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return false;
}
