#include "app/application.h"

#include <exception>

#include "app/message_box.h"

TBavoltaApplication::TBavoltaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
