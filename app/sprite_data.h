#pragma once

// The board's eleven sprites as complete DDS file images: 22 x 22 pixels, 32 bits a pixel in the
// order blue, green, red, alpha (not premultiplied), behind a 128-byte header. Made by
// tools/make_assets.
inline constexpr int SpriteFileSize = 2064;

extern const unsigned char StoneBlackDds[SpriteFileSize];
extern const unsigned char StoneWhiteDds[SpriteFileSize];
extern const unsigned char LastMoveBlackDds[SpriteFileSize];
extern const unsigned char LastMoveWhiteDds[SpriteFileSize];
extern const unsigned char ReachStoneBlackDds[SpriteFileSize];
extern const unsigned char ReachStoneWhiteDds[SpriteFileSize];
extern const unsigned char AtariStoneBlackDds[SpriteFileSize];
extern const unsigned char AtariStoneWhiteDds[SpriteFileSize];
extern const unsigned char AtariLibertyDds[SpriteFileSize];
extern const unsigned char ReachPointDds[SpriteFileSize];
extern const unsigned char StraightDds[SpriteFileSize];
