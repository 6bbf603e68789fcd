/*
 * Shared builders for the small dialogs: SetUpDialog sets a dialog's window flags, caption, font
 * and fixed size, and the Make helpers create named children of the given parent at fixed
 * positions. The OK and Cancel buttons end the dialog by connecting their clicks to accept and
 * reject. SetItemHeight installs a delegate that gives every list row the same height.
 */
#include "app/dialog_parts.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "app/fonts.h"

namespace {

// Keeps the width the standard delegate works out for an item and replaces only its height with
// `pixels`.
class FixedItemHeight : public QStyledItemDelegate {
  public:
    FixedItemHeight(QObject* parent, int pixels) : QStyledItemDelegate(parent), pixels(pixels) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), pixels);
    }

  private:
    int pixels;
};

}  // namespace

void SetUpDialog(QDialog* dialog, const QString& caption, int width, int height) {
    // With CustomizeWindowHint only the listed hints stay, so the frame has a title, a system menu
    // and a close box but no minimize or maximize button.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    dialog->setFont(ProportionalFont(12));
    dialog->setFixedSize(width, height);
}

QFrame* MakeBevel(QWidget* parent, const QRect& geometry) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint at, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

QPushButton* MakeOkButton(QDialog* dialog, QPoint at) {
    auto* button = new QPushButton(QStringLiteral("OK"), dialog);
    button->setObjectName("OKBtn");
    button->setGeometry(at.x(), at.y(), 75, 25);
    // Makes Enter press OK anywhere in the dialog.
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

QPushButton* MakeCancelButton(QDialog* dialog, QPoint at) {
    auto* button = new QPushButton(QStringLiteral("キャンセル"), dialog);
    button->setObjectName("CancelBtn");
    button->setGeometry(at.x(), at.y(), 75, 25);
    // Keeps Enter going to OK even while Cancel has focus.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    return button;
}

void SetItemHeight(QListWidget* list, int pixels) {
    list->setItemDelegate(new FixedItemHeight(list, pixels));
    // All rows are the same height, so the list may measure a single row and skip asking for the
    // rest.
    list->setUniformItemSizes(true);
}
