#pragma once

#include <QImage>

// Images of one size kept side by side in one strip picture: image k occupies the columns
// k * Width .. (k + 1) * Width - 1.
class ImageList {
  public:
    ImageList() = default;
    ImageList(const QImage& strip, int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    int Count() const { return width > 0 ? strip.width() / width : 0; }
    // Copies image `index` in its own colours onto `canvas` with its top left at (x, y); an index
    // outside the list draws nothing.
    void Draw(QImage& canvas, int x, int y, int index) const;

  private:
    QImage strip;
    int width = 0;
    int height = 0;
};
