#pragma once

// Width and height, in device units, of a printed picture.
struct PrintSize {
  int width = 0;
  int height = 0;
  bool operator==(const PrintSize&) const = default;
};

// The size a picture of `bitmapWidth` × `bitmapHeight` pixels is stretched
// to at the top-left corner of a page of `pageWidth` × `pageHeight` device
// units: a picture wider than high spans the page width, any other the page
// height, the other side in proportion. When that other side would run off
// the page, the picture spans that side instead, so that it always fits.
// Integer arithmetic with the division last (truncating); an empty picture
// or page gives an empty size.
PrintSize PrintRectangle(int bitmapWidth, int bitmapHeight, int pageWidth, int pageHeight);
