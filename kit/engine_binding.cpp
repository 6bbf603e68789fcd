/*
 * Binds a loaded plug-in by looking up its exports by name and copying the function pointers, and
 * the values the plug-in reports, into the engine record. Binding calls three plug-in exports (the
 * name and the two version getters), plus the debug-count export when it is present. LogPrintf
 * formats text into a fixed stack buffer and then writes it to a log handle.
 */
#include "kit/engine_binding.h"

#include <cstdarg>
#include <cstdio>

#include "platform/log_handle.h"

namespace {

template <typename Proc>
Proc Lookup(Bavolta::Platform::LibraryHandle library, const char* name) {
    return reinterpret_cast<Proc>(Bavolta::Platform::FindSymbol(library, name));
}

}  // namespace

int BindEngine(BAVOLTA_AI_DESC* desc, Bavolta::Platform::LibraryHandle library) {
    if (desc == nullptr || library == nullptr) return 0;

    // Step 1. All six required exports, in this order, before anything is written.
    const auto getName = Lookup<BAVOLTA_GETNAME_PROC>(library, "BavoltaGetName");
    if (getName == nullptr) return 0;
    const auto getFirstVersion = Lookup<BAVOLTA_GETVERSION_PROC>(library, "BavoltaGetFirstVersion");
    if (getFirstVersion == nullptr) return 0;
    const auto getLastVersion = Lookup<BAVOLTA_GETVERSION_PROC>(library, "BavoltaGetLastVersion");
    if (getLastVersion == nullptr) return 0;
    const auto initialize = Lookup<BAVOLTA_INITIALIZE_PROC>(library, "BavoltaInitialize");
    if (initialize == nullptr) return 0;
    const auto finalize = Lookup<BAVOLTA_FINALIZE_PROC>(library, "BavoltaFinalize");
    if (finalize == nullptr) return 0;
    const auto think = Lookup<BAVOLTA_THINK_PROC>(library, "BavoltaThink");
    if (think == nullptr) return 0;

    // Step 2. A plug-in may fill all 32 bytes; the host must still find the name's end.
    getName(desc->name);
    desc->name[sizeof desc->name - 1] = '\0';

    // Step 3.
    desc->firstVersion = getFirstVersion();
    desc->lastVersion = getLastVersion();

    // Step 4.
    const auto debugCount = Lookup<BAVOLTA_DEBUGCOUNT_PROC>(library, "BavoltaDebugCount");
    // An engine without the optional export reports zero debug maps.
    desc->debugCount = debugCount != nullptr ? debugCount() : 0;

    // Step 5.
    desc->Initialize = initialize;
    desc->Finalize = finalize;
    desc->Think = think;
    // Undo and Debug stay null when the plug-in lacks them, so callers must test them before a
    // call.
    desc->Undo = Lookup<BAVOLTA_UNDO_PROC>(library, "BavoltaUndo");
    desc->Debug = Lookup<BAVOLTA_DEBUG_PROC>(library, "BavoltaDebug");
    return 1;
}

void LogPrintf(BAVOLTA_LOG_HANDLE log, const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A format error gives a negative length and empty text gives zero; neither writes anything.
    if (length <= 0) return;
    // Longer text has been cut to what the buffer holds.
    const std::size_t size =
        static_cast<std::size_t>(length) < sizeof buffer ? length : sizeof buffer - 1;
    // For 5000 bytes of output, vsnprintf returns 5000, so size becomes 4095: the bytes before the
    // terminating zero.
    Bavolta::Platform::WriteAll(log, buffer, size);
}
