#include "app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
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

void StoreNoDialogState() {
    // QSettings keeps a file's values in memory while one of its QSettings objects lives and
    // stores nothing where it cannot create the file's folder; under /dev/null nobody can, the
    // superuser included, and nothing is printed when the store fails.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

TBavoltaApplication::TBavoltaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    StoreNoDialogState();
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
