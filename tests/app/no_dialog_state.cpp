// Built into every window test but the one of the application's own set-up: Qt's dialogs store
// their state nowhere, as in the program, so a test reads nothing the tester's other Qt programs
// left and writes nothing into the home folder.
#include <QCoreApplication>

#include "app/application.h"

Q_COREAPP_STARTUP_FUNCTION(StoreNoDialogState)
