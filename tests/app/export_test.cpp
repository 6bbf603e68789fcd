// The four record exports of the main window: clipboard and file, SGF and text diagram, the save
// dialog's settings, its initial directory, the failed save and what a save over a record keeps.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>

#include "app/record_writers.h"
#include "app/shift_jis.h"
#include "failing_calls.h"
#include "game_driver.h"

using Bavolta::Game;

namespace {

// Answers the next save dialog once it is open: keeps what it showed, then either chooses
// `fileName` (a bare name goes into the folder the dialog shows) or cancels after browsing away.
// Message boxes are the window's answerer's.
class SaveAnswer : public DialogAnswer<QFileDialog> {
  public:
    QString fileName;  // empty: browse to `browseTo`, then cancel
    QString browseTo;
    QString title, suffix, directory, nameBox;
    QStringList filters;

    SaveAnswer()
        : DialogAnswer([this](QFileDialog* dialog) { Answer(dialog); },
                       MessageBoxes::LeftToWindow) {}

  private:
    void Answer(QFileDialog* dialog) {
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        filters = dialog->nameFilters();
        directory = dialog->directory().absolutePath();
        auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
        nameBox = nameEdit != nullptr ? nameEdit->text() : QStringLiteral("<no name box>");
        if (fileName.isEmpty()) {
            dialog->setDirectory(browseTo);
            dialog->reject();
        } else {
            // Typed into the name box, as a user does.
            if (nameEdit != nullptr) nameEdit->setText(fileName);
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        }
    }
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray Bytes(const std::string& text) { return QByteArray::fromStdString(text); }

// Every name in the folder, hidden ones and pipes included.
QStringList NamesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Lowers the soft limit on the size of files this process writes for its lifetime and ignores
// SIGXFSZ meanwhile, so that a write past the limit fails as on a full disk; Unchanged does
// nothing.
class FileSizeLimit {
  public:
    static constexpr rlim_t Unchanged = RLIM_INFINITY;
    explicit FileSizeLimit(rlim_t bytes) : active(bytes != Unchanged) {
        if (!active) return;
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        if (!active) return;
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    bool active;
    rlimit saved{};
    void (*oldHandler)(int) = SIG_DFL;
};

// Opens the named pipe `path` for reading if the export has not come back within a generous
// bound, which frees a window that blocked opening it for writing; an empty path watches nothing.
class PipeWatchdog {
  public:
    explicit PipeWatchdog(const QString& path) {
        if (path.isEmpty()) return;
        thread = std::thread([this, name = QFile::encodeName(path)] {
            std::unique_lock lock(mutex);
            if (wake.wait_for(lock, std::chrono::minutes(1), [this] { return stopped; })) return;
            fired = true;
            reader = open(name.constData(), O_RDONLY | O_NONBLOCK);
        });
    }
    // Ends the watch; true when it had to free the window.
    bool Stop() {
        if (!thread.joinable()) return false;
        {
            std::lock_guard lock(mutex);
            stopped = true;
        }
        wake.notify_one();
        thread.join();
        if (reader >= 0) close(reader);
        return fired;
    }
    ~PipeWatchdog() { Stop(); }

  private:
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    bool fired = false;
    int reader = -1;
    std::thread thread;
};

// A finished game of 10 moves between two people (black resigned), so that the moves list can
// be browsed; the last move is white's (4, 0).
void PlayTenMovesAndResign(GameWindow& window) {
    window.Start(Human, Human);
    for (auto [x, y] : {std::pair{9, 9},
                        {0, 0},
                        {10, 9},
                        {1, 0},
                        {11, 9},
                        {2, 0},
                        {3, 5},
                        {3, 0},
                        {5, 5},
                        {4, 0}}) {
        window.Click(x, y);
    }
    window.form.DoResign();
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT

  private slots:
    void EarlierPositionShownStillExportsWholeGame();
    void SaveDialogSettingsAndDirectoryFollowsSave_data();
    void SaveDialogSettingsAndDirectoryFollowsSave();
    void CancelledSaveChangesNothing();
    void FailedSaveShowsMessageOnly_data();
    void FailedSaveShowsMessageOnly();
    void SaveOverRecordKeepsWhatItIs_data();
    void SaveOverRecordKeepsWhatItIs();
};

void ExportTest::EarlierPositionShownStillExportsWholeGame() {
    GameWindow window;
    PlayTenMovesAndResign(window);
    TBavoltaMainForm& form = window.form;
    QVERIFY(window.Idle());
    QCOMPARE(form.Game.CountMove(), 10);
    // Browse back to the position after move 3.
    form.MovesList->setCurrentRow(2);
    form.MovesListClick(form.MovesList);

    const QByteArray sgf =
        "(;SZ[19]\r\n;B[jj];W[aa];B[kj];W[ba];B[lj];W[ca];B[df];W[da]\r\n;B[ff];W[ea])\r\n";
    QCOMPARE(Bytes(MakeSgfText(form.Game, *form.CurrentRule)), sgf);
    const QByteArray board = Bytes(MakeTextBoard(form.Game, *form.CurrentRule));
    QCOMPARE(board.size(), 760);
    // Row 0 of the final position: four white stones, the last one starred, then the edge.
    QCOMPARE(FromShiftJis(board.left(40)), QStringLiteral("○○○○☆┳┳┳┳┳┳┳┳┳┳┳┳┳┓\r\n"));

    // The clipboard gets the same text as Unicode.
    form.exporttoclipboard1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(sgf));
    form.ExportToClipboard2->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), FromShiftJis(board));

    // A file gets the bytes.
    QTemporaryDir dir;
    for (QAction* item : {form.exporttofileS1, form.ExportToFileS2}) {
        SaveAnswer answer;
        answer.fileName = dir.filePath(item->objectName());
        item->trigger();
        QCOMPARE(answer.seen, 1);
        QCOMPARE(answer.unexpected, QStringList());
        QCOMPARE(ReadFile(answer.fileName + (item == form.exporttofileS1 ? ".sgf" : ".txt")),
                 item == form.exporttofileS1 ? sgf : board);
    }
    QCOMPARE(form.MovesList->currentRow(), 2);
    QVERIFY(window.answers.messages.size() <= 1);  // at most the resignation's own message
}

void ExportTest::SaveDialogSettingsAndDirectoryFollowsSave_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<bool>("sgf");
    QTest::newRow("SGF") << "exporttofileS1" << QStringLiteral("SGF 形式での出力") << "sgf"
                         << QStringList{"sgf file(*.sgf)", "any file(*.*)"} << true;
    QTest::newRow("text") << "ExportToFileS2" << QStringLiteral("テキスト形式での出力") << "txt"
                          << QStringList{"text file (*.txt)", "any file (*.*)"} << false;
}

void ExportTest::SaveDialogSettingsAndDirectoryFollowsSave() {
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, suffix);
    QFETCH(QStringList, filters);
    QFETCH(bool, sgf);
    GameWindow window;
    TBavoltaMainForm& form = window.form;
    auto* action = form.findChild<QAction*>(item);
    QVERIFY(action != nullptr);
    // The first save dialog opens in the program's directory.
    QCOMPARE(form.ExportToFileDialog->directory().absolutePath(),
             QDir(QCoreApplication::applicationDirPath()).absolutePath());

    QTemporaryDir first, second;
    QString opensIn = QCoreApplication::applicationDirPath();
    for (const QString& folder : {first.path(), second.path()}) {
        SaveAnswer answer;
        answer.fileName = QDir(folder).filePath("record");  // no extension: the default one
        action->trigger();
        QCOMPARE(answer.seen, 1);
        QCOMPARE(answer.unexpected, QStringList());
        QCOMPARE(answer.title, title);
        QCOMPARE(answer.suffix, suffix);
        QCOMPARE(answer.filters, filters);
        QCOMPARE(answer.nameBox, QString());  // the file name box starts empty
        QCOMPARE(answer.directory, QDir(opensIn).absolutePath());
        const std::string expected = sgf ? MakeSgfText(form.Game, *form.CurrentRule)
                                         : MakeTextBoard(form.Game, *form.CurrentRule);
        QCOMPARE(ReadFile(answer.fileName + "." + suffix), Bytes(expected));
        opensIn = folder;  // the next save, of either kind, starts where this one went
        QCOMPARE(form.ExportToFileDialog->directory().absolutePath(), QDir(folder).absolutePath());
    }

    // An existing file of that name is replaced.
    QFile old(second.filePath("old." + suffix));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();
    form.ExportToFileDialog->setOption(QFileDialog::DontConfirmOverwrite);
    SaveAnswer answer;
    answer.fileName = old.fileName();
    action->trigger();
    QCOMPARE(ReadFile(old.fileName()).size(), sgf ? 11 : 760);
    QVERIFY(window.answers.messages.isEmpty());
}

void ExportTest::CancelledSaveChangesNothing() {
    GameWindow window;
    QTemporaryDir start, browsed;
    window.form.ExportToFileDialog->setDirectory(start.path());
    SaveAnswer answer;
    answer.browseTo = browsed.path();  // the user looks elsewhere, then cancels
    window.form.exporttofileS1->trigger();
    QCOMPARE(answer.seen, 1);
    QCOMPARE(answer.unexpected, QStringList());
    QCOMPARE(window.form.ExportToFileDialog->directory().absolutePath(),
             QDir(start.path()).absolutePath());
    QVERIFY(QDir(browsed.path()).isEmpty());
    QVERIFY(window.answers.messages.isEmpty());
}

// What the chosen name is when the save fails.
enum class FailedTarget {
    NoFolder,             // in a folder where nobody may create files
    FileSizeLimit,        // an existing record, and a disk that takes no more bytes
    SyncFails,            // an existing record, and storage that reports the failure at the sync
    CloseFails,           // ... at the close
    SecondNameSyncFails,  // a record with two names, written in place, and a failing sync
    AttributeSyncFails,   // a record with an extended attribute of its own, and a failing sync
    SharedAttributeSyncFails,    // a folder whose every file lists one attribute, a failing sync
    DefaultAccessListSyncFails,  // a folder whose access list a new file inherits, a failing sync
    NameVanishes,  // a record with two names, written in place, whose name vanishes meanwhile
    SharedFolder,  // another user's writable record in a sticky folder that all may write
    Pipe,          // a named pipe that nobody reads
    LinkToPipe,    // a link to one
};
Q_DECLARE_METATYPE(FailedTarget)

Faults FaultsFor(FailedTarget kind) {
    switch (kind) {
        case FailedTarget::SyncFails:
        case FailedTarget::SecondNameSyncFails:
        case FailedTarget::AttributeSyncFails:
        case FailedTarget::DefaultAccessListSyncFails:
            return {.call = FailingCall::Sync};
        case FailedTarget::NameVanishes:
            return {.nameVanishes = true};
        case FailedTarget::SharedAttributeSyncFails:
            return {.call = FailingCall::Sync, .sharedAttribute = true};
        case FailedTarget::CloseFails:
            return {.call = FailingCall::Close};
        default:
            return {};
    }
}

// A POSIX access list as the kernel keeps it in system.posix_acl_*: a version, then entries of a
// tag, permissions and an id, in the order of the tags.
struct AccessListEntry {
    std::uint16_t tag, permissions;
    std::uint32_t id = std::uint32_t(-1);
};

QByteArray AccessList(std::initializer_list<AccessListEntry> entries) {
    QByteArray list;
    const auto put = [&list](auto value) {
        for (std::size_t i = 0; i < sizeof value; ++i) list += char(value >> (8 * i));
    };
    put(std::uint32_t{2});
    for (const AccessListEntry& entry : entries) {
        put(entry.tag);
        put(entry.permissions);
        put(entry.id);
    }
    return list;
}

// Whether the kernel refuses to open another user's file by a name that may create it, in a
// sticky folder that all may write: fs.protected_regular, which Debian turns on.
bool SharedFoldersProtected() {
    QFile setting(QStringLiteral("/proc/sys/fs/protected_regular"));
    return setting.open(QIODevice::ReadOnly) && setting.readAll().trimmed().toInt() > 0;
}

void ExportTest::FailedSaveShowsMessageOnly_data() {
    QTest::addColumn<FailedTarget>("kind");
    QTest::newRow("folder that cannot be written") << FailedTarget::NoFolder;
    QTest::newRow("existing record, write refused by a file-size limit")
        << FailedTarget::FileSizeLimit;
    QTest::newRow("existing record, sync fails") << FailedTarget::SyncFails;
    QTest::newRow("existing record, close fails") << FailedTarget::CloseFails;
    QTest::newRow("record with a second name, sync fails") << FailedTarget::SecondNameSyncFails;
    QTest::newRow("record with an attribute, sync fails") << FailedTarget::AttributeSyncFails;
    QTest::newRow("every file lists an attribute, sync fails")
        << FailedTarget::SharedAttributeSyncFails;
    QTest::newRow("folder with a default access list, sync fails")
        << FailedTarget::DefaultAccessListSyncFails;
    QTest::newRow("record's name vanishes before it is written in place")
        << FailedTarget::NameVanishes;
    QTest::newRow("another user's record in a shared sticky folder") << FailedTarget::SharedFolder;
    QTest::newRow("named pipe without a reader") << FailedTarget::Pipe;
    QTest::newRow("link to a named pipe") << FailedTarget::LinkToPipe;
}

void ExportTest::FailedSaveShowsMessageOnly() {
    QFETCH(FailedTarget, kind);
    if (kind == FailedTarget::SharedFolder) {
        if (geteuid() != 0) QSKIP("only the superuser can give a record to another user");
        if (!SharedFoldersProtected()) {
            QSKIP("fs.protected_regular is off: the kernel protects no file in shared folders");
        }
    }
    GameWindow window;
    TBavoltaMainForm& form = window.form;
    window.Start(Human, Human);
    window.Click(9, 9);
    QTemporaryDir start, folder;
    form.ExportToFileDialog->setDirectory(start.path());
    form.ExportToFileDialog->setOption(QFileDialog::DontConfirmOverwrite);
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));

    QString target = folder.filePath("record.sgf");
    QByteArray record;  // what an existing record holds
    switch (kind) {
        case FailedTarget::NoFolder:
            target = "/proc/bavolta-record.sgf";
            break;
        case FailedTarget::FileSizeLimit:
        case FailedTarget::SyncFails:
        case FailedTarget::CloseFails:
        case FailedTarget::SecondNameSyncFails:
        case FailedTarget::AttributeSyncFails:
        case FailedTarget::SharedAttributeSyncFails:
        case FailedTarget::DefaultAccessListSyncFails:
        case FailedTarget::NameVanishes:
        case FailedTarget::SharedFolder: {
            // A record of a few kilobytes, written while there is room.
            for (int i = 0; record.size() < 3000; ++i)
                record += ";B[" + QByteArray::number(i) + "]";
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(record) == record.size());
            old.close();
            if (kind == FailedTarget::SecondNameSyncFails || kind == FailedTarget::NameVanishes) {
                QVERIFY(link(QFile::encodeName(target).constData(),
                             QFile::encodeName(folder.filePath("second.sgf")).constData()) == 0);
            }
            const QByteArray path = QFile::encodeName(target);
            if (kind == FailedTarget::AttributeSyncFails &&
                setxattr(path.constData(), "user.origin", "web", 3, 0) != 0) {
                QSKIP("the temporary folder's file system keeps no user attributes");
            }
            // Files made in the folder from now on get an access list: one more user may read.
            const QByteArray inherited =
                AccessList({{0x01, 7}, {0x02, 4, 65534}, {0x04, 5}, {0x10, 5}, {0x20, 0}});
            if (kind == FailedTarget::DefaultAccessListSyncFails &&
                setxattr(QFile::encodeName(folder.path()).constData(), "system.posix_acl_default",
                         inherited.constData(), inherited.size(), 0) != 0) {
                QSKIP("the temporary folder's file system keeps no access lists");
            }
            if (kind == FailedTarget::SharedFolder) {
                // The superuser owns the folder; the record was planted by another user.
                QVERIFY(chmod(QFile::encodeName(folder.path()).constData(), 01777) == 0);
                QVERIFY(chown(path.constData(), 65534, 65534) == 0);
                QVERIFY(chmod(path.constData(), 0666) == 0);
            }
            break;
        }
        case FailedTarget::Pipe:
            QVERIFY(mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
            break;
        case FailedTarget::LinkToPipe:
            QVERIFY(mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600) == 0);
            QVERIFY(QFile::link(folder.filePath("pipe"), target));
            break;
    }
    // A device is refused as a pipe is. None is used here: a save that wrongly replaced it would
    // replace a device of the machine when the tests run as the superuser.
    QStringList inFolder = NamesIn(folder.path());
    // Once the name has vanished, the next save makes a new record by it.
    const QList<QAction*> items = kind == FailedTarget::NameVanishes
                                      ? QList{form.exporttofileS1}
                                      : QList{form.exporttofileS1, form.ExportToFileS2};

    for (QAction* item : items) {
        window.answers.messages.clear();
        SaveAnswer answer;
        answer.fileName = target;
        // A window blocked on the pipe is freed after a generous bound, so the test fails.
        PipeWatchdog watchdog(
            kind == FailedTarget::Pipe || kind == FailedTarget::LinkToPipe ? target : QString());
        {
            // Stands in for a full disk: a write past the limit fails with EFBIG instead of
            // ending the process. It lasts for the save only, not for the test's own output.
            FileSizeLimit limit(kind == FailedTarget::FileSizeLimit ? 0 : FileSizeLimit::Unchanged);
            FaultsIn faults(folder.path().toStdString(), FaultsFor(kind));
            item->trigger();
        }
        QVERIFY2(!watchdog.Stop(), "the save blocked on the pipe");
        QCOMPARE(answer.seen, 1);
        QCOMPARE(answer.unexpected, QStringList());
        QCOMPARE(window.answers.messages, QStringList{QStringLiteral("保存に失敗しました")});
        QCOMPARE(window.answers.captions.last(), QStringLiteral("バヴォルタ"));
        QCOMPARE(form.ExportToFileDialog->directory().absolutePath(),
                 QDir(start.path()).absolutePath());
    }
    // Nothing written, replaced or left beside the target; a name that vanished stays gone.
    if (kind == FailedTarget::NameVanishes) {
        inFolder.removeOne(QFileInfo(target).fileName());
        QCOMPARE(ReadFile(folder.filePath("second.sgf")), record);
    }
    QCOMPARE(NamesIn(folder.path()), inFolder);
    const QFileInfo after(target);
    // A record written in place may have changed; the message said so.
    if (!record.isEmpty() && kind != FailedTarget::SecondNameSyncFails &&
        kind != FailedTarget::NameVanishes) {
        QCOMPARE(ReadFile(target), record);
    }
    if (kind == FailedTarget::Pipe || kind == FailedTarget::LinkToPipe) {
        QVERIFY(after.exists() && !after.isFile());  // still the pipe
    }
    if (kind == FailedTarget::AttributeSyncFails) {
        char value[8] = {};
        QCOMPARE(
            getxattr(QFile::encodeName(target).constData(), "user.origin", value, sizeof value), 3);
        QCOMPARE(QByteArray(value), QByteArray("web"));
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
    QCOMPARE(form.Game.CountMove(), 1);
    QVERIFY(!window.Idle());  // the game goes on
}

// What a save goes over.
enum class SavedOver {
    LongName,           // a record with a name of 250 bytes
    NewLongName,        // no record yet, and a name of 250 bytes
    SecondName,         // a record with a second name
    OtherUsersRecord,   // another user's record (made by the superuser only)
    OwnGroupAndMode,    // the saver's record with a mode (set-user-ID, which a write clears)
                        // and, for the superuser, a group of its own
    ReadOnly,           // a record nobody may write (0444)
    LinkToRecord,       // a symbolic link to a record
    Attribute,          // a record with an extended attribute
    FolderNotWritable,  // a writable record in a folder where the saver may create nothing
    ReadOnlyFolder,     // a writable record in a folder on a read-only mount (EROFS)
    NoProc,             // a record, on a machine without /proc
    LinkNoProc,         // a link to a record, on a machine without /proc
};
Q_DECLARE_METATYPE(SavedOver)

void ExportTest::SaveOverRecordKeepsWhatItIs_data() {
    QTest::addColumn<SavedOver>("kind");
    QTest::newRow("name of 250 bytes") << SavedOver::LongName;
    QTest::newRow("new record with a name of 250 bytes") << SavedOver::NewLongName;
    QTest::newRow("record with a second name") << SavedOver::SecondName;
    QTest::newRow("another user's record") << SavedOver::OtherUsersRecord;
    QTest::newRow("own group and mode") << SavedOver::OwnGroupAndMode;
    QTest::newRow("read-only record") << SavedOver::ReadOnly;
    QTest::newRow("link to a record") << SavedOver::LinkToRecord;
    QTest::newRow("extended attribute") << SavedOver::Attribute;
    QTest::newRow("folder without write permission") << SavedOver::FolderNotWritable;
    QTest::newRow("folder on a read-only mount") << SavedOver::ReadOnlyFolder;
    QTest::newRow("no /proc") << SavedOver::NoProc;
    QTest::newRow("link to a record, no /proc") << SavedOver::LinkNoProc;
}

// A save over an existing record changes its bytes and nothing else: not its mode, owner, group,
// attributes or names, and it leaves nothing beside it. Only a record the saver may not write is
// refused. A new record with a long name is made as any other.
void ExportTest::SaveOverRecordKeepsWhatItIs() {
    QFETCH(SavedOver, kind);
    const bool superuser = geteuid() == 0;
    if (kind == SavedOver::OtherUsersRecord && !superuser) {
        QSKIP("only the superuser can give a record to another user");
    }
    if (kind == SavedOver::FolderNotWritable && superuser) {
        QSKIP("the superuser may create files in any folder");
    }
    GameWindow window;
    TBavoltaMainForm& form = window.form;
    window.Start(Human, Human);
    window.Click(9, 9);
    form.ExportToFileDialog->setOption(QFileDialog::DontConfirmOverwrite);

    QTemporaryDir folder;
    const bool longName = kind == SavedOver::LongName || kind == SavedOver::NewLongName;
    const QString record =
        folder.filePath(longName ? QString(246, QLatin1Char('r')) + ".sgf" : "record.sgf");
    const QByteArray recordPath = QFile::encodeName(record);
    const QByteArray old(5000, 'x');
    {
        QFile file(record);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    QString chosen = record;  // the name given in the dialog
    const QString secondName = folder.filePath("second.sgf");
    const QByteArray folderPath = QFile::encodeName(folder.path());
    switch (kind) {
        case SavedOver::LongName:
        case SavedOver::NewLongName:
            break;
        case SavedOver::SecondName:
            QVERIFY(link(recordPath.constData(), QFile::encodeName(secondName).constData()) == 0);
            break;
        case SavedOver::OtherUsersRecord:
            QVERIFY(chown(recordPath.constData(), 65534, 65534) == 0);
            break;
        case SavedOver::OwnGroupAndMode:
            QVERIFY(chmod(recordPath.constData(), 04640) == 0);
            if (superuser) QVERIFY(chown(recordPath.constData(), 0, 65534) == 0);
            break;
        case SavedOver::ReadOnly:
            QVERIFY(chmod(recordPath.constData(), 0444) == 0);
            break;
        case SavedOver::LinkToRecord:
        case SavedOver::LinkNoProc:
            chosen = folder.filePath("link.sgf");
            QVERIFY(QFile::link(record, chosen));
            break;
        case SavedOver::Attribute:
            if (setxattr(recordPath.constData(), "user.bavolta", "kept", 4, 0) != 0) {
                QSKIP("the temporary folder's file system keeps no user attributes");
            }
            break;
        case SavedOver::FolderNotWritable:
            QVERIFY(chmod(folderPath.constData(), 0555) == 0);
            break;
        case SavedOver::ReadOnlyFolder:
        case SavedOver::NoProc:
            break;
    }
    struct stat before {};
    QVERIFY(lstat(recordPath.constData(), &before) == 0);
    // A new record is expected as the first write made it: with the mode a new file gets.
    if (kind == SavedOver::NewLongName) QVERIFY(QFile::remove(record));
    const QStringList namesBefore = NamesIn(folder.path());

    SaveAnswer answer;
    answer.fileName = chosen;
    {
        FaultsIn faults(folder.path().toStdString(),
                        {.readOnlyFolder = kind == SavedOver::ReadOnlyFolder,
                         .noProc = kind == SavedOver::NoProc || kind == SavedOver::LinkNoProc});
        form.exporttofileS1->trigger();
    }
    if (kind == SavedOver::FolderNotWritable) chmod(folderPath.constData(), 0700);

    QCOMPARE(answer.seen, 1);
    QCOMPARE(answer.unexpected, QStringList());
    const bool refused = kind == SavedOver::ReadOnly && !superuser;
    QCOMPARE(window.answers.messages,
             refused ? QStringList{QStringLiteral("保存に失敗しました")} : QStringList());
    QCOMPARE(ReadFile(record), refused ? old : Bytes(MakeSgfText(form.Game, form.Game.GetRule())));
    struct stat after {};
    QVERIFY(lstat(recordPath.constData(), &after) == 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_nlink, before.st_nlink);
    QStringList namesAfter = NamesIn(folder.path());
    if (kind == SavedOver::NewLongName) namesAfter.removeOne(QFileInfo(record).fileName());
    QCOMPARE(namesAfter, namesBefore);
    if (kind == SavedOver::SecondName || kind == SavedOver::ReadOnlyFolder) {
        QCOMPARE(after.st_ino, before.st_ino);  // written in place
    }
    if (kind == SavedOver::SecondName) QCOMPARE(ReadFile(secondName), ReadFile(record));
    if (kind == SavedOver::LinkToRecord || kind == SavedOver::LinkNoProc)
        QVERIFY(QFileInfo(chosen).isSymLink());
    if (kind == SavedOver::Attribute) {
        char value[8] = {};
        QCOMPARE(getxattr(recordPath.constData(), "user.bavolta", value, sizeof value), 4);
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
}

QTEST_MAIN(ExportTest)

#include "export_test.moc"
