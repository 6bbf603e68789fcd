// The main window as a whole: its components, its construction and destruction, and the plumbing
// that turns Qt's events into the window's handlers.
#include "app/mainform.h"

#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <functional>

#include "app/LogWindow.h"
#include "app/dialog_parts.h"
#include "app/fonts.h"
#include "app/key_preview.h"
#include "app/message_box.h"
#include "kit/rule_desc.h"

// Set by main while the forms exist, and null before and after.
TBavoltaMainForm* BavoltaMainForm = nullptr;

namespace {

// The board (432 wide) and the right pane (208 wide) sit side by side, 640 in all and 518 high.
constexpr int ClientWidth = 640;
constexpr int ClientHeight = 518;
constexpr int MoveLineHeight = 12;

// A list whose click event is raised only by the user (mouse or keyboard), never by the
// program selecting a line, as the moves list's handler expects.
class UserClickList : public QListWidget {
  public:
    UserClickList(QWidget* parent, std::function<void()> onClick)
        : QListWidget(parent), onClick(std::move(onClick)) {}

  protected:
    // The base class runs first, so the line under the pointer is current before `onClick`. A
    // press on the line that is already current still raises the click; a press below the last
    // line does not.
    void mousePressEvent(QMouseEvent* event) override {
        QListWidget::mousePressEvent(event);
        if (itemAt(event->position().toPoint()) != nullptr) onClick();
    }
    // Dragging across lines moves the current row; each change raises one click.
    void mouseMoveEvent(QMouseEvent* event) override {
        Notify([&] { QListWidget::mouseMoveEvent(event); });
    }
    // A key that leaves the row where it was, such as Up on row 0, raises nothing.
    void keyPressEvent(QKeyEvent* event) override {
        Notify([&] { QListWidget::keyPressEvent(event); });
    }

  private:
    // Selection made by the program does not come through these overrides, so it never reaches
    // `onClick`.
    template <typename Handler>
    void Notify(Handler handler) {
        const int before = currentRow();
        handler();
        if (currentRow() != before) onClick();
    }

    std::function<void()> onClick;
};

}  // namespace

// The flags give a title bar, a system menu, and minimise and close buttons; with the customise
// hint and no maximise hint, no maximise button appears.
TBavoltaMainForm::TBavoltaMainForm(QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint) {
    // Must run first: the buttons and sign boards below draw on RightPaneImage, and their image
    // lists are loaded here.
    BuildComponents();

    // The image buttons, in hit-test order. The home-page button has no faces: the logo in the
    // pane's background shows through.
    NewGameButton = new GameButton({4, 118, 68, 182}, RightPaneImage, &NewgameButtonImages,
                                   OnNewGameButton, this);
    // `Buttons` keeps the hit-test order, and the destructor deletes every entry.
    Buttons.push_back(NewGameButton);
    UndoButton =
        new GameButton({71, 118, 135, 182}, RightPaneImage, &UndoButtonImages, OnUndoButton, this);
    Buttons.push_back(UndoButton);
    ResignButton = new GameButton({138, 118, 202, 182}, RightPaneImage, &ResignButtonImages,
                                  OnResignButton, this);
    Buttons.push_back(ResignButton);
    HomePageButton =
        new GameButton({8, 16, 200, 96}, RightPaneImage, nullptr, OnHomePageButton, this);
    Buttons.push_back(HomePageButton);

    // The turn indicators, hidden.
    BlackSign = new SignBoard(RightPaneImage, &BlackSignImages, 4, 205);
    WhiteSign = new SignBoard(RightPaneImage, &WhiteSignImages, 4, 246);

    // The trailing slash makes the dialog open inside the program's directory.
    ExportToFileDialog->setDirectory(QCoreApplication::applicationDirPath() + "/");

    setWindowTitle(ApplicationTitle());

    // The right-pane background, copied only here: buttons and indicators draw over it.
    RightPaneImage->Invalidate();
    // The picture is sized to the control (208 x 518). Source mode copies the background pixels as
    // they are, without blending.
    RightPaneImage->Picture = QImage(RightPaneImage->size(), QImage::Format_BGR888);
    {
        QPainter painter(&RightPaneImage->Picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, RightPaneImageHolder);
    }
    // Paints now instead of waiting for the event loop.
    RightPaneImage->Repaint();

    MoveSound = LoadSound("IDWAV_MOVE");
    ButtonSound = LoadSound("IDWAV_BUTTON");
    JingleSound = LoadSound("IDWAV_JINGLE");

    // One slot per colour, each with its log pipe and window for the whole run.
    CreateLogPipe(Players[Bavolta::Game::Black]);
    // One log pipe is created for each colour; the destructor closes its write end.
    CreateLogPipe(Players[Bavolta::Game::White]);

    Players[Bavolta::Game::Black].signBoard = BlackSign;
    Players[Bavolta::Game::White].signBoard = WhiteSign;
    Players[Bavolta::Game::Black].colourName = QStringLiteral("黒");
    Players[Bavolta::Game::White].colourName = QStringLiteral("白");
    // A slot may have no log window, so only the windows that exist get the colour name as their
    // title.
    for (auto& [colour, slot] : Players) {
        if (slot.logWindow != nullptr) slot.logWindow->setWindowTitle(slot.colourName);
    }

    // The idle state, before any rule or game exists.
    StopGame();

    // Both rule records; the custom one is in force until a computer plays.
    InitRuleDesc(&CustomRule);
    CustomRule.version = 99;
    InitRuleDesc(&StandardRule);
    // Both records start from InitRuleDesc; only the custom one gets version 99 and is made
    // current.
    CurrentRule = &CustomRule;

    Game.Reset();
    ComputerBusy = false;
    // Starts with no game in progress, so the game actions wait until a game is started.
    GameOver = true;
    DebugId = -1;
    // Every cell of the debug board starts as PointMapNone.
    for (signed char& v : DebugBoard) v = PointMapNone;

    // Reads the dialogs' initial colours, which BuildComponents set, so the dialogs must exist by
    // now.
    DebugFontColor = DebugFontColorDialog->currentColor();
    DebugShadowColor = DebugFontShadowColorDialog->currentColor();

    // Draws only after the game, the rule and the debug state above are set.
    DrawBoard();

    // Key preview: the window sees every key before the control that has the focus; a key that
    // FormKeyDown clears to 0 is consumed.
    new KeyPreview(this, [this](QKeyEvent* event) {
        // The key is copied into a local so FormKeyDown can clear it to 0; only a key cleared that
        // way returns true and is consumed.
        int key = event->key();
        FormKeyDown(this, key, event->modifiers());
        return key == 0;
    });
}

TBavoltaMainForm::~TBavoltaMainForm() {
    // A game still running is left as it is: its engines and plug-in libraries go with the end
    // of the process, without a Finalize call. Closing the write ends lets the log readers end.
    for (Bavolta::Game::EBlackOrWhite colour : {Bavolta::Game::Black, Bavolta::Game::White}) {
        PlayerDesc& slot = Players[colour];
        // A negative value means there is no write end. Setting it to -1 after closing prevents a
        // second close.
        if (slot.logPipe >= 0) {
            ::close(slot.logPipe);
            slot.logPipe = -1;
        }
    }
    // The buttons and sign boards are deleted here, one by one.
    for (GameButton* button : Buttons) delete button;
    delete BlackSign;
    delete WhiteSign;
    // Releases the first member of each pair that LoadSound returned.
    ReleaseWaveResource(MoveSound.first);
    ReleaseWaveResource(ButtonSound.first);
    ReleaseWaveResource(JingleSound.first);
    // The inherited destruction deletes the child widgets, the log windows among them; each
    // waits for its reader, which ends because its pipe's write end is closed.
}

void TBavoltaMainForm::BuildComponents() {
    // Child widgets inherit this 12-pixel proportional font unless they set their own, as the
    // moves list does.
    setFont(ProportionalFont(12));
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);

    BuildMenu();

    auto* client = new QWidget(this);
    // The fixed client size and the fixed-size layout constraint together keep the window from
    // being resized.
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    DebugFontColorDialog = new QColorDialog(QColor(0, 255, 255), this);  // clAqua
    DebugFontColorDialog->setObjectName("DebugFontColorDialog");
    DebugFontShadowColorDialog = new QColorDialog(QColor(128, 0, 0), this);  // clMaroon
    DebugFontShadowColorDialog->setObjectName("DebugFontShadowColorDialog");

    // The handler receives the list itself as its sender.
    MovesList = new UserClickList(client, [this] { MovesListClick(MovesList); });
    MovesList->setObjectName("MovesList");
    MovesList->setGeometry(438, 306, 192, 203);
    MovesList->setFont(FixedFont(12));
    // The line height is 12 pixels (MoveLineHeight).
    SetItemHeight(MovesList, MoveLineHeight);
    MovesList->setSelectionMode(QAbstractItemView::SingleSelection);
    MovesList->setCursor(Qt::ArrowCursor);  // keeps its own pointer

    // LoadPicture gives a null image when the file is missing.
    BoardImageHolder = LoadPicture(":/images/board.png");

    RightPaneImage = new ImageControl(client);
    RightPaneImage->setObjectName("RightPaneImage");
    RightPaneImage->setGeometry(432, 0, 208, 518);
    // Each handler forwards the event, with the control as sender and its local coordinates.
    RightPaneImage->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        RightPaneImageMouseDown(RightPaneImage, b, s, x, y);
    };
    RightPaneImage->OnMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) {
        RightPaneImageMouseMove(RightPaneImage, s, x, y);
    };
    RightPaneImage->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        RightPaneImageMouseUp(RightPaneImage, b, s, x, y);
    };

    // Each strip holds 64 x 64 cells; Count is the strip width divided by 64.
    ResignButtonImages = ImageList(LoadPicture(":/images/resign_button.png"), 64, 64);
    UndoButtonImages = ImageList(LoadPicture(":/images/undo_button.png"), 64, 64);
    NewgameButtonImages = ImageList(LoadPicture(":/images/newgame_button.png"), 64, 64);

    BoardImage = new ImageControl(client);
    BoardImage->setObjectName("BoardImage");
    BoardImage->setGeometry(0, 0, 432, 518);
    BoardImage->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        BoardImageMouseDown(BoardImage, b, s, x, y);
    };
    BoardImage->OnMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) {
        BoardImageMouseMove(BoardImage, s, x, y);
    };
    BoardImage->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        RightPaneImageMouseUp(BoardImage, b, s, x, y);
    };

    ExportToFileDialog = new QFileDialog(this);
    ExportToFileDialog->setObjectName("ExportToFileDialog");
    // The dialog asks for a file name to save to.
    ExportToFileDialog->setAcceptMode(QFileDialog::AcceptSave);

    // The constructor copies RightPaneImageHolder into the pane; the sign boards draw from the
    // sign pictures.
    RightPaneImageHolder = LoadPicture(":/images/rightpane.png");
    BlackSignImages = LoadPicture(":/images/sign_black.png");
    WhiteSignImages = LoadPicture(":/images/sign_white.png");

    // The moves list lies over the pane picture and comes first in the tab order.
    MovesList->raise();
    // Gives the moves list the focus, so keys reach it first after KeyPreview.
    MovesList->setFocus();
}

void TBavoltaMainForm::BuildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");

    // Creates an action named `name` and connects it so its handler is called with the action as
    // sender. A null handler leaves the action unconnected. Captions are decoded as UTF-8.
    const auto item = [this](QMenu* menu, const char* name, const char* caption,
                             void (TBavoltaMainForm::*handler)(QObject*)) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        if (handler != nullptr) {
            connect(action, &QAction::triggered, this,
                    [this, action, handler] { (this->*handler)(action); });
        }
        return action;
    };
    // Gives the same name to the menu and to its action in the parent.
    const auto named = [](QMenu* m, const char* name) {
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    const auto menu = [named](QMenuBar* bar, const char* name, const char* caption) {
        return named(bar->addMenu(QString::fromUtf8(caption)), name);
    };
    const auto submenu = [named](QMenu* parent, const char* name, const char* caption) {
        return named(parent->addMenu(QString::fromUtf8(caption)), name);
    };
    // Makes the action checkable and sets its first state.
    const auto check = [](QAction* action, bool checked) {
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    };

    F1 = menu(MainMenu1, "F1", "ファイル(&F)");
    N1 = item(F1, "N1", "新規対局(&N)", &TBavoltaMainForm::N1Click);
    N2 = F1->addSeparator();
    N2->setObjectName("N2");
    X1 = item(F1, "X1", "終了(&X)", &TBavoltaMainForm::X1Click);

    G1 = menu(MainMenu1, "G1", "ゲーム(&G)");
    UndoMenu = item(G1, "UndoMenu", "待った(&U)", &TBavoltaMainForm::UndoMenuClick);
    // Undo and Resign start disabled.
    UndoMenu->setEnabled(false);
    ResignMenu = item(G1, "ResignMenu", "降参(&R)", &TBavoltaMainForm::ResignMenuClick);
    ResignMenu->setEnabled(false);

    Settings1 = menu(MainMenu1, "Settings1", "設定(&S)");
    // The three settings share one handler, which tells them apart by the action it is passed as
    // sender; all three start unchecked.
    AtariMenu = check(
        item(Settings1, "AtariMenu", "あたり表示(&A)", &TBavoltaMainForm::SettingsMenuItemClicked),
        false);
    ReachMenu = check(
        item(Settings1, "ReachMenu", "リーチ表示(&R)", &TBavoltaMainForm::SettingsMenuItemClicked),
        false);
    LastMoveMenu = check(item(Settings1, "LastMoveMenu", "最終着手表示(&L)",
                              &TBavoltaMainForm::SettingsMenuItemClicked),
                         false);

    Note1 = menu(MainMenu1, "Note1", "出力(&E)");
    sgf1 = submenu(Note1, "sgf1", "棋譜(&SGF)");
    exporttoclipboard1 = item(sgf1, "exporttoclipboard1", "クリップボードに出力(&E)",
                              &TBavoltaMainForm::exporttoclipboard1Click);
    exporttofileS1 =
        item(sgf1, "exporttofileS1", "ファイルに出力(&S)", &TBavoltaMainForm::exporttofileS1Click);
    textboard1 = submenu(Note1, "textboard1", "テキスト(&T)");
    ExportToClipboard2 = item(textboard1, "ExportToClipboard2", "クリップボードに出力(&E)",
                              &TBavoltaMainForm::ExportToClipboard2Click);
    ExportToFileS2 = item(textboard1, "ExportToFileS2", "ファイルに出力(&S)",
                          &TBavoltaMainForm::ExportToFileS2Click);

    H3 = menu(MainMenu1, "H3", "ヘルプ(&H)");
    I1 = item(H3, "I1", "バヴォルタについて(&I)", &TBavoltaMainForm::I1Click);
    W1 = item(H3, "W1", "バヴォルタオフィシャルサイトへ(&W)",
              &TBavoltaMainForm::GotoBavoltaHomePage);
    A1 = item(H3, "A1", "このプログラムについて(&A)", &TBavoltaMainForm::A1Click);

    AIParams1 = menu(MainMenu1, "AIParams1", "&AI Params");
    // Hiding the menu's action keeps the menu out of the menu bar; its items are still built and
    // connected.
    AIParams1->menuAction()->setVisible(false);
    ShowLogWindow1 = item(AIParams1, "ShowLogWindow1", "Show &Log Window",
                          &TBavoltaMainForm::ShowLogWindow1Click);
    debugid1 = item(AIParams1, "debugid1", "debug &id", &TBavoltaMainForm::debugid1Click);
    debugfontcolor1 = item(AIParams1, "debugfontcolor1", "debug font &color",
                           &TBavoltaMainForm::debugfontcolor1Click);
    ShadowedDebugFont = check(item(AIParams1, "ShadowedDebugFont", "shadowed debug font",
                                   &TBavoltaMainForm::ShadowedDebugFontClick),
                              false);
    shadowcolor1 =
        item(AIParams1, "shadowcolor1", "shadow color", &TBavoltaMainForm::shadowcolor1Click);
    // The shadow colour item starts disabled.
    shadowcolor1->setEnabled(false);
}

// Every event goes to WndProc, and its answer is returned to Qt.
bool TBavoltaMainForm::event(QEvent* event) { return WndProc(event); }

void TBavoltaMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // `centred` limits centring to the first show, so later shows keep the window where the user
    // left it.
    if (!centred) {
        centred = true;
        // The screen may be null; the window is then left where it is.
        if (QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            // Centres the whole frame, title bar included, on the screen area outside any task
            // bars. For example, an available area of 1920 x 1040 at (0, 0) and a 650 x 560 frame
            // give a top left of (634, 239).
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}
