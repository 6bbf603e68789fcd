#pragma once

#include <QString>

// The program's title "バヴォルタ": the caption of the main window while no game runs, of the
// task-bar button and of every message box.
QString ApplicationTitle();

// The program's one kind of message: a modal box with the application title as caption, the
// text and one OK button. Returns when the box is closed.
void ShowMessage(const QString& text);

// The standard error box for an exception that escaped an event handler or start-up: the
// message, the application title, a stop icon and an OK button.
void ShowException(const QString& message);

// What plug-ins call (found with dlsym) to show a box without an owner window: both texts are
// zero-terminated Shift-JIS bytes; the box is modal and has one OK button.
extern "C" __attribute__((visibility("default"))) void BavoltaHostMessageBox(const char* text,
                                                                             const char* caption);
