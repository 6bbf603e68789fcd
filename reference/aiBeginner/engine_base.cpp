#include "reference/aiBeginner/engine_base.h"

namespace Bavolta::BeginnerReference {

int EngineBase::Debug(signed char*, int, BAVOLTA_LOG_HANDLE) { return 0; }

int EngineBase::TakeTurn(BAVOLTA_MOVE* out, const BAVOLTA_MOVE* lastMove, BAVOLTA_LOG_HANDLE log) {
    // The verdicts are not examined: the host has judged its move already, and a refused point
    // still gets its snapshot so that Undo stays in step with the host's record.
    if (lastMove != nullptr) {
        board.Play(lastMove->x, lastMove->y);
        history.push_back(board);
    }
    const int answer = Think(out, log);
    if (answer != 0) {
        board.Play(out->x, out->y);
        history.push_back(board);
    }
    return answer;
}

int EngineBase::Undo(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE) {
    if (history.empty()) {
        return 1;
    }
    history.pop_back();
    if (history.empty()) {
        // Back to the start, but the last point stays: the host reads only `out` here.
        const int lastX = board.lastX;
        const int lastY = board.lastY;
        board = EngineBoard{};
        board.lastX = lastX;
        board.lastY = lastY;
        out->x = 0;
        out->y = 0;
    } else {
        board = history.back();
        out->x = board.lastX;
        out->y = board.lastY;
    }
    return 1;
}

}  // namespace Bavolta::BeginnerReference
