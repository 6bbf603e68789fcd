// Runs the real program on a virtual X server of its own (Xvfb) and plays the part of a window
// manager: it reads the titles that a window manager shows (_NET_WM_NAME) of the main window, of
// the new-game dialog and of a log window during a game and of the message box that ends it,
// gives the keyboard focus, types and clicks through the X test extension and pastes from a
// clipboard of its own. It plays a move and waits for the engine's answer, writes the game record
// to a file through the save dialog, resigns, quits from the menu and expects the program to end
// with status 0. The program runs with a home folder and a temporary folder of its own, empty at
// the start, and must leave them empty: it stores no settings, and neither may Qt's dialogs on its
// behalf. It runs without a sound server and must print nothing about sound.
//
// Every step that sends input first waits for the state the input is meant for (the window shown
// and holding the keyboard focus, the menu open), never for a fixed time, and then for the state
// the input brings about, within a bound: a loaded machine may leave the program seconds behind
// the test. The Return that answers the new-game dialog or a message box is sent again while its
// window stays open, since a second one does no harm; every other input is sent once, since a
// second one would close the menu that the first one opens, reach whatever that menu opens, or
// have the save dialog ask whether to replace the file it has just written.
//
// Given an ending, the test only waits for the main window and then ends the program by that
// signal, SIGTERM as at logout or SIGKILL as a task manager may send, and expects the home and
// temporary folders to be left empty all the same.
//
// Usage: window_smoke <Xvfb program> <path of the program> [term|kill]
//
// Exit status: 0 passed, 1 failed, 77 skipped because Xvfb cannot start.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

namespace {

constexpr int SkipStatus = 77;
constexpr int PollMs = 50;
// The longest wait for one state: the program needs a few seconds; allow a slow sanitizer build
// on a loaded machine.
constexpr int WaitPolls = 60000 / PollMs;
// How long Return may take to close a dialog or message box before it is sent again.
constexpr int ResendPolls = 5000 / PollMs;
constexpr int XServerWaitMs = 20000;

// What the window manager must show: each caption exactly, with nothing appended.
const char* const IdleTitle = "バヴォルタ";
const char* const NewGameTitle = "新規対局";
const char* const GameTitle = "黒番:人間 vs 白番:コンピュータ Lv.0";
const char* const WhiteLogTitle = "白 : コンピュータ Lv.0";
const char* const SgfSaveTitle = "SGF 形式での出力";

// The white player's list in the new-game dialog: its left edge and top, and the line height.
constexpr int WhiteListX = 168, ListTop = 56, LineHeight = 12;
// The main window's client area lies under the menu bar, which the test measures as what the
// window has above that area's height.
constexpr int ClientHeight = 518;
// A point near the board's centre, in the client area: the board's grid of 22-pixel squares starts
// 7 pixels from the left and 50 from the top.
constexpr int BoardPointX = 7 + 9 * 22 + 11, BoardPointY = 50 + 9 * 22 + 11;
// The moves list in the client area: its left edge, top and width, and its line height; the test
// reads its first ProbeLines lines, far more than a game here reaches.
constexpr int MovesListX = 438, MovesListY = 306, MovesListWidth = 192, MoveLineHeight = 12;
constexpr int ProbeLines = 12;

namespace fs = std::filesystem;

// The test's clipboard: an unmapped window that owns the CLIPBOARD selection, and its text.
Display* clipboardDisplay = nullptr;
Window clipboardOwner = 0;
std::string clipboardText;

pid_t xServer = 0;
pid_t program = 0;                   // -1 once it has ended
int programStatus = 0;               // its wait status once it has ended
std::FILE* programErrors = nullptr;  // the program's standard error
fs::path testFolder;                 // the program's home folder and the record written, if made

void StopChild(pid_t& child, int signal = SIGKILL) {
    if (child <= 0) return;
    kill(child, signal);
    waitpid(child, nullptr, 0);
    child = 0;
}

std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    return text;
}

// Reports a failure after what the program printed.
int Fail(const std::string& why) {
    StopChild(program);
    if (programErrors != nullptr) std::fputs(ReadAll(programErrors).c_str(), stderr);
    std::fprintf(stderr, "window_smoke: %s\n", why.c_str());
    StopChild(xServer, SIGTERM);  // lets it remove its lock file
    std::error_code ignored;
    if (!testFolder.empty()) fs::remove_all(testFolder, ignored);
    return 1;
}

// Starts Xvfb on a free display and answers its name (":N"), or an empty text when it cannot
// start.
std::string StartXServer(const char* xvfb) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    xServer = fork();
    if (xServer == 0) {
        close(ends[0]);
        const std::string fd = std::to_string(ends[1]);
        execlp(xvfb, xvfb, "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    std::string number;
    pollfd readable{ends[0], POLLIN, 0};
    // Xvfb writes the display number and a newline once it accepts connections.
    while (number.find('\n') == std::string::npos && poll(&readable, 1, XServerWaitMs) > 0) {
        char chunk[16];
        const ssize_t got = read(ends[0], chunk, sizeof chunk);
        if (got <= 0) break;
        number.append(chunk, static_cast<size_t>(got));
    }
    close(ends[0]);
    number.erase(std::remove_if(number.begin(), number.end(),
                                [](unsigned char c) { return !std::isdigit(c); }),
                 number.end());
    if (number.empty()) {
        StopChild(xServer);
        return {};
    }
    return ":" + number;
}

// Windows come and go while the test looks at them: a request about one that has just gone fails,
// and the request's own result says so. Xlib's default handler would end the test.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::string WindowName(Display* display, Window window) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// The first viewable top-level window that `wanted` accepts, or 0. Without a window manager the
// program's windows are children of the root window.
Window FindTopLevel(Display* display,
                    const std::function<bool(Window, const XWindowAttributes&)>& wanted) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && wanted(children[i], attributes)) {
            found = children[i];
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

// A viewable window whose title starts with `caption`: a title with something appended is found
// too, so that the check below can name what was shown.
Window FindByCaption(Display* display, const std::string& caption) {
    return FindTopLevel(display, [&](Window window, const XWindowAttributes&) {
        return WindowName(display, window).rfind(caption, 0) == 0;
    });
}

// Puts `text` on the clipboard, as a program that copies it there does; false when the test cannot
// own the clipboard.
bool OfferClipboard(Display* display, const std::string& text) {
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    clipboardDisplay = display;
    if (clipboardOwner == 0) {
        clipboardOwner =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    }
    clipboardText = text;
    XSetSelectionOwner(display, clipboard, clipboardOwner, CurrentTime);
    return XGetSelectionOwner(display, clipboard) == clipboardOwner;
}

// Answers what the program asks of the clipboard while it pastes: the kinds of data offered, or
// the text as UTF-8 or Latin-1 (the text is ASCII).
void ServeClipboard(Display* display) {
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        if (request.target == targets) {
            const Atom offered[] = {targets, utf8, XA_STRING};
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(offered), 3);
        } else if (request.target == utf8 || request.target == XA_STRING) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(clipboardText.data()),
                            static_cast<int>(clipboardText.size()));
        } else {
            reply.property = None;
        }
        XSendEvent(display, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }
}

// Waits one poll, answering the clipboard's requests meanwhile.
void Pause() {
    if (clipboardDisplay != nullptr) ServeClipboard(clipboardDisplay);
    usleep(PollMs * 1000);
}

// Whether the program has ended; its wait status is then in programStatus.
bool ProgramEnded() {
    if (program > 0 && waitpid(program, &programStatus, WNOHANG) == program) program = -1;
    return program < 0;
}

// Polls `done` up to `polls` times until it holds; false when the time is up, or when the program
// has ended and `done` does not hold then. It is asked once more after the end is seen, so a wait
// for the end that the program ends in between still holds.
bool WaitUntil(const std::function<bool()>& done, int polls = WaitPolls) {
    for (int i = 0; i < polls; ++i) {
        if (done()) return true;
        if (ProgramEnded()) return done();
        Pause();
    }
    return false;
}

bool TitleIs(Display* display, Window window, const std::string& expected, std::string& problem) {
    const std::string shown = WindowName(display, window);
    if (shown == expected) return true;
    problem = "the title shown is \"" + shown + "\", not \"" + expected + "\"";
    return false;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool Focused(Display* display, Window window) {
    Window focus;
    int revert;
    XGetInputFocus(display, &focus, &revert);
    return focus == window;
}

// Gives `window` the keyboard focus, as a window manager does on a click, and answers whether
// the server holds it there. Qt sees the focus change before any key sent after it.
bool HasFocus(Display* display, Window window) {
    if (!Viewable(display, window)) return false;
    if (Focused(display, window)) return true;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    return Focused(display, window);
}

// Sends input with `send` once `ready` holds, and again whenever `done` has not come within
// `resendPolls` and `ready` holds once more; false when `done` has not come within WaitPolls.
// `ready` may act to reach its state (give the focus).
bool SendUntil(const std::function<bool()>& ready, const std::function<void()>& send,
               const std::function<bool()>& done, int resendPolls = WaitPolls) {
    int sinceSent = resendPolls;  // nothing sent yet
    for (int i = 0; i < WaitPolls; ++i) {
        if (done()) return true;
        if (ProgramEnded()) return done();
        if (sinceSent >= resendPolls && ready()) {
            send();
            sinceSent = 0;
        } else {
            ++sinceSent;
        }
        Pause();
    }
    return done();
}

void Key(Display* display, KeySym key, bool press) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), press ? True : False, CurrentTime);
    XSync(display, False);
}

// A key, with a modifier held when one is given.
void Type(Display* display, KeySym key, KeySym modifier = NoSymbol) {
    if (modifier != NoSymbol) Key(display, modifier, true);
    Key(display, key, true);
    Key(display, key, false);
    if (modifier != NoSymbol) Key(display, modifier, false);
}

// The height of the main window's menu bar, or -1 when the window has gone.
int MenuBarHeight(Display* display, Window main) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, main, &attributes)) return -1;
    return attributes.height - ClientHeight;
}

// Whether the moves list shows its line `index` (0 the first): some pixel of that line differs
// from the list's background, read on the last line probed. The list must not be covered by
// another window.
bool MovesListShows(Display* display, Window main, int index) {
    const int menuBar = MenuBarHeight(display, main);
    if (menuBar < 0) return false;
    // Clear of the list's frame, and of a scroll bar on its right.
    const int left = MovesListX + 4, top = menuBar + MovesListY + 2, width = MovesListWidth - 24;
    XImage* image =
        XGetImage(display, main, left, top, width, ProbeLines * MoveLineHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long background =
        XGetPixel(image, width / 2, (ProbeLines - 1) * MoveLineHeight + MoveLineHeight / 2);
    bool shown = false;
    for (int y = index * MoveLineHeight + 2; y < (index + 1) * MoveLineHeight - 2; ++y) {
        for (int x = 0; x < width; ++x) shown = shown || XGetPixel(image, x, y) != background;
    }
    XDestroyImage(image);
    return shown;
}

void Click(Display* display, Window window, int x, int y) {
    Window child;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XSync(display, False);
}

// How many menus of the main window are open. Qt's menus are override-redirect windows that name
// the window they belong to (WM_TRANSIENT_FOR): a menu of the menu bar names the main window, a
// submenu the menu it opened from. Qt titles a window that has no title of its own with the
// program's name, so a menu's title is that of the message boxes.
int OpenMenus(Display* display, Window main) {
    std::map<Window, Window> owners;  // each override-redirect window shown, and its owner
    FindTopLevel(display, [&](Window window, const XWindowAttributes& a) {
        Window owner = 0;
        if (a.override_redirect == True && XGetTransientForHint(display, window, &owner)) {
            owners[window] = owner;
        }
        return false;
    });
    int count = 0;
    for (const auto& [menu, owner] : owners) {
        Window above = owner;
        for (size_t up = 0; up < owners.size() && owners.count(above) != 0; ++up) {
            above = owners[above];
        }
        if (above == main) ++count;
    }
    return count;
}

// Opens a menu of the main window's menu bar with Alt and its letter, while no menu is open and
// the main window has the focus, then types `items`: each letter opens a submenu (one more menu
// open) or, the last one, chooses an item (every menu closed). Each key is sent once.
bool ChooseMenuItem(Display* display, Window main, KeySym menu,
                    std::initializer_list<KeySym> items) {
    if (!SendUntil([&] { return OpenMenus(display, main) == 0 && HasFocus(display, main); },
                   [&] { Type(display, menu, XK_Alt_L); },
                   [&] { return OpenMenus(display, main) == 1; })) {
        return false;
    }
    int open = 1;
    for (auto item = items.begin(); item != items.end(); ++item) {
        const int after = item + 1 == items.end() ? 0 : open + 1;
        if (!SendUntil([&] { return OpenMenus(display, main) == open; },
                       [&] { Type(display, *item); },
                       [&] { return OpenMenus(display, main) == after; })) {
            return false;
        }
        open = after;
    }
    return true;
}

// Presses Return in a dialog or message box until it closes: each time it is shown and has the
// focus. The program may take the first Return only after the second has been sent: the second
// then reaches the closed dialog, whose OK button only closes it again, or the main window, which
// ignores it.
bool ReturnUntilClosed(Display* display, Window window) {
    return SendUntil([&] { return HasFocus(display, window); }, [&] { Type(display, XK_Return); },
                     [&] { return !Viewable(display, window); }, ResendPolls);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Everything under `folder`, one path a line; empty when it holds nothing at all.
std::string Contents(const fs::path& folder) {
    std::string listed;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        listed += "\n  " + entry->path().string();
    }
    return listed;
}

// A line about sound on the terminal: Qt Multimedia's back ends name audio or sound.
bool MentionsSound(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find("audio") != std::string::npos || text.find("sound") != std::string::npos;
}

// The folders the program runs with, under the test's folder: a home and a temporary folder of
// its own, both empty at the start, and the runtime folder that a desktop session provides.
fs::path HomeFolder() { return testFolder / "home"; }
fs::path TemporaryFolder() { return testFolder / "tmp"; }
fs::path RuntimeFolder() { return testFolder / "runtime"; }

// Starts the program with its own home and temporary folder and no sound server; false when the
// folders cannot be made or the program cannot start.
bool StartProgram(const char* path) {
    std::error_code error;
    for (const fs::path& folder : {HomeFolder(), TemporaryFolder(), RuntimeFolder()}) {
        if (!fs::create_directory(folder, error)) return false;
    }
    fs::permissions(RuntimeFolder(), fs::perms::owner_all, error);
    program = fork();
    if (program == 0) {
        dup2(fileno(programErrors), STDERR_FILENO);
        // A home of its own, where the standard folders for settings, caches and data lie.
        setenv("HOME", HomeFolder().c_str(), 1);
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
            unsetenv(name);
        }
        setenv("TMPDIR", TemporaryFolder().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", RuntimeFolder().c_str(), 1);
        // No sound server, whatever the machine runs.
        setenv("PULSE_SERVER", "unix:/nonexistent/bavolta-test", 1);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    return program > 0;
}

// The main window, idle, once the splash has closed by itself; 0 when it does not come.
Window WaitForMainWindow(Display* display) {
    Window main = 0;
    WaitUntil([&] {
        main = FindTopLevel(display, [&](Window window, const XWindowAttributes& a) {
            return a.width == 640 && WindowName(display, window).rfind(IdleTitle, 0) == 0;
        });
        return main != 0;
    });
    return main;
}

// Fails when the program printed about sound or left anything in its home or temporary folder;
// what it printed goes to the test's own standard error.
int CheckNothingLeft() {
    const std::string printed = ReadAll(programErrors);
    std::fputs(printed.c_str(), stderr);
    if (MentionsSound(printed)) return Fail("the program printed a line about sound");
    for (const auto& [folder, name] :
         {std::pair{HomeFolder(), "home"}, std::pair{TemporaryFolder(), "temporary"}}) {
        const std::string left = Contents(folder);
        if (!left.empty()) {
            return Fail(std::string("the program left files in its ") + name + " folder:" + left);
        }
    }
    return 0;
}

// The program ended from outside, as a desktop's task manager or a logout ends it, once its
// main window is up.
int RunAndEndBy(Display* display, const char* path, int signal) {
    if (!StartProgram(path)) {
        return Fail("cannot make the program's folders under " + testFolder.string() +
                    " or start it");
    }
    if (WaitForMainWindow(display) == 0) return Fail("the main window did not appear");
    kill(program, signal);
    if (!WaitUntil([] { return ProgramEnded(); })) {
        return Fail(std::string("the program did not end on ") + strsignal(signal));
    }
    if (!WIFSIGNALED(programStatus) || WTERMSIG(programStatus) != signal) {
        return Fail(std::string("the program did not end by ") + strsignal(signal));
    }
    if (const int failed = CheckNothingLeft()) return failed;
    std::printf("window_smoke: the program ended by %s and left its folders empty\n",
                strsignal(signal));
    return 0;
}

int Run(Display* display, const char* path) {
    const fs::path record = testFolder / "records" / "game.sgf";
    std::error_code error;
    if (!fs::create_directory(record.parent_path(), error)) {
        return Fail("cannot make the folders under " + testFolder.string());
    }
    if (!StartProgram(path)) {
        return Fail("cannot make the program's folders under " + testFolder.string() +
                    " or start it");
    }
    std::string problem;

    // Step 1. The main window, idle, once the splash has closed by itself.
    const Window main = WaitForMainWindow(display);
    if (main == 0) return Fail("the main window did not appear");
    if (!TitleIs(display, main, IdleTitle, problem)) return Fail("main window: " + problem);

    // Step 2. File > New game: the dialog, then white played by the built-in engine.
    if (!ChooseMenuItem(display, main, XK_f, {XK_n})) return Fail("File > New game failed");
    Window dialog = 0;
    WaitUntil([&] { return (dialog = FindByCaption(display, NewGameTitle)) != 0; });
    if (dialog == 0) return Fail("the new-game dialog did not appear");
    if (!TitleIs(display, dialog, NewGameTitle, problem)) {
        return Fail("new-game dialog: " + problem);
    }
    if (!WaitUntil([&] { return HasFocus(display, dialog); })) {
        return Fail("the new-game dialog did not take the focus");
    }
    Click(display, dialog, WhiteListX + 40, ListTop + LineHeight + LineHeight / 2 + 1);
    if (!ReturnUntilClosed(display, dialog)) {
        return Fail("the new-game dialog did not close on Return");
    }

    // Step 3. The game's caption names both players.
    if (!WaitUntil([&] { return WindowName(display, main) == GameTitle; })) {
        TitleIs(display, main, GameTitle, problem);
        return Fail("main window during a game: " + problem);
    }

    // Step 4. Black's move, a click on the board, with the main window shown and no menu open;
    // then white's answer, the moves list's second line. Only then may black resign. The click is
    // sent once: a second one would be a move on a stone, or black's next move.
    if (!WaitUntil([&] { return OpenMenus(display, main) == 0 && HasFocus(display, main); })) {
        return Fail("the main window did not take the focus");
    }
    if (MovesListShows(display, main, 0)) return Fail("the moves list shows a move before any");
    Click(display, main, BoardPointX, MenuBarHeight(display, main) + BoardPointY);
    if (!WaitUntil([&] { return MovesListShows(display, main, 1); })) {
        return Fail("the moves list did not show black's move and white's answer");
    }

    // Step 5. AI Params > Show Log Window: white's log window names its engine. The program
    // activates black's log window, then white's: once white's has the focus, no activation is
    // left to take the focus from the main window later.
    if (!ChooseMenuItem(display, main, XK_a, {XK_l})) {
        return Fail("AI Params > Show Log Window failed");
    }
    Window log = 0;
    WaitUntil([&] { return (log = FindByCaption(display, WhiteLogTitle)) != 0; });
    if (log == 0) return Fail("white's log window did not appear");
    if (!TitleIs(display, log, WhiteLogTitle, problem)) return Fail("log window: " + problem);
    if (!WaitUntil([&] { return Focused(display, log); })) {
        return Fail("white's log window did not take the focus");
    }

    // Step 6. Export > SGF > To a file: the save dialog, the file's path pasted into its name
    // box, which starts empty, and Return; then the record in that file holds both moves. The
    // path is pasted, not typed: typed key by key, it opens and closes the box's list of
    // completions, which takes the keyboard while it is open, and Qt drops a key that reaches
    // that list just as it closes.
    if (!ChooseMenuItem(display, main, XK_e, {XK_s, XK_s})) return Fail("Export > SGF failed");
    Window save = 0;
    WaitUntil([&] { return (save = FindByCaption(display, SgfSaveTitle)) != 0; });
    if (save == 0) return Fail("the save dialog did not appear");
    if (!TitleIs(display, save, SgfSaveTitle, problem)) return Fail("save dialog: " + problem);
    if (!WaitUntil([&] { return HasFocus(display, save); })) {
        return Fail("the save dialog did not take the focus");
    }
    if (!OfferClipboard(display, record.string())) return Fail("the test cannot own the clipboard");
    Type(display, XK_v, XK_Control_L);
    Type(display, XK_Return);
    if (!WaitUntil([&] { return !Viewable(display, save); })) {
        return Fail("the save dialog did not close on Return");
    }
    // The program writes the file once the dialog has closed.
    std::string written;
    WaitUntil([&] {
        written = ReadFile(record);
        return written.ends_with(")\r\n");
    });
    if (written.rfind("(;SZ[19]", 0) != 0 || written.find(";B[jj];W[") == std::string::npos) {
        return Fail("the record written to " + record.string() + " is not the game's: \"" +
                    written + "\"");
    }

    // Step 7. Game > Resign: the message box, then the idle caption once it is closed. Ending
    // the game lets the engine go before the program does. A menu bears the program's name too
    // (see OpenMenus) and may still be closing: the box is the window besides the main window
    // that bears it and is not a menu.
    if (!ChooseMenuItem(display, main, XK_g, {XK_r})) return Fail("Game > Resign failed");
    Window box = 0;
    WaitUntil([&] {
        box = FindTopLevel(display, [&](Window window, const XWindowAttributes& a) {
            return window != main && a.override_redirect == False &&
                   WindowName(display, window).rfind(IdleTitle, 0) == 0;
        });
        return box != 0;
    });
    if (box == 0) return Fail("the resignation's message box did not appear");
    if (!TitleIs(display, box, IdleTitle, problem)) return Fail("message box: " + problem);
    if (!ReturnUntilClosed(display, box)) {
        return Fail("the resignation's message box did not close on Return");
    }
    if (!WaitUntil([&] { return WindowName(display, main) == IdleTitle; })) {
        TitleIs(display, main, IdleTitle, problem);
        return Fail("main window after the game: " + problem);
    }

    // Step 8. File > Exit closes the main window, which ends the program, the log windows with
    // it.
    if (!ChooseMenuItem(display, main, XK_f, {XK_x})) return Fail("File > Exit failed");
    if (!WaitUntil([] { return ProgramEnded(); })) {
        return Fail("the program did not end after File > Exit");
    }
    if (!WIFEXITED(programStatus) || WEXITSTATUS(programStatus) != 0) {
        return Fail("the program did not end with status 0");
    }

    // Step 9. Nothing about sound on the terminal, nothing left in the home or temporary folder.
    if (const int failed = CheckNothingLeft()) return failed;
    std::printf(
        "window_smoke: titles as given, the record written, the program closed cleanly and left "
        "its folders empty\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string ending = argc == 4 ? argv[3] : "";
    if ((argc != 3 && argc != 4) || (argc == 4 && ending != "term" && ending != "kill")) {
        std::fprintf(stderr, "usage: window_smoke <Xvfb> <program> [term|kill]\n");
        return 2;
    }
    const std::string name = StartXServer(argv[1]);
    if (name.empty()) {
        std::printf("window_smoke: skipped: Xvfb (%s) cannot start\n", argv[1]);
        return SkipStatus;
    }
    setenv("DISPLAY", name.c_str(), 1);
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return Fail("cannot connect to Xvfb on " + name);
    XSetErrorHandler(IgnoreXError);
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return Fail("Xvfb offers no XTEST extension");
    }
    programErrors = std::tmpfile();
    if (programErrors == nullptr) return Fail("no temporary file for the program's standard error");
    std::error_code noTemp;
    std::string folder = (fs::temp_directory_path(noTemp) / "window_smoke.XXXXXX").string();
    if (noTemp || mkdtemp(folder.data()) == nullptr) return Fail("cannot make a temporary folder");
    testFolder = folder;

    const int result = ending.empty()
                           ? Run(display, argv[2])
                           : RunAndEndBy(display, argv[2], ending == "term" ? SIGTERM : SIGKILL);
    std::fclose(programErrors);
    if (result != 0) return result;  // the X server has gone with the failure
    XCloseDisplay(display);
    StopChild(xServer, SIGTERM);
    std::error_code ignored;
    fs::remove_all(testFolder, ignored);
    return 0;
}
