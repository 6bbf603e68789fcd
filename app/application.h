#pragma once

#include <QApplication>

// Qt's standard dialogs keep their state in the user's settings (QSettings' user scope,
// "QtProject"): the file dialog its sidebar, history and view, the colour dialog its custom
// colours, each when it is destroyed. The program stores no settings: this points that scope
// where nothing can be written, so no run reads what another left and none leaves anything in
// the user's home or the temporary folder, however it ends. The program builds each dialog once,
// so a dialog's state lasts the run in the dialog itself. Call it before anything reads the user
// scope.
void StoreNoDialogState();

// The application object. An exception that escapes an event handler is shown in the standard
// error box (its message; an empty one for an exception that is not a std::exception) and the
// message loop goes on.
//
// Construction also fits the program to the desktop: the application name "バヴォルタ" and no
// display name (Qt would append a display name to every window title), Qt's own Japanese texts
// for the standard dialogs and buttons whatever the machine's locale, Qt's widget dialogs rather
// than a desktop's native ones (which Qt's translations do not reach), no reports from the sound
// back end on the terminal, and no dialog state stored (StoreNoDialogState). Construct it before
// anything reads QSettings' user scope.
class TBavoltaApplication : public QApplication {
  public:
    TBavoltaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
