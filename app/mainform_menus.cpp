// The menu bar's handlers, the display options and the window's hidden keys (the custom-rule
// dialog and the board picture to the clipboard).
#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSlider>
#include <QUrl>

#include "app/DebugIDDlg.h"
#include "app/LogWindow.h"
#include "app/RuleChangingDlg.h"
#include "app/Splash.h"
#include "app/mainform.h"

#ifndef BAVOLTA_HOME_PAGE
#define BAVOLTA_HOME_PAGE "https://www.example.com/bavolta/"
#endif

namespace {

// Relative to the current directory, not to the program's.
constexpr char LocalHelpPage[] = "online_help/index.html";

// Runs a colour dialog and gives its colour on OK. A cancelled dialog keeps the colour it was
// opened with as its starting colour, whatever the user had picked in it.
bool PickColour(QColorDialog* dialog, QColor& colour) {
    const QColor before = dialog->currentColor();
    if (dialog->exec() != QDialog::Accepted) {
        dialog->setCurrentColor(before);
        return false;
    }
    colour = dialog->currentColor();
    return true;
}

}  // namespace

void TBavoltaMainForm::X1Click(QObject*) { close(); }

void TBavoltaMainForm::SettingsMenuItemClicked(QObject*) { DrawBoard(); }

void TBavoltaMainForm::ShadowedDebugFontClick(QObject*) {
    // The shadow comes or goes with the next drawing, not now.
    shadowcolor1->setEnabled(ShadowedDebugFont->isChecked());
}

void TBavoltaMainForm::debugid1Click(QObject*) {
    if (DebugIDDialog == nullptr) return;
    DebugIDDialog->DebugID->setValue(DebugId);
    if (DebugIDDialog->exec() != QDialog::Accepted) return;
    DebugId = DebugIDDialog->DebugID->value();
    // The numbers of the new map arrive with the next engine move.
    for (signed char& value : DebugBoard) value = PointMapNone;
    DrawBoard();
}

void TBavoltaMainForm::debugfontcolor1Click(QObject*) {
    if (PickColour(DebugFontColorDialog, DebugFontColor)) DrawBoard();
}

void TBavoltaMainForm::shadowcolor1Click(QObject*) {
    if (PickColour(DebugFontShadowColorDialog, DebugShadowColor)) DrawBoard();
}

void TBavoltaMainForm::ShowLogWindow1Click(QObject*) {
    for (Bavolta::Game::EBlackOrWhite colour : {Bavolta::Game::Black, Bavolta::Game::White}) {
        TBavoltaLogWindow* window = Players[colour].logWindow;
        if (window == nullptr) continue;
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void TBavoltaMainForm::I1Click(QObject*) {
    // The shell's answer is not shown: a missing page simply opens nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(LocalHelpPage)));
}

void TBavoltaMainForm::GotoBavoltaHomePage(QObject*) {
    QDesktopServices::openUrl(QUrl(QStringLiteral(BAVOLTA_HOME_PAGE)));
}

void TBavoltaMainForm::A1Click(QObject*) {
    if (SplashForm != nullptr) SplashForm->exec();
}

void TBavoltaMainForm::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    if (ctrl && Shift.testFlag(Qt::ShiftModifier) && Key == Qt::Key_F1) {
        // The custom rule: taken as the dialog gives it, checked only when a game starts; a
        // running game, its marks and its records keep the rule it started with.
        Key = 0;
        if (RuleChangingDialog == nullptr) return;
        RuleChangingDialog->LineLength->setValue(CustomRule.lineLength);
        RuleChangingDialog->OuterInvalidLines->setValue(CustomRule.outerInvalidLines);
        if (RuleChangingDialog->exec() != QDialog::Accepted) return;
        CustomRule.lineLength = RuleChangingDialog->LineLength->value();
        CustomRule.outerInvalidLines = RuleChangingDialog->OuterInvalidLines->value();
    } else if (ctrl && Key == Qt::Key_C) {
        // The picture as last drawn, marks and debug numbers included. The key is consumed: the
        // moves list would otherwise copy its current line over the picture.
        Key = 0;
        QGuiApplication::clipboard()->setImage(BoardImage->Picture);
    }
}
