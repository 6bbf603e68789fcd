// Players and engine hosting: the plug-ins offered for a new game and those refused, when the
// libraries are loaded and released, an engine that refuses to start, and the log pipes.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QtTest>
#include <cstring>

#include "app/shift_jis.h"
#include "game_driver.h"

namespace {

using Bavolta::Game;

// Names of PlayerList, decoded as the dialog shows them.
QStringList Names(const TBavoltaMainForm& form) {
    QStringList names;
    for (const BAVOLTA_AI_DESC& desc : form.PlayerList) names << FromShiftJis(desc.name);
    return names;
}

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// Whether the library at `path` is loaded in this process (asking does not load it).
bool Loaded(const QString& path) {
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

bool AIParamsShown(const TBavoltaMainForm& form) {
    return form.AIParams1->menuAction()->isVisible();
}

}  // namespace

class PlayersTest : public QObject {
    Q_OBJECT

  private slots:
    void OnlyLibrariesThatBindAreOffered();
    void NoPluginOffersHumanAndBuiltInOnly();
    void PluginFilesCutShortAreLeftOut();
    void PluginsBesideTheProgramAreOfferedAndReleasedAfterTheGame();
    void CancelledDialogWhileIdleReleasesPlugins();
    void NewGameWhileRunningKeepsLibrariesLoaded();
    void GameEndingWhileDialogOpenListsThePlayersAgain();
    void EngineRefusingInitializeLeavesItsColourToAPerson_data();
    void EngineRefusingInitializeLeavesItsColourToAPerson();
    void LogPipeCarriesTextToItsWindow();
    void WithoutPipeTheLogGoesToTheNullDevice();
};

void PlayersTest::OnlyLibrariesThatBindAreOffered() {
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_illegal.so"));
    QVERIFY(plugins.AddTestPlugin("aiScripted_nothink.so"));  // lacks BavoltaThink
    QFile junk(plugins.FilePath("aiJunk.so"));                // not a library at all
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a shared library\n");
    junk.close();
    QVERIFY(QDir(plugins.Path()).mkdir("aiFolder.so"));  // a directory
    QVERIFY(QFile::copy(BinDirectory() + "/test_plugins/aiScripted_refuse.so",
                        plugins.FilePath("scripted.so")));  // does not match "ai*.so"
    QVERIFY(mkfifo(plugins.FilePath("aiFifo.so").toLocal8Bit().constData(), 0600) == 0);

    GameWindow w;
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.form.EnumeratePlayers();

    const QStringList expected{Human, BuiltIn, QStringLiteral("scripted illegal")};
    QCOMPARE(Names(w.form), expected);
    QCOMPARE(w.form.PluginModules.size(), std::size_t{1});
    QVERIFY(AIParamsShown(w.form));
    QCOMPARE(Lines(w.dialog.BlackPlayer), expected);
    QCOMPARE(Lines(w.dialog.WhitePlayer), expected);
    // The one that loaded but did not bind is released at once.
    QVERIFY(Loaded(plugins.FilePath("aiScripted_illegal.so")));
    QVERIFY(!Loaded(plugins.FilePath("aiScripted_nothink.so")));

    // The human is an all-zero record with a name; the built-in engine offers six debug maps.
    const BAVOLTA_AI_DESC& human = w.form.PlayerList[0];
    QVERIFY(human.Initialize == nullptr && human.Think == nullptr && human.Undo == nullptr);
    QCOMPARE(human.debugCount, 0);
    QCOMPARE(w.form.PlayerList[1].debugCount, 6);
    QVERIFY(w.form.PlayerList[2].Undo == nullptr);

    w.form.StopGame();
    QVERIFY(w.form.PluginModules.empty());
    QVERIFY(!Loaded(plugins.FilePath("aiScripted_illegal.so")));
}

void PlayersTest::NoPluginOffersHumanAndBuiltInOnly() {
    PluginFolder plugins;
    GameWindow w;
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.form.AIParams1->menuAction()->setVisible(true);
    w.form.EnumeratePlayers();
    QCOMPARE(Names(w.form), (QStringList{Human, BuiltIn}));
    QVERIFY(w.form.PluginModules.empty());
    QVERIFY(!AIParamsShown(w.form));
}

void PlayersTest::PluginFilesCutShortAreLeftOut() {
    // What an interrupted copy leaves: the loader would map pages past the end of such a file.
    QFile whole(BinDirectory() + "/aiSample.so");
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    PluginFolder plugins;
    for (const qsizetype size :
         {qsizetype{1024}, qsizetype{4096}, qsizetype{16384}, bytes.size() - 100}) {
        QFile cut(plugins.FilePath(QStringLiteral("aiTrunc%1.so").arg(size)));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        QCOMPARE(cut.write(bytes.left(size)), size);
    }
    QVERIFY(plugins.AddBuildPlugin("aiSample.so"));

    GameWindow w;
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.form.EnumeratePlayers();
    QCOMPARE(Names(w.form), (QStringList{Human, BuiltIn, Sample}));
    QCOMPARE(w.form.PluginModules.size(), std::size_t{1});
    QCOMPARE(w.answers.messages, QStringList{});
    w.form.StopGame();
}

void PlayersTest::PluginsBesideTheProgramAreOfferedAndReleasedAfterTheGame() {
    // The build puts its plug-ins beside the test programs, where the window looks by default.
    const QStringList files = QDir(BinDirectory()).entryList({"ai*.so"}, QDir::Files);
    QVERIFY2(files.contains("aiSample.so"), "aiSample.so is built beside the tests");

    GameWindow w;
    w.Start(Sample, Human);
    QCOMPARE(w.answers.error, QString());
    QCOMPARE(w.form.PluginModules.size(), static_cast<std::size_t>(files.size()));
    QCOMPARE(w.form.PlayerList.size(), static_cast<std::size_t>(files.size()) + 2);
    QVERIFY(Names(w.form).contains(Sample));
    QVERIFY(AIParamsShown(w.form));
    for (const QString& file : files) QVERIFY(Loaded(BinDirectory() + "/" + file));
    QCOMPARE(w.form.windowTitle(), QStringLiteral("黒番:lefttop(cl sample) vs 白番:人間"));
    QCOMPARE(w.form.Players[Game::Black].logWindow->windowTitle(),
             QStringLiteral("黒 : lefttop(cl sample)"));
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 1; }));

    w.Press(w.form.ResignButton);
    QVERIFY(w.Idle());
    QVERIFY(w.form.PluginModules.empty());
    for (const QString& file : files) QVERIFY(!Loaded(BinDirectory() + "/" + file));
    // The list keeps its entries until the next new game asks again.
    QCOMPARE(w.form.PlayerList.size(), static_cast<std::size_t>(files.size()) + 2);

    // A second game searches and loads them again.
    w.Start(Human, Sample);
    QCOMPARE(w.form.PluginModules.size(), static_cast<std::size_t>(files.size()));
    QVERIFY(Loaded(BinDirectory() + "/aiSample.so"));
}

void PlayersTest::CancelledDialogWhileIdleReleasesPlugins() {
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_illegal.so"));
    GameWindow w;
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.answers.confirmNewGame = false;
    w.form.NewGame();
    QCOMPARE(w.form.PlayerList.size(), std::size_t{3});
    QVERIFY(w.form.PluginModules.empty());
    QVERIFY(!Loaded(plugins.FilePath("aiScripted_illegal.so")));
    QVERIFY(w.Idle());
}

void PlayersTest::NewGameWhileRunningKeepsLibrariesLoaded() {
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_illegal.so"));
    GameWindow w;
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.Start(Human, Human);
    const std::vector<void*> modules = w.form.PluginModules;
    QCOMPARE(modules.size(), std::size_t{1});

    // A new plug-in appearing now is not looked for: the list and the libraries stay.
    QVERIFY(plugins.AddTestPlugin("aiScripted_chatty.so"));
    w.answers.confirmNewGame = false;
    w.form.NewGame();
    QVERIFY(!w.Idle());
    QVERIFY(w.form.PluginModules == modules);
    w.answers.confirmNewGame = true;
    w.Start(Human, QStringLiteral("scripted illegal"));
    QVERIFY(w.form.PluginModules == modules);
    QCOMPARE(w.form.PlayerList.size(), std::size_t{3});
}

void PlayersTest::GameEndingWhileDialogOpenListsThePlayersAgain() {
    // A game between two engines goes on while the new-game dialog is open and may end there,
    // releasing its libraries; confirming must then not start engines in released libraries.
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_illegal.so"));
    QVERIFY(plugins.AddBuildPlugin("aiSample.so"));
    GameWindow w;
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.Start(Sample, QStringLiteral("scripted illegal"));
    QVERIFY(!w.Idle());

    // The dialog stays open until the game has ended.
    QTimer waitForEnd;
    waitForEnd.setInterval(1);
    connect(&waitForEnd, &QTimer::timeout, [&] {
        if (!w.Idle()) return;
        waitForEnd.stop();
        w.dialog.accept();
    });
    w.answers.answerNewGame = false;
    w.dialog.BlackPlayer->setCurrentRow(2);
    w.dialog.WhitePlayer->setCurrentRow(0);
    const QString chosen = w.dialog.BlackPlayer->currentItem()->text();
    waitForEnd.start();
    w.form.NewGame();

    QCOMPARE(w.answers.messages.size(), 1);  // the illegal engine resigned meanwhile
    QVERIFY(!w.Idle());
    QCOMPARE(w.form.PluginModules.size(), std::size_t{2});
    QCOMPARE(w.form.windowTitle(),
             QStringLiteral("黒番:") + chosen + QStringLiteral(" vs 白番:人間"));
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 1; }));
}

void PlayersTest::EngineRefusingInitializeLeavesItsColourToAPerson_data() {
    QTest::addColumn<bool>("refuserBlack");
    QTest::newRow("black") << true;
    QTest::newRow("white") << false;
}

void PlayersTest::EngineRefusingInitializeLeavesItsColourToAPerson() {
    QFETCH(bool, refuserBlack);
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_refuse.so"));
    GameWindow w;
    w.form.PluginDirectory = plugins.Path().toStdString();
    const QString refuser = QStringLiteral("scripted refuser");
    const Game::EBlackOrWhite colour = refuserBlack ? Game::Black : Game::White;
    const QString colourName = refuserBlack ? QStringLiteral("黒") : QStringLiteral("白");
    w.Start(refuserBlack ? refuser : BuiltIn, refuserBlack ? Human : refuser);

    QCOMPARE(w.answers.messages, QStringList{refuser + QStringLiteral("は問題があるようなので、") +
                                             colourName + QStringLiteral("番は人間とします")});
    QCOMPARE(w.TypeOf(colour), ptHuman);
    QVERIFY(w.form.Players[colour].engine == nullptr);
    // The log window names the engine; caption and indicator follow the person who plays.
    QCOMPARE(w.form.Players[colour].logWindow->windowTitle(), colourName + " : " + refuser);
    QVERIFY(w.form.windowTitle().contains(colourName + QStringLiteral("番:人間")));
    const SignBoard* sign = refuserBlack ? w.form.BlackSign : w.form.WhiteSign;
    QCOMPARE(sign->state, refuserBlack ? sbColour : sbYou);

    // The game still starts, and the person plays that colour by clicking.
    if (!refuserBlack) QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 1; }));
    const int before = w.form.Game.CountMove();
    w.Click(9, 12);
    QCOMPARE(w.form.Game.CountMove(), before + 1);
    QCOMPARE(w.form.Game.GetMove(before).colour, colour);
}

void PlayersTest::LogPipeCarriesTextToItsWindow() {
    GameWindow w;
    for (Game::EBlackOrWhite colour : {Game::Black, Game::White}) {
        const TBavoltaMainForm::PlayerDesc& slot = w.form.Players[colour];
        QVERIFY(slot.logWindow != nullptr);
        QVERIFY(fcntl(slot.logPipe, F_GETFD) & FD_CLOEXEC);
        const char text[] = "hello from an engine";
        QCOMPARE(write(slot.logPipe, text, std::strlen(text)), ssize_t(std::strlen(text)));
        QVERIFY(w.RunUntil([&] { return w.LogText(colour) == QLatin1String(text); }));
    }
    QCOMPARE(w.form.Players[Game::Black].logWindow->windowTitle(), QStringLiteral("黒"));
    QCOMPARE(w.form.Players[Game::White].logWindow->windowTitle(), QStringLiteral("白"));
}

void PlayersTest::WithoutPipeTheLogGoesToTheNullDevice() {
    GameWindow w;
    // The window's log readers make their event dispatchers (each takes a descriptor) as they
    // start; on a busy machine that can fall inside the tight limit below and take the one free
    // descriptor, so wait until both have.
    for (const auto colour : {Game::Black, Game::White}) {
        const TBavoltaLogWindow* log = w.form.Players[colour].logWindow;
        QVERIFY(log != nullptr);
        QTRY_VERIFY(log->Reader()->eventDispatcher() != nullptr);
    }
    // Leave exactly one descriptor free: no room for a pipe's two ends, room for the null device.
    const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(lowestFree >= 0);
    close(lowestFree);
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
    QVERIFY(setrlimit(RLIMIT_NOFILE, &tight) == 0);
    TBavoltaMainForm::PlayerDesc slot;
    w.form.CreateLogPipe(slot);
    QVERIFY(setrlimit(RLIMIT_NOFILE, &saved) == 0);

    QVERIFY(slot.logWindow == nullptr);
    QVERIFY(slot.logPipe >= 0);
    struct stat pipeInfo {
    }, nullInfo{};
    QVERIFY(fstat(slot.logPipe, &pipeInfo) == 0);
    QVERIFY(stat("/dev/null", &nullInfo) == 0);
    QCOMPARE(pipeInfo.st_rdev, nullInfo.st_rdev);
    QCOMPARE(write(slot.logPipe, "gone", 4), ssize_t(4));
    close(slot.logPipe);
}

QTEST_MAIN(PlayersTest)
#include "players_test.moc"
