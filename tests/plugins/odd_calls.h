#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "kit/bavolta_ai.h"

// Calls an engine's entry points with arguments the program never passes.
namespace PluginTesting {

// `handle` is a live engine of `desc`, started for black, that has not moved yet. Each entry is
// called with one null argument (handle, move record or map) and must answer 0 without a crash;
// afterwards the engine must not have played the last move that the refused Thinks carried: its
// first Think opens the game and one Undo takes the game back to empty.
inline void ExpectNullArgumentsAnswerZero(const BAVOLTA_AI_DESC& desc, BAVOLTA_AI_HANDLE handle,
                                          BAVOLTA_LOG_HANDLE log) {
    BAVOLTA_MOVE move{-1, -1};
    const BAVOLTA_MOVE last{9, 9};
    PointMap map;
    std::memset(map, PointMapNone, sizeof map);
    struct OddCall {
        const char* name;
        bool offered;
        std::function<int()> call;
    };
    const OddCall calls[] = {
        {"Think, no handle", true, [&] { return desc.Think(nullptr, &move, &last, log); }},
        {"Think, no move record", true, [&] { return desc.Think(handle, nullptr, &last, log); }},
        {"Undo, no handle", desc.Undo != nullptr, [&] { return desc.Undo(nullptr, &move, log); }},
        {"Undo, no move record", desc.Undo != nullptr,
         [&] { return desc.Undo(handle, nullptr, log); }},
        {"Debug, no handle", desc.Debug != nullptr,
         [&] { return desc.Debug(nullptr, map, 0, log); }},
        {"Debug, no map", desc.Debug != nullptr,
         [&] { return desc.Debug(handle, nullptr, 0, log); }},
    };
    for (const OddCall& c : calls) {
        if (c.offered) {
            EXPECT_EQ(c.call(), 0) << c.name;
        }
    }
    EXPECT_EQ(move.x, -1) << "a refused call wrote a move";
    for (signed char cell : map) ASSERT_EQ(cell, PointMapNone) << "a refused call wrote the map";

    // The engine's game is still empty: it opens, and one Undo leaves nothing.
    ASSERT_EQ(desc.Think(handle, &move, nullptr, log), 1);
    if (desc.Undo != nullptr) {
        BAVOLTA_MOVE now{-1, -1};
        EXPECT_EQ(desc.Undo(handle, &now, log), 1);
        EXPECT_EQ(now.x, 0);
        EXPECT_EQ(now.y, 0);
    }
}

}  // namespace PluginTesting
