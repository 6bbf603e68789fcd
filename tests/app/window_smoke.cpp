// Starts the real program on the X server named by DISPLAY, waits until its main window is on the
// screen (the splash closes by itself), asks the window to close as a window manager would, and
// expects the program to end with status 0.
// Usage: window_smoke <path of the program>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int PollMs = 100;
constexpr int WindowWaitPolls = 600;  // the program needs a few seconds; allow a slow machine
constexpr int ExitWaitPolls = 300;
const char* const Title = "バヴォルタ";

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

// The program's main window: a viewable top-level window with the game's title, 640 wide.
Window FindMainWindow(Display* display) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
        if (attributes.map_state == IsViewable && attributes.width == 640 &&
            WindowName(display, children[i]) == Title) {
            found = children[i];
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool Exited(pid_t child, int& status) { return waitpid(child, &status, WNOHANG) == child; }

int Fail(pid_t child, const char* why) {
    std::fprintf(stderr, "window_smoke: %s\n", why);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_smoke <program>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return Fail(0, "no X server (DISPLAY)");

    const pid_t child = fork();
    if (child == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return Fail(0, "cannot start the program");

    int status = 0;
    Window window = 0;
    for (int i = 0; i < WindowWaitPolls && window == 0; ++i) {
        if (Exited(child, status)) return Fail(0, "the program ended before showing its window");
        usleep(PollMs * 1000);
        window = FindMainWindow(display);
    }
    if (window == 0) return Fail(child, "the main window did not appear");
    std::printf("window_smoke: main window 0x%lx found\n", window);

    // Close it as a window manager does: WM_DELETE_WINDOW through WM_PROTOCOLS.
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

    for (int i = 0; i < ExitWaitPolls; ++i) {
        if (Exited(child, status)) {
            XCloseDisplay(display);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                std::printf("window_smoke: the program closed cleanly\n");
                return 0;
            }
            return Fail(0, "the program did not end with status 0");
        }
        usleep(PollMs * 1000);
    }
    return Fail(child, "the program did not end after its window was closed");
}
