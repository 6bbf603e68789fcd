#pragma once

namespace Bavolta::Platform {

// Shows a message box with an OK button and no owner window, for code inside a plug-in that has
// no window of its own. Both texts are Shift-JIS bytes, zero-terminated. The box is drawn by the
// host program's exported C function `BavoltaHostMessageBox`; in a process without that function
// (tests, benches) the text and a line end go to standard error instead.
void ShowMessageBoxWithoutOwner(const char* text, const char* caption);

}  // namespace Bavolta::Platform
