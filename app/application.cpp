#include "app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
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

// Qt's standard dialogs keep their state in the user's settings (QSettings' user scope,
// "QtProject"): the file dialog its sidebar, history and view, the colour dialog its custom
// colours, each when it is destroyed. The program stores no settings, so that scope points at a
// folder of this run, removed when the program ends: no run reads what another left, and none
// leaves anything in the user's home. Where no such folder can be made it points at a path under
// which nothing can be created, so the dialogs then store nothing at all.
void KeepDialogStateInThisRun() {
    // A static, so that the folder lasts until the program ends, after the windows and their
    // dialogs have stored what they store.
    static QTemporaryDir folder;
    const QString path = folder.isValid() ? folder.path() : QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

}  // namespace

TBavoltaApplication::TBavoltaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    KeepDialogStateInThisRun();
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
