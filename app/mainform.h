#pragma once

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QMainWindow>
#include <map>
#include <string>
#include <vector>

#include "app/debug_number_stamps.h"
#include "app/image_control.h"
#include "app/image_list.h"
#include "app/wave_sound.h"
#include "kit/bavolta_ai.h"
#include "kit/game.h"

class QAction;
class QColorDialog;
class QFileDialog;
class QListWidget;
class QMenu;
class QMenuBar;
class TBavoltaLogWindow;

// Who plays a colour.
enum PlayerType : unsigned char {
    ptNone = 0,      // the slot is not in use: no game runs
    ptHuman = 1,     // a person plays by clicking the board
    ptComputer = 2,  // an engine plays through the slot's engine record
};

// Which pair of rows of its strip a turn indicator shows.
enum SignBoardState : unsigned char {
    sbComputer = 0,  // this colour is the engine in a game of a person against an engine
    sbColour = 1,    // both colours are of one kind (two people or two engines)
    sbYou = 2,       // this colour is the person in a game of a person against an engine
    sbHidden = 3,    // not drawn
};

// A rectangle of pane pixels: left and top inside, right and bottom outside.
struct TRect {
    int left;
    int top;
    int right;
    int bottom;
};

// A turn indicator of the right pane: one 36-pixel row of a strip picture copied onto the pane.
// Row 2 * state is the to-move row, the row after it the waiting row.
class SignBoard {
  public:
    SignBoard(ImageControl* target, const QImage* source, int x, int y);

    // Copies the to-move row (true) or the waiting row of the current state onto the pane and
    // repaints it; nothing when hidden or without a strip.
    void Draw(bool toMove);

    SignBoardState state = sbHidden;
    int x;
    int y;
    ImageControl* target;
    const QImage* source;  // the strip (198 x 216); null: never drawn
};

// The main window: owns all state of the game application. Its operations are spread over
// several files, one per concern (mainform_*.cpp); every one of them runs on the GUI thread and
// works on the members below directly. Event handlers keep the names of the form they stand for
// and take the sender first.
class TBavoltaMainForm : public QMainWindow {
    Q_OBJECT

  public:
    // The engine half of a player slot: the only part FinalizePlayer works on.
    struct EngineSlot {
        BAVOLTA_AI_DESC desc{};                  // copy of the chosen entry of PlayerList
        BAVOLTA_AI_HANDLE engine = nullptr;      // from Initialize; null while no engine runs
        BAVOLTA_LOG_HANDLE logPipe = -1;         // write end of the colour's log pipe
        TBavoltaLogWindow* logWindow = nullptr;  // owned by the window as a child; null: no pipe
    };

    // The player slot of one colour.
    struct PlayerDesc : EngineSlot {
        PlayerType type = ptNone;
        Bavolta::Game::EBlackOrWhite colour = Bavolta::Game::None;
        QString colourName;              // "黒" or "白"
        SignBoard* signBoard = nullptr;  // this colour's turn indicator, not owned
    };

    // An image button drawn on the right pane. A disabled button is invisible to the mouse and
    // shows its disabled image.
    class GameButton {
      public:
        using ClickFunction = void (*)(void* data);

        GameButton(const TRect& rect, ImageControl* target, const ImageList* images,
                   ClickFunction onClick, void* data);

        // Draws image 2 when disabled, else 1 when pressed, else 0, and repaints the pane;
        // nothing when the button has no images.
        void Draw();

        bool enabled = true;
        bool pressed = false;
        TRect rect;
        ImageControl* target;
        const ImageList* images;  // null: never drawn
        ClickFunction onClick;
        void* data;
    };

    // The move request that BeginTurn posts to this window for an engine to move.
    static constexpr QEvent::Type MoveRequestEvent = static_cast<QEvent::Type>(0x8000);

    explicit TBavoltaMainForm(QWidget* owner = nullptr);
    ~TBavoltaMainForm() override;

    // --- Components ---
    QMenuBar* MainMenu1;
    QMenu* F1;
    QAction* N1;
    QAction* N2;
    QAction* X1;
    QMenu* G1;
    QAction* UndoMenu;
    QAction* ResignMenu;
    QMenu* Settings1;
    QAction* AtariMenu;
    QAction* ReachMenu;
    QAction* LastMoveMenu;
    QMenu* Note1;
    QMenu* sgf1;
    QAction* exporttoclipboard1;
    QAction* exporttofileS1;
    QMenu* textboard1;
    QAction* ExportToClipboard2;
    QAction* ExportToFileS2;
    QMenu* H3;
    QAction* I1;
    QAction* W1;
    QAction* A1;
    QMenu* AIParams1;  // shown through its menuAction() while a plug-in is bound
    QAction* ShowLogWindow1;
    QAction* debugid1;
    QAction* debugfontcolor1;
    QAction* ShadowedDebugFont;
    QAction* shadowcolor1;
    QColorDialog* DebugFontColorDialog;
    QColorDialog* DebugFontShadowColorDialog;
    QListWidget* MovesList;
    QImage BoardImageHolder;  // board background, 432 x 518
    ImageControl* RightPaneImage;
    ImageList ResignButtonImages;
    ImageList UndoButtonImages;
    ImageList NewgameButtonImages;
    ImageControl* BoardImage;
    QFileDialog* ExportToFileDialog;
    QImage RightPaneImageHolder;  // right-pane background, 208 x 518
    QImage BlackSignImages;       // turn-indicator strips, 198 x 216
    QImage WhiteSignImages;

    // --- State ---
    Bavolta::Game Game;
    BAVOLTA_RULE_DESC CustomRule{};
    BAVOLTA_RULE_DESC StandardRule{};
    // The record the game took its rule from at its start and handed to the engines. The marks
    // and the records follow the game's own copy (Game.GetRule()) instead: the rule dialog
    // changes CustomRule at any time, and its values take effect only when a game starts.
    BAVOLTA_RULE_DESC* CurrentRule = nullptr;
    std::vector<BAVOLTA_AI_DESC> PlayerList;
    std::vector<void*> PluginModules;
    // Where EnumeratePlayers looks for "ai*.so"; empty: the directory of the running program.
    // Only tests point it elsewhere.
    std::string PluginDirectory;
    std::map<Bavolta::Game::EBlackOrWhite, PlayerDesc> Players;
    bool GameOver = false;
    bool ComputerBusy = false;
    bool MoveRequestPending = false;
    bool NewGameStarted = false;
    PointMap DebugBoard;
    int DebugId = 0;
    QColor DebugFontColor;
    QColor DebugShadowColor;
    std::vector<GameButton*> Buttons;  // owned; hit-test order
    GameButton* CapturedButton = nullptr;
    GameButton* NewGameButton = nullptr;
    GameButton* UndoButton = nullptr;
    GameButton* ResignButton = nullptr;
    GameButton* HomePageButton = nullptr;
    SignBoard* BlackSign = nullptr;
    SignBoard* WhiteSign = nullptr;
    SoundResource MoveSound{};
    SoundResource ButtonSound{};
    SoundResource JingleSound{};

    // --- Players and engine hosting (mainform_players.cpp) ---
    // Rebuilds PlayerList and PluginModules and hands the list to the new-game dialog.
    void EnumeratePlayers();
    // Starts the engine of a ptComputer slot with entry `index` of PlayerList.
    void SetupPlayer(PlayerDesc& slot, BAVOLTA_RULE_DESC* rule, int index);
    void FinalizePlayer(EngineSlot& slot);
    // Gives the slot its log pipe and log window (or the null device and no window).
    void CreateLogPipe(PlayerDesc& slot);
    // Releases every library of PluginModules once, in list order, and empties the list.
    void UnloadPlugins();

    // --- Game flow (mainform_gameflow.cpp) ---
    void NewGame();
    void BeginTurn(Bavolta::Game::EBlackOrWhite colour);
    // The window procedure: handles the move request, hands every other event on.
    bool WndProc(QEvent* message);
    void ComputerMove();
    void FetchDebugInfo(PlayerDesc& slot);
    void BoardImageMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                             int X, int Y);
    void HumanMove(int X, int Y);
    void DoUndo();
    void DoResign();
    void AnnounceWin();
    void ComputerResigns(Bavolta::Game::EBlackOrWhite colour);
    void StopGame();

    // --- Right pane (mainform_pane.cpp) ---
    // The first enabled button under the pane pixel (X, Y), or null.
    GameButton* FindButton(int X, int Y);
    void RightPaneImageMouseDown(QObject* Sender, Qt::MouseButton Button,
                                 Qt::KeyboardModifiers Shift, int X, int Y);
    void RightPaneImageMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void RightPaneImageMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                               int X, int Y);
    void BoardImageMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void NewGameButtonClick(QObject* Sender);
    void UndoButtonClick(QObject* Sender);
    void ResignButtonClick(QObject* Sender);

    // --- Menus, keys and display options (mainform_menus.cpp) ---
    // A checkable item's check mark has already been toggled by Qt when its handler runs.
    void N1Click(QObject* Sender);
    void X1Click(QObject* Sender);
    void UndoMenuClick(QObject* Sender);
    void ResignMenuClick(QObject* Sender);
    void SettingsMenuItemClicked(QObject* Sender);
    void I1Click(QObject* Sender);
    void GotoBavoltaHomePage(QObject* Sender);
    void A1Click(QObject* Sender);
    void ShowLogWindow1Click(QObject* Sender);
    void debugid1Click(QObject* Sender);
    void debugfontcolor1Click(QObject* Sender);
    void ShadowedDebugFontClick(QObject* Sender);
    void shadowcolor1Click(QObject* Sender);
    // Sees every key pressed in the window before the focused control; leaves it unconsumed.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

    // --- Board drawing (mainform_draw.cpp) ---
    // Redraws the whole board picture from scratch and shows it at once.
    void DrawBoard();
    void DrawLastMove();
    void DrawReach(const Bavolta::Board& board);
    void DrawAtari(const Bavolta::Board& board);
    void DrawStraights(const Bavolta::Board& board);
    // The marks of the four members above put onto `bitmap`, a board bitmap (432 x 518), by
    // `blend`: the members call these with the board picture and DrawDdsSprite, the drawing kept
    // to check the redraw against calls them with its own blending. The window is not changed.
    using SpriteBlend = void (*)(QImage& bitmap, int x, int y, const unsigned char* sprite);
    void DrawLastMove(QImage& bitmap, SpriteBlend blend) const;
    void DrawReach(const Bavolta::Board& board, QImage& bitmap, SpriteBlend blend) const;
    void DrawAtari(const Bavolta::Board& board, QImage& bitmap, SpriteBlend blend) const;
    void DrawStraights(const Bavolta::Board& board, QImage& bitmap, SpriteBlend blend) const;
    // The debug numbers of DebugBoard, each in its point's 20 x 20 box of the 24-bit board
    // bitmap (432 x 518); nothing on a canvas of another size or layout.
    void DrawDebugInfo(QImage& canvas);
    // The line of MovesList that is selected, -1 when none.
    int SelectedMoveIndex() const;

    // --- Moves list (mainform_moveslist.cpp) ---
    // The Shift-JIS line "% 4d %s : %02d - %02d" of a move and its number.
    std::string FormatMoveLine(const Bavolta::Game::Move& move, int number);
    void RebuildMovesList();
    void MovesListClick(QObject* Sender);

    // --- Record export (mainform_export.cpp) ---
    void exporttoclipboard1Click(QObject* Sender);
    void exporttofileS1Click(QObject* Sender);
    void ExportToClipboard2Click(QObject* Sender);
    void ExportToFileS2Click(QObject* Sender);

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildComponents();
    void BuildMenu();
    // The type of the colour's slot; ptNone for a colour without one (Game::None), which asking
    // does not create.
    PlayerType TypeOf(Bavolta::Game::EBlackOrWhite colour) const;
    // Appends the line of the move just played and selects it, so the board shows the new
    // position.
    void AppendLastMoveLine();
    // Plays the jingle, shows `message` (who won) and stops the game once the box is closed.
    void EndGame(const QString& message);

    bool centred = false;
    DebugNumberStamps debugNumberStamps;  // the debug numbers' pictures, kept between redraws
};

// Click functions of the four image buttons; `data` is the main window.
void OnNewGameButton(void* data);
void OnUndoButton(void* data);
void OnResignButton(void* data);
void OnHomePageButton(void* data);

// The main window; lives until the program ends.
extern TBavoltaMainForm* BavoltaMainForm;
