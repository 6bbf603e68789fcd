#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler is shown in the standard
// error box (its message; an empty one for an exception that is not a std::exception) and the
// message loop goes on.
class TBavoltaApplication : public QApplication {
  public:
    TBavoltaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
