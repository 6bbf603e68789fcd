#pragma once

#include "kit/bavolta_ai.h"
#include "platform/shared_library.h"

// Fills `desc` from the exports of a loaded plug-in library. Answers 1 when the six required
// exports are there, else 0 with `desc` untouched. The name always ends up zero-terminated.
int BindEngine(BAVOLTA_AI_DESC* desc, Bavolta::Platform::LibraryHandle library);

// Formats like printf (at most 4095 bytes; longer text is cut) and writes the text, without a
// line end, to the log handle. A failed write is ignored.
void LogPrintf(BAVOLTA_LOG_HANDLE log, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
