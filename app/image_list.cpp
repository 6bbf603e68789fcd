/*
 * Copies one cell of the strip onto a canvas at the given point.
 */
#include "app/image_list.h"

#include <QPainter>

ImageList::ImageList(const QImage& strip, int width, int height)
    : strip(strip), width(width), height(height) {}

void ImageList::Draw(QImage& canvas, int x, int y, int index) const {
    // Count is strip width divided by cell width, so a partial cell at the strip's right end is
    // never drawn.
    if (index < 0 || index >= Count()) return;
    QPainter painter(&canvas);
    // Source mode replaces the canvas pixels with the cell's own pixels, alpha included, instead
    // of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), strip, QRect(index * width, 0, width, height));
}
