#pragma once

#include "kit/bavolta_ai.h"

// The rule record's operations. Free functions so that every deliverable, the program and each
// plug-in, validates the 24-byte record with the same code compiled into it.

// Fills all 24 bytes with the standard rule (version 100, line length 7, 2 outer invalid lines).
BAVOLTA_RULE_DESC* InitRuleDesc(BAVOLTA_RULE_DESC* desc);

// 100 (the highest version known) for null; else 1 when the record is valid under its version.
int CheckRuleDesc(const BAVOLTA_RULE_DESC* desc);

// 1 for a valid custom rule: line length 4..13, outer invalid lines 0..7.
int CheckRuleDesc99(const BAVOLTA_RULE_DESC* desc);

// 1 for a valid standard rule: line length 7, outer invalid lines 2.
int CheckRuleDesc100(const BAVOLTA_RULE_DESC* desc);

// Whether the record carries the standard rule's values (line length 7, 1, 2 outer invalid lines),
// whatever its version: what an engine that knows only the standard rule can play.
bool HasStandardRuleValues(const BAVOLTA_RULE_DESC& desc);
