#pragma once

#include <QFont>

// The program's two Japanese faces: proportional (in place of "ＭＳ Ｐゴシック") and fixed pitch
// (in place of "ＭＳ ゴシック"), each falling back to another Japanese sans font where the IPA
// fonts are missing. `pixels` is the character height.
QFont ProportionalFont(int pixels);
QFont FixedFont(int pixels);
