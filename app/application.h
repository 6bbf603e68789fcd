#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler is shown in the standard
// error box (its message; an empty one for an exception that is not a std::exception) and the
// message loop goes on.
//
// Construction also fits the program to the desktop: the application name "バヴォルタ" and no
// display name (Qt would append a display name to every window title), Qt's own Japanese texts
// for the standard dialogs and buttons whatever the machine's locale, Qt's widget dialogs rather
// than a desktop's native ones (which Qt's translations do not reach), no reports from the sound
// back end on the terminal, and the state those dialogs store (QSettings' user scope) kept in a
// folder of this run that is removed at exit, so that the program stores no settings and every
// run's dialogs start alike. Construct it before anything reads QSettings' user scope.
class TBavoltaApplication : public QApplication {
  public:
    TBavoltaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
