#pragma once

#include <QImage>

#include "kit/game.h"

// The board's marks and stones as DDS sprites (app/sprite_data.h) and their blending.

// Blends a 32-bit DDS sprite onto a 24- or 32-bit bitmap with its top left at (x, y): each of
// blue, green and red becomes d + (s - d) * a / 255 (signed, truncated toward zero); a 32-bit
// pixel's fourth byte is kept. Nothing is drawn onto a bitmap of another depth or for a sprite
// whose header lacks "DDS ", the RGB flag, 32 bits per pixel or the header flags 0x1007. There is
// no clipping: the caller places the sprite wholly inside the bitmap.
void DrawDdsSprite(QImage& bitmap, int x, int y, const unsigned char* sprite);

// Black gives the black variant, any other value the white one.
const unsigned char* StoneSprite(Bavolta::Game::EBlackOrWhite colour);
const unsigned char* LastMoveSprite(Bavolta::Game::EBlackOrWhite colour);
const unsigned char* ReachStoneSprite(Bavolta::Game::EBlackOrWhite colour);
const unsigned char* AtariStoneSprite(Bavolta::Game::EBlackOrWhite colour);
const unsigned char* AtariLibertySprite();
const unsigned char* ReachPointSprite();
const unsigned char* StraightSprite();
