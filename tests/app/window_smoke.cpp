// Runs the real program on a virtual X server of its own (Xvfb) and plays the part of a window
// manager: it reads the titles that a window manager shows (_NET_WM_NAME) of the main window, of
// the new-game dialog and of a log window during a game and of the message box that ends it,
// gives the keyboard focus, types and clicks through the X test extension, and finally closes the
// main window and expects the program to end with status 0. The program runs without a sound
// server and must print nothing about sound.
//
// Every step that sends input first waits for the state the input is meant for (the window shown
// and holding the keyboard focus, the menu open), never for a fixed time, and sends it again
// while that state lasts and the input has not taken effect, within a bound: a loaded machine
// may leave the program seconds behind the test.
//
// Usage: window_smoke <Xvfb program> <path of the program>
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
#include <functional>
#include <initializer_list>
#include <string>

namespace {

constexpr int SkipStatus = 77;
constexpr int PollMs = 50;
// The longest wait for one state: the program needs a few seconds; allow a slow sanitizer build
// on a loaded machine.
constexpr int WaitPolls = 60000 / PollMs;
// How long input may take to show its effect before it is sent again.
constexpr int ResendPolls = 3000 / PollMs;
constexpr int XServerWaitMs = 20000;

// What the window manager must show: each caption exactly, with nothing appended.
const char* const IdleTitle = "バヴォルタ";
const char* const NewGameTitle = "新規対局";
const char* const GameTitle = "黒番:人間 vs 白番:コンピュータ Lv.0";
const char* const WhiteLogTitle = "白 : コンピュータ Lv.0";

// The white player's list in the new-game dialog: its left edge and top, and the line height.
constexpr int WhiteListX = 168, ListTop = 56, LineHeight = 12;

pid_t xServer = 0;
pid_t program = 0;                   // -1 once it has ended
int programStatus = 0;               // its wait status once it has ended
std::FILE* programErrors = nullptr;  // the program's standard error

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

// Whether the program has ended; its wait status is then in programStatus.
bool ProgramEnded() {
    if (program > 0 && waitpid(program, &programStatus, WNOHANG) == program) program = -1;
    return program < 0;
}

// Polls `done` up to `polls` times until it holds; false when the time is up or the program has
// ended.
bool WaitUntil(const std::function<bool()>& done, int polls = WaitPolls) {
    for (int i = 0; i < polls; ++i) {
        if (done()) return true;
        if (ProgramEnded()) return false;
        usleep(PollMs * 1000);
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

// Gives `window` the keyboard focus, as a window manager does on a click, and answers whether
// the server holds it there. Qt sees the focus change before any key sent after it.
bool HasFocus(Display* display, Window window) {
    if (!Viewable(display, window)) return false;
    Window focus;
    int revert;
    XGetInputFocus(display, &focus, &revert);
    if (focus == window) return true;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    XGetInputFocus(display, &focus, &revert);
    return focus == window;
}

// Sends input with `send` once `ready` holds, and again whenever `done` has not come within
// ResendPolls and `ready` holds once more, so that input that went astray is made good; false
// when `done` has not come within WaitPolls. `ready` may act to reach its state (give the focus).
bool SendUntil(const std::function<bool()>& ready, const std::function<void()>& send,
               const std::function<bool()>& done) {
    int sinceSent = ResendPolls;  // nothing sent yet
    for (int i = 0; i < WaitPolls; ++i) {
        if (done()) return true;
        if (ProgramEnded()) return false;
        if (sinceSent >= ResendPolls && ready()) {
            send();
            sinceSent = 0;
        } else {
            ++sinceSent;
        }
        usleep(PollMs * 1000);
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
// the window they belong to (WM_TRANSIENT_FOR). Qt titles a window that has no title of its own
// with the program's name, so a menu's title is that of the message boxes.
int OpenMenus(Display* display, Window main) {
    int count = 0;
    FindTopLevel(display, [&](Window window, const XWindowAttributes& a) {
        Window owner = 0;
        if (a.override_redirect == True && XGetTransientForHint(display, window, &owner) &&
            owner == main) {
            ++count;
        }
        return false;
    });
    return count;
}

// Opens a menu of the main window's menu bar with Alt and its letter, while no menu is open and
// the main window has the focus, then types `items`: each letter opens a submenu (one more menu
// open) or, the last one, chooses an item (every menu closed).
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

// Sends `send` to a dialog or message box until it closes: each time it is shown and has the
// focus.
bool AnswerUntilClosed(Display* display, Window window, const std::function<void()>& send) {
    return SendUntil([&] { return HasFocus(display, window); }, send,
                     [&] { return !Viewable(display, window); });
}

void CloseAsWindowManager(Display* display, Window window) {
    XEvent message;
    std::memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

// A line about sound on the terminal: Qt Multimedia's back ends name audio or sound.
bool MentionsSound(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find("audio") != std::string::npos || text.find("sound") != std::string::npos;
}

int Run(Display* display, const char* path) {
    program = fork();
    if (program == 0) {
        dup2(fileno(programErrors), STDERR_FILENO);
        // No sound server, whatever the machine runs.
        setenv("PULSE_SERVER", "unix:/nonexistent/bavolta-test", 1);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (program < 0) return Fail("cannot start the program");
    std::string problem;

    // Step 1. The main window, idle, once the splash has closed by itself.
    Window main = 0;
    WaitUntil([&] {
        main = FindTopLevel(display, [&](Window window, const XWindowAttributes& a) {
            return a.width == 640 && WindowName(display, window).rfind(IdleTitle, 0) == 0;
        });
        return main != 0;
    });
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
    if (!AnswerUntilClosed(display, dialog, [&] {
            Click(display, dialog, WhiteListX + 40, ListTop + LineHeight + LineHeight / 2 + 1);
            Type(display, XK_Return);
        })) {
        return Fail("the new-game dialog did not close on Return");
    }

    // Step 3. The game's caption names both players.
    if (!WaitUntil([&] { return WindowName(display, main) == GameTitle; })) {
        TitleIs(display, main, GameTitle, problem);
        return Fail("main window during a game: " + problem);
    }

    // Step 4. AI Params > Show Log Window: white's log window names its engine.
    if (!ChooseMenuItem(display, main, XK_a, {XK_l})) {
        return Fail("AI Params > Show Log Window failed");
    }
    Window log = 0;
    WaitUntil([&] { return (log = FindByCaption(display, WhiteLogTitle)) != 0; });
    if (log == 0) return Fail("white's log window did not appear");
    if (!TitleIs(display, log, WhiteLogTitle, problem)) return Fail("log window: " + problem);

    // Step 5. Game > Resign: the message box, then the idle caption once it is closed. Ending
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
    if (!AnswerUntilClosed(display, box, [&] { Type(display, XK_Return); })) {
        return Fail("the resignation's message box did not close on Return");
    }
    if (!WaitUntil([&] { return WindowName(display, main) == IdleTitle; })) {
        TitleIs(display, main, IdleTitle, problem);
        return Fail("main window after the game: " + problem);
    }

    // Step 6. Closing the main window ends the program, the log windows with it.
    CloseAsWindowManager(display, main);
    if (!WaitUntil([] { return ProgramEnded(); })) {
        return Fail("the program did not end after its window was closed");
    }
    if (!WIFEXITED(programStatus) || WEXITSTATUS(programStatus) != 0) {
        return Fail("the program did not end with status 0");
    }

    // Step 7. Nothing about sound on the terminal.
    const std::string printed = ReadAll(programErrors);
    std::fputs(printed.c_str(), stderr);
    if (MentionsSound(printed)) return Fail("the program printed a line about sound");
    std::printf("window_smoke: titles as given, the program closed cleanly\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_smoke <Xvfb> <program>\n");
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

    const int result = Run(display, argv[2]);
    std::fclose(programErrors);
    XCloseDisplay(display);
    StopChild(xServer, SIGTERM);
    return result;
}
