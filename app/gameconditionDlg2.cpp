/*
 * Builds the new-game dialog from fixed-position parts: two stone icons, two labels, two player
 * list boxes and the OK and Cancel buttons. SetPlayers hands the same player records to
 * FillPlayerList for each list, so a row number means the same record in both lists.
 * FillPlayerList turns each record into a line through PlayerName and then chooses a line again,
 * by its old text where it can. PlayerListBox filters the list's selection commands so that a
 * chosen line cannot be unchosen. MakeStoneIcon paints a stone sprite over the window colour for
 * the two icons.
 */
#include "app/gameconditionDlg2.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <cstring>

#include "app/dialog_parts.h"
#include "app/image_control.h"
#include "app/shift_jis.h"
#include "app/sprites.h"

// Set by main for as long as the forms exist, and null before and after.
TGameConditionDialog2* GameConditionDialog2 = nullptr;

namespace {

// A list box that always keeps one line chosen once a line is: the dialog's caller reads the
// chosen line as the player, so neither Ctrl+click, Ctrl+Space nor a click below the last line
// may take the choice away.
class PlayerListBox : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    // Qt asks this for each click or selection key; dropping the commands below keeps the current
    // choice in place, and every other command passes through unchanged.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const QItemSelectionModel::SelectionFlags command =
            QListWidget::selectionCommand(index, event);
        // An invalid index is a click below the last line; a Deselect flag comes from Ctrl+click
        // or Ctrl+Space on the chosen line.
        if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect)) {
            return QItemSelectionModel::NoUpdate;
        }
        return command;
    }
};

// Both lists share the same top edge (y 56) and size, 121 x 97, and differ only in `x`; each line
// is 12 pixels high.
QListWidget* MakePlayerList(QWidget* parent, const char* name, int x) {
    auto* list = new PlayerListBox(parent);
    list->setObjectName(name);
    list->setGeometry(x, 56, 121, 97);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    SetItemHeight(list, 12);
    return list;
}

// 22 x 22 at y 24, the same size MakeStoneIcon gives the picture, so the bitmap fills the control
// exactly.
ImageControl* MakeIcon(QWidget* parent, const char* name, int x, const unsigned char* sprite) {
    auto* image = new ImageControl(parent);
    image->setObjectName(name);
    image->setGeometry(x, 24, 22, 22);
    MakeStoneIcon(image->Picture, sprite);
    return image;
}

}  // namespace

TGameConditionDialog2::TGameConditionDialog2(QWidget* owner) : QDialog(owner) {
    SetUpDialog(this, QStringLiteral("新規対局"), 313, 214);
    Bevel1 = MakeBevel(this, QRect(8, 8, 297, 161));
    BlackStoneImage = MakeIcon(this, "BlackStoneImage", 40, StoneSprite(Bavolta::Game::Black));
    Label1 = MakeLabel(this, QStringLiteral("黒番(先手)"), QPoint(72, 32), "Label1");
    WhiteStoneImage = MakeIcon(this, "WhiteStoneImage", 184, StoneSprite(Bavolta::Game::White));
    Label2 = MakeLabel(this, QStringLiteral("白番(後手)"), QPoint(216, 32), "Label2");
    BlackPlayer = MakePlayerList(this, "BlackPlayer", 24);
    WhitePlayer = MakePlayerList(this, "WhitePlayer", 168);
    OKBtn = MakeOkButton(this, QPoint(79, 180));
    CancelBtn = MakeCancelButton(this, QPoint(159, 180));
    // Focus runs OK, Cancel, the black list and then the white list.
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, BlackPlayer);
    setTabOrder(BlackPlayer, WhitePlayer);
}

// Both lists get the same records in the same order, so the caller can use either list's row as an
// index into `players`.
void TGameConditionDialog2::SetPlayers(const std::vector<BAVOLTA_AI_DESC>& players) {
    FillPlayerList(BlackPlayer, players);
    FillPlayerList(WhitePlayer, players);
}

void FillPlayerList(QListWidget* list, const std::vector<BAVOLTA_AI_DESC>& players) {
    // The text is read before `clear` deletes the items; a current line that is not selected
    // counts as no choice.
    const QListWidgetItem* chosen = list->currentItem();
    const QString remembered =
        chosen != nullptr && chosen->isSelected() ? chosen->text() : QString();
    list->clear();
    for (const BAVOLTA_AI_DESC& player : players) {
        list->addItem(PlayerName(player));
    }
    // The first match wins. For example, if "ai-a" was chosen and the new names are "Human", "x",
    // "AI-A", row 2 is chosen; with duplicate names the earlier one is taken.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().compare(remembered, Qt::CaseInsensitive) == 0) {
            list->setCurrentRow(i);
            return;
        }
    }
    // An empty `players` leaves the list with no lines and no current row.
    if (list->count() > 0) list->setCurrentRow(0);
}

QString PlayerName(const BAVOLTA_AI_DESC& player) {
    // `strnlen` stops at the array's end, so a name that fills the array without a terminating NUL
    // is taken whole and not read past.
    return FromShiftJis(QByteArray(player.name, strnlen(player.name, sizeof player.name)));
}

void MakeStoneIcon(QImage& bitmap, const unsigned char* sprite) {
    // Any earlier contents of `bitmap` are replaced. Filling with the palette's Window colour
    // first makes the sprite's transparent pixels match the dialog behind the icon.
    bitmap = QImage(22, 22, QImage::Format_BGR888);
    bitmap.fill(QApplication::palette().color(QPalette::Window));
    DrawDdsSprite(bitmap, 0, 0, sprite);
}
