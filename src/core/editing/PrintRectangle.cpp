/*
 * Fits a picture onto a page by trying the side its shape suggests and falling back to the other
 * side when the result runs over.
 */
#include "editing/PrintRectangle.h"

namespace {

// `side` × `numerator` ÷ `denominator` in 64 bits, the division last.
int Scaled(int side, int numerator, int denominator) {
  // The product may exceed an int: 50000 × 50000 is 2500000000.
  return static_cast<int>(static_cast<long long>(side) * numerator / denominator);
}

PrintSize FitWidth(int bw, int bh, int pageWidth) { return {pageWidth, Scaled(bh, pageWidth, bw)}; }
PrintSize FitHeight(int bw, int bh, int pageHeight) { return {Scaled(bw, pageHeight, bh), pageHeight}; }

}  // namespace

PrintSize PrintRectangle(int bitmapWidth, int bitmapHeight, int pageWidth, int pageHeight) {
  // This also keeps zero out of the divisions.
  if (bitmapWidth <= 0 || bitmapHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
  if (bitmapWidth > bitmapHeight) {
    const PrintSize size = FitWidth(bitmapWidth, bitmapHeight, pageWidth);
    // A 200 × 100 picture on a 100 × 40 page first gives 100 × 50, too high, and then 80 × 40.
    return size.height <= pageHeight ? size : FitHeight(bitmapWidth, bitmapHeight, pageHeight);
  }
  const PrintSize size = FitHeight(bitmapWidth, bitmapHeight, pageHeight);
  return size.width <= pageWidth ? size : FitWidth(bitmapWidth, bitmapHeight, pageWidth);
}
