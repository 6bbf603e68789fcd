#pragma once

// Drives the real main window through games: the new-game dialog and every message box are
// answered by the test, clicks go to the board picture and the right pane as a person's would,
// and engine moves run through the window's own posted move requests.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <utility>

#include "app/LogWindow.h"
#include "app/gameconditionDlg2.h"
#include "app/mainform.h"

inline const QString Human = QStringLiteral("人間");
inline const QString BuiltIn = QStringLiteral("コンピュータ Lv.0");
inline const QString Sample = QStringLiteral("lefttop(cl sample)");

// Answers each modal box as soon as it is open: a message box with OK, keeping its caption and
// text; the new-game dialog with the players named by the test, or with Cancel.
class ModalAnswerer : public QObject {
  public:
    QStringList messages;
    QStringList captions;
    QString blackPlayer = Human;
    QString whitePlayer = Human;
    bool confirmNewGame = true;
    bool answerNewGame = true;  // false: the test answers the new-game dialog itself
    QString error;              // a player the dialog did not offer

    ModalAnswerer() {
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [this] { Answer(); });
        timer.start();
    }

  private:
    static bool Choose(QListWidget* list, const QString& name) {
        const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
        if (items.isEmpty()) return false;
        list->setCurrentItem(items.first());
        return true;
    }

    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            captions << box->windowTitle();
            messages << box->text();
            box->accept();
        } else if (auto* dialog = qobject_cast<TGameConditionDialog2*>(modal);
                   dialog != nullptr && answerNewGame) {
            if (!confirmNewGame) {
                dialog->reject();
            } else if (!Choose(dialog->BlackPlayer, blackPlayer) ||
                       !Choose(dialog->WhitePlayer, whitePlayer)) {
                error = QStringLiteral("not offered: ") + blackPlayer + " / " + whitePlayer;
                dialog->reject();
            } else {
                dialog->accept();
            }
        }
    }

    QTimer timer;
};

// Hands the next modal dialog of type T, once it is open, to `answer`, which closes it. Message
// boxes are left to the window's answerer where `messageBoxes` says so; any other modal window
// would wait for ever: it is closed and noted in `unexpected`.
enum class MessageBoxes { Unexpected, LeftToWindow };

template <typename T>
class DialogAnswer : public QObject {
  public:
    explicit DialogAnswer(std::function<void(T*)> answer,
                          MessageBoxes messageBoxes = MessageBoxes::Unexpected)
        : answer(std::move(answer)) {
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [this, messageBoxes] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<T*>(modal)) {
                ++seen;
                this->answer(dialog);
            } else if (modal != nullptr && (messageBoxes == MessageBoxes::Unexpected ||
                                            qobject_cast<QMessageBox*>(modal) == nullptr)) {
                unexpected << modal->metaObject()->className();
                modal->close();
            }
        });
        timer.start();
    }
    int seen = 0;
    QStringList unexpected;

  private:
    std::function<void(T*)> answer;
    QTimer timer;
};

// The main window with its new-game dialog, as the program makes them, plus the answerer.
struct GameWindow {
    TGameConditionDialog2 dialog;
    TBavoltaMainForm form;
    ModalAnswerer answers;

    GameWindow() {
        GameConditionDialog2 = &dialog;
        BavoltaMainForm = &form;
        form.show();
    }
    ~GameWindow() {
        // The window leaves a running game's engines to the end of the process, as the program
        // does; a test ends its game so that the engines are released (and leak checks hold).
        if (form.Players[Bavolta::Game::Black].type != ptNone) form.StopGame();
        BavoltaMainForm = nullptr;
        GameConditionDialog2 = nullptr;
    }

    // Asks for a new game with these players and confirms the dialog.
    void Start(const QString& black, const QString& white) {
        answers.blackPlayer = black;
        answers.whitePlayer = white;
        form.NewGame();
    }

    // A left click on the centre of point (x, y).
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(form.BoardImage, button, {}, QPoint(18 + 22 * x, 61 + 22 * y));
    }

    // Presses and releases an image button of the right pane.
    void Press(const TBavoltaMainForm::GameButton* button) {
        const QPoint centre((button->rect.left + button->rect.right) / 2,
                            (button->rect.top + button->rect.bottom) / 2);
        QTest::mouseClick(form.RightPaneImage, Qt::LeftButton, {}, centre);
    }

    // Lets the window run (engine moves, log hand-overs) until `done` holds.
    static bool RunUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }

    // Delivers what is posted and what that posts in turn, for a fixed number of rounds: enough
    // for any request still queued to arrive and be handled.
    static void Drain() {
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    bool Idle() { return form.Players[Bavolta::Game::Black].type == ptNone; }

    PlayerType TypeOf(Bavolta::Game::EBlackOrWhite colour) { return form.Players[colour].type; }

    QString LogText(Bavolta::Game::EBlackOrWhite colour) {
        return form.Players[colour].logWindow->Memo()->toPlainText();
    }

    QStringList MoveLines() {
        QStringList lines;
        for (int i = 0; i < form.MovesList->count(); ++i) lines << form.MovesList->item(i)->text();
        return lines;
    }
};

// The folder of the test programs, where the build puts the program's plug-ins too.
inline QString BinDirectory() { return QCoreApplication::applicationDirPath(); }

// A folder of plug-ins for one test: copies of the test-only engines and of the build's own.
class PluginFolder {
  public:
    // Copies bin/test_plugins/<name> (or bin/<name> for the build's own) under the same name.
    bool AddTestPlugin(const QString& name) {
        return QFile::copy(BinDirectory() + "/test_plugins/" + name, dir.filePath(name));
    }
    bool AddBuildPlugin(const QString& name) {
        return QFile::copy(BinDirectory() + "/" + name, dir.filePath(name));
    }
    QString Path() const { return dir.path(); }
    QString FilePath(const QString& name) const { return dir.filePath(name); }

  private:
    QTemporaryDir dir;
};
