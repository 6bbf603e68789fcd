// Players and engine hosting: the list of players offered for a new game, the plug-in libraries
// behind it, starting and ending the engine of a colour, and each colour's log pipe.
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <cstring>
#include <string>
#include <vector>

#include "app/LogWindow.h"
#include "app/gameconditionDlg2.h"
#include "app/mainform.h"
#include "app/message_box.h"
#include "engine/builtin_engine.h"
#include "kit/engine_binding.h"
#include "platform/shared_library.h"

namespace {

// "人間" in the program's 8-bit encoding (Shift-JIS), the name of the human player.
constexpr char HumanName[] = "\x90\x6c\x8a\xd4";

// Full paths of the regular files matching "ai*.so" in `directory`, in glob's (sorted) order.
// Directories and special files are left out; hidden files never match the pattern.
std::vector<std::string> FindPluginFiles(std::string directory) {
    std::vector<std::string> files;
    if (directory.empty()) return files;
    if (directory.back() != '/') directory += '/';
    // The directory is a path, not a pattern: glob characters in it must match themselves.
    std::string pattern;
    for (char c : directory) {
        if (c == '*' || c == '?' || c == '[' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += "ai*.so";

    glob_t matches{};
    if (glob(pattern.c_str(), 0, nullptr, &matches) == 0) {
        for (std::size_t i = 0; i < matches.gl_pathc; ++i) {
            struct stat info {};
            if (stat(matches.gl_pathv[i], &info) == 0 && S_ISREG(info.st_mode)) {
                files.emplace_back(matches.gl_pathv[i]);
            }
        }
    }
    globfree(&matches);
    return files;
}

}  // namespace

void TBavoltaMainForm::EnumeratePlayers() {
    PlayerList.clear();

    // The human, an all-zero record with a name only, then the built-in engine.
    BAVOLTA_AI_DESC desc;
    std::memset(&desc, 0, sizeof desc);
    std::memcpy(desc.name, HumanName, sizeof HumanName);
    PlayerList.push_back(desc);

    Bavolta::GetBuiltinEngine(&desc);
    PlayerList.push_back(desc);

    const std::vector<std::string> files = FindPluginFiles(
        PluginDirectory.empty()
            ? QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()
            : PluginDirectory);

    // Each library is loaded by its full path, so no search path can slip in another one. A file
    // that does not load or bind is left out without a word.
    for (const std::string& file : files) {
        Bavolta::Platform::LibraryHandle module = Bavolta::Platform::LoadLibrary(file);
        if (module == nullptr) continue;
        if (BindEngine(&desc, module)) {
            PlayerList.push_back(desc);
            PluginModules.push_back(module);
        } else {
            Bavolta::Platform::CloseLibrary(module);
        }
    }

    AIParams1->menuAction()->setVisible(PlayerList.size() > 2);

    GameConditionDialog2->SetPlayers(PlayerList);
}

void TBavoltaMainForm::SetupPlayer(PlayerDesc& slot, BAVOLTA_RULE_DESC* rule, int index) {
    if (slot.type != ptComputer) return;

    slot.desc = PlayerList.at(static_cast<std::size_t>(index));
    slot.engine = slot.desc.Initialize(rule, slot.colour, slot.logPipe);

    const QString engineName = PlayerName(slot.desc);

    // A person plays the colour of an engine that refused to start. The colour is the person's
    // before the message shows, as a move request may be handled while it does.
    if (slot.engine == nullptr) {
        slot.type = ptHuman;
        ShowMessage(engineName + QStringLiteral("は問題があるようなので、") + slot.colourName +
                    QStringLiteral("番は人間とします"));
    }

    // The log window names the engine even when a person took over.
    if (slot.logWindow != nullptr) {
        slot.logWindow->setWindowTitle(slot.colourName + QStringLiteral(" : ") + engineName);
    }
}

void TBavoltaMainForm::FinalizePlayer(EngineSlot& slot) {
    if (slot.engine == nullptr) return;
    slot.desc.Finalize(slot.engine, slot.logPipe);
    slot.engine = nullptr;
}

void TBavoltaMainForm::CreateLogPipe(PlayerDesc& slot) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
        slot.logWindow = new TBavoltaLogWindow(this, ends[0]);
        slot.logPipe = ends[1];
        return;
    }
    // Without a pipe this colour's log is discarded, and the colour has no log window.
    slot.logPipe = open("/dev/null", O_WRONLY | O_CLOEXEC);
}

PlayerType TBavoltaMainForm::TypeOf(Bavolta::Game::EBlackOrWhite colour) const {
    const auto slot = Players.find(colour);
    return slot == Players.end() ? ptNone : slot->second.type;
}

void TBavoltaMainForm::UnloadPlugins() {
    for (void* module : PluginModules) {
        if (module != nullptr) Bavolta::Platform::CloseLibrary(module);
    }
    PluginModules.clear();
}
