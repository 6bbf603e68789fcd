#include "app/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "app/shift_jis.h"

namespace {

void Show(QMessageBox::Icon icon, const QString& caption, const QString& text,
          QWidget* owner = QApplication::activeWindow()) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    // A plain button: styles of some desktops put a stock check mark on a standard OK button.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

}  // namespace

QString ApplicationTitle() { return QStringLiteral("バヴォルタ"); }

void ShowMessage(const QString& text) { Show(QMessageBox::NoIcon, ApplicationTitle(), text); }

void ShowException(const QString& message) {
    Show(QMessageBox::Critical, ApplicationTitle(), message);
}

extern "C" void BavoltaHostMessageBox(const char* text, const char* caption) {
    Show(QMessageBox::NoIcon, FromShiftJis(caption), FromShiftJis(text), nullptr);
}
