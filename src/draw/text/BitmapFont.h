#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One glyph as a font's display list draws it with glBitmap.
struct BitmapGlyph {
  int width = 0, height = 0;
  // The glBitmap origin: the glyph's lower-left pixel lies this far left of
  // and below the raster position.
  float originX = 0, originY = 0;
  int advance = 0;
  // One byte aligned rows, bottom-up, as glBitmap takes them.
  std::vector<unsigned char> rows;
};

// A font of bitmap glyphs for OpenGL windows: 256 consecutive display lists,
// one per character code 0 to 255 of the Windows-1252 character set, each
// drawing its glyph at the current raster position and advancing it by the
// glyph's width. Each window makes its fonts on its own rendering context.
struct BitmapFont {
  std::uint32_t listBase = 0;
  std::int32_t widths[256] = {};
  std::int32_t height = 0;
  // The 256 glyphs the lists draw, shared by every font of the same face.
  const BitmapGlyph* glyphs = nullptr;
  // Unique among the fonts made in this run: recordings keep it to find the
  // font again only while it lives (LiveBitmapFont).
  std::uint64_t serial = 0;
  // The glyphs as one texture, made on first use by a label batch on the
  // font's context; 0 before. Where each glyph lies in it, in texels.
  mutable std::uint32_t atlasTexture = 0;
  mutable int atlasWidth = 0, atlasHeight = 0;
  mutable std::uint16_t atlasX[256] = {}, atlasY[256] = {};
};

// The font of `serial` while it lives; null after DestroyBitmapFont.
const BitmapFont* LiveBitmapFont(std::uint64_t serial);

// Makes a font of the system face that `faceName` resolves to (through
// fontconfig), `height` pixels high (at least 1), bold from `weight` 600 on,
// italic or not, on the rendering context that is current. Null when the
// face or the display lists cannot be had.
BitmapFont* CreateBitmapFont(const char* faceName, int height, int weight, bool italic);

// Deletes the font's display lists, its texture and the font; null does
// nothing.
void DestroyBitmapFont(BitmapFont* font);

// Draws `text`, taken as Windows-1252 bytes, at the current raster position;
// nothing with no font or no text.
void DrawBitmapText(const BitmapFont* font, const char* text);

// Formats like printf into at most 1023 bytes, turns the UTF-8 result into
// Windows-1252 ("?" for characters outside it) and draws it at the current
// raster position: right-aligned for `alignment` below 0 (the text ends at
// the position), centred for 0 (moved by -w/2 rounded toward zero),
// left-aligned above 0. Names, tags and values are passed as arguments of a
// "%s", never as the format. Nothing with no font or no format.
void PrintBitmapText(const BitmapFont* font, int alignment, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The Windows-1252 bytes of a UTF-8 text; "?" stands for each character the
// set does not have and for each malformed sequence.
std::string Utf8ToWindows1252(const std::string& text);
