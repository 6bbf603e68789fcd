#pragma once

#include <QString>

// Each writer puts its files under the repository root it is given and answers false (after a
// line on standard error) when a file cannot be written.
bool WritePictures(const QString& root);
bool WriteSprites(const QString& root);
bool WriteSounds(const QString& root);
