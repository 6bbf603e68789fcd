#pragma once

#include <QDialog>
#include <QImage>
#include <vector>

#include "kit/bavolta_ai.h"

class ImageControl;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

// The new-game dialog: one player for black and one for white, chosen from the list of players.
// The selected line of each list box is an index into that list; line 0 is the human player.
class TGameConditionDialog2 : public QDialog {
    Q_OBJECT

  public:
    explicit TGameConditionDialog2(QWidget* owner = nullptr);

    // Refills both list boxes with the players' names, each keeping its choice by name.
    void SetPlayers(const std::vector<BAVOLTA_AI_DESC>& players);

    QFrame* Bevel1;
    ImageControl* BlackStoneImage;
    QLabel* Label1;
    ImageControl* WhiteStoneImage;
    QLabel* Label2;
    QListWidget* BlackPlayer;
    QListWidget* WhitePlayer;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// Refills `list` with the names of `players` in order, then selects the first line whose text
// equals the line selected before (letter case ignored), else line 0.
void FillPlayerList(QListWidget* list, const std::vector<BAVOLTA_AI_DESC>& players);

// A player's name as the windows show it, decoded from the record's Shift-JIS bytes.
QString PlayerName(const BAVOLTA_AI_DESC& player);

// Makes `bitmap` the 22 x 22 icon of a stone: the dialog's face colour with the sprite blended
// over it, shadow included.
void MakeStoneIcon(QImage& bitmap, const unsigned char* sprite);

extern TGameConditionDialog2* GameConditionDialog2;
