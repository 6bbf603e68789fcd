#include "app/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "app/shift_jis.h"

namespace {

void Show(QMessageBox::Icon icon, const QString& caption, const QString& text,
          QWidget* owner = QApplication::activeWindow()) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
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
