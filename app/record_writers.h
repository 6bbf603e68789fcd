#pragma once

#include <string>

#include "kit/bavolta_ai.h"
#include "kit/game.h"

// The two text forms in which the program writes a game out. Both makers share one signature,
// so the export handlers can pass either one to the same clipboard and file routines. The
// results are bytes: plain ASCII for SGF, Shift-JIS for the diagram, with "\r\n" line ends and
// no terminating zero; they are decoded to Unicode only for the clipboard.

// "B" for Game::Black, "W" for Game::White, empty for any other value.
std::string ColorToSgfLetter(Bavolta::Game::EBlackOrWhite colour);

// The SGF record of every move in the history: the root node "(;SZ[19]", then eight move nodes
// a line, each line opened by "\r\n", and ")\r\n". `rule` is not read.
std::string MakeSgfText(const Bavolta::Game& game, const BAVOLTA_RULE_DESC& rule);

// The live board as 19 lines of 19 two-byte Shift-JIS characters, each line ending in "\r\n"
// (760 bytes): stones, the last move's stone starred, and box-drawing lines for empty points,
// light crosses only on the inner board of `rule` (its outer invalid lines).
std::string MakeTextBoard(const Bavolta::Game& game, const BAVOLTA_RULE_DESC& rule);
