#pragma once

#include <QImage>

class TBavoltaMainForm;

// The board drawing as it was before the redraw was made fast: the background copied by the
// painter into a new bitmap, every sprite pixel blended through the general formula, every debug
// number written and scaled anew. Kept only to check that the fast drawing makes the same
// pictures and to time the two side by side. Which marks go where is not copied: the picture
// calls the window's own mark members with ReferenceDrawDdsSprite as their blending.

// The picture that DrawBoard shows for the window's present state, made into a new bitmap; the
// window itself is not changed.
QImage ReferenceBoardPicture(const TBavoltaMainForm& form);

// Blends a 32-bit DDS sprite pixel by pixel, as DrawDdsSprite did.
void ReferenceDrawDdsSprite(QImage& bitmap, int x, int y, const unsigned char* sprite);
