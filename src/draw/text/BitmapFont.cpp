/*
 * Renders fonts to one-bit glyphs with fontconfig and FreeType and prints them through OpenGL
 * display lists. CreateBitmapFont takes a cached glyph set and compiles it into 256 lists, one for
 * each Windows-1252 code. PrintBitmapText formats UTF-8 text, converts it to those codes, shifts
 * the raster position for alignment and hands the bytes to DrawBitmapText, which uses them as list
 * numbers. Glyph sets are shared by the whole process, while lists belong to the context current
 * at creation, so drawing and destroying need that context or one sharing its lists.
 */
#include "text/BitmapFont.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// Unicode code points of Windows-1252 codes 0x80 to 0x9F; 0 where the code
// is unassigned.
const char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80 to 0x9F the code is its own code point. 0x80 gives 0x20AC, and the unassigned 0x81
// gives 0, which Glyphs treats as no glyph.
char32_t CodePointOf(unsigned code) {
  if (code >= 0x80 && code < 0xA0) return kHighControls[code - 0x80];
  return code;
}

// The file and face index fontconfig resolves the request to.
bool MatchFace(const char* faceName, int height, int weight, bool italic, std::string& file,
               int& index) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName));
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, height);
  // The threshold of 600 must agree with the cache key in Glyphs, or regular and bold requests
  // would share one entry.
  FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions must come before FcFontMatch, which expects a pattern completed by the
  // configuration and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  // Fontconfig answers with the closest font it has, so a match may be of another family than the
  // one asked for.
  if (!match) return false;
  FcChar8* path = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  // The path belongs to the match and is copied before the match is destroyed.
  if (found) file = reinterpret_cast<const char*>(path);
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  FcPatternDestroy(match);
  return found;
}

// One FreeType library for the process. A failed start is kept as null and not tried again.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

using Glyph = BitmapGlyph;

// The 256 glyphs of one face, size and style, rendered once. Every view
// makes its fonts on its own context, and each opened model makes new
// views: the display lists are per context, the rendering is not.
struct GlyphSet {
  Glyph glyphs[256];
};

// The glyph of `glyphIndex` rendered by FreeType.
Glyph RenderGlyph(FT_Face face, FT_UInt glyphIndex, int advance) {
  Glyph g;
  g.advance = advance;
  // Index 0 is the missing glyph. It is not rendered, so such a code shows nothing instead of a
  // box.
  if (glyphIndex != 0 &&
      FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
      face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    // Eight pixels to a byte, rounded up: a width of 9 takes 2 bytes.
    const int rowBytes = (g.width + 7) / 8;
    g.rows.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(g.height));
    for (int r = 0; r < g.height; ++r) {
      // Source rows lie pitch bytes apart, which may be more than rowBytes, so they are copied one
      // at a time.
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
      // FreeType's first row here is the top one, while glBitmap reads from the bottom up. With a
      // height of 3, source row 0 lands in row 2.
      std::memcpy(&g.rows[static_cast<std::size_t>((g.height - 1 - r) * rowBytes)], source,
                  static_cast<std::size_t>(rowBytes));
    }
    // glBitmap subtracts the origin from the raster position, hence the minus: a left bearing of 2
    // gives -2 and moves the glyph 2 pixels right. In y the origin is the number of rows below the
    // baseline: height 10 and top 8 give 2.
    g.originX = static_cast<float>(-face->glyph->bitmap_left);
    g.originY = static_cast<float>(g.height - face->glyph->bitmap_top);
  }
  // Display lists drop a bitmap without data, advance and all: a glyph
  // without pixels (the blank) still hands over one byte.
  if (g.rows.empty()) g.rows.push_back(0);
  return g;
}

// The glyphs of the face fontconfig resolves the request to; null when
// there is no such face. Rendered on the first request, kept after.
const GlyphSet* Glyphs(const char* faceName, int height, int weight, bool italic) {
  static std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<GlyphSet>> sets;
  static std::mutex mutex;
  // Held through the rendering too, as the FreeType library and the map are shared between
  // callers.
  const std::lock_guard<std::mutex> lock(mutex);
  // The entry is made here and stays null when a step below fails, so a later request for the same
  // font tries again.
  auto& set = sets[{faceName, height, weight >= 600, italic}];
  if (set) return set.get();
  std::string file;
  int faceIndex = 0;
  FT_Library library = Library();
  if (!library || !MatchFace(faceName, height, weight, italic, file, faceIndex)) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), faceIndex, &face) != 0) return nullptr;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(height));
  // Symbol fonts keep their characters at 0xF000 plus the code, so 0x41 is looked up as 0xF041.
  // Without that charmap the normal mapping applies.
  const bool symbol = strcasecmp(faceName, "symbol") == 0 &&
                      FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
  auto made = std::make_unique<GlyphSet>();
  for (unsigned code = 0; code < 256; ++code) {
    const char32_t point = symbol ? 0xF000 + code : CodePointOf(code);
    // Control codes below 0x20 and unassigned codes get index 0, and with it no advance.
    const FT_UInt glyphIndex = code < 0x20 || point == 0 ? 0 : FT_Get_Char_Index(face, point);
    int advance = 0;
    // The advance comes from a load of its own, without the monochrome target, whose hinting may
    // give another width. It is in 64ths of a pixel and rounded: 480 is 7.5 pixels, and (480 + 32)
    // >> 6 gives 8.
    if (glyphIndex != 0 && FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) == 0)
      advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    made->glyphs[code] = RenderGlyph(face, glyphIndex, advance);
  }
  // RenderGlyph has copied the pixels out of the face by now, so it can be closed.
  FT_Done_Face(face);
  set = std::move(made);
  return set.get();
}

// The fonts made and not yet destroyed, by serial. Fonts are made and
// destroyed on the thread that draws.
std::unordered_map<std::uint64_t, const BitmapFont*>& LiveFonts() {
  // There is no lock here, unlike in Glyphs: use from a second thread would need one.
  static std::unordered_map<std::uint64_t, const BitmapFont*> fonts;
  return fonts;
}

}  // namespace

// The caller owns the font and gives it back through DestroyBitmapFont. Null means no name, no
// usable face or no free lists.
BitmapFont* CreateBitmapFont(const char* faceName, int height, int weight, bool italic) {
  if (!faceName) return nullptr;
  if (height < 1) height = 1;
  const GlyphSet* glyphs = Glyphs(faceName, height, weight, italic);
  if (!glyphs) return nullptr;

  // The 256 names are consecutive, so the list of a code is base + code.
  const GLuint base = glGenLists(256);
  if (base == 0) return nullptr;
  auto* font = new BitmapFont();
  font->listBase = base;
  font->height = height;
  font->glyphs = glyphs->glyphs;
  static std::uint64_t serials = 0;
  // Serials start at 1 and are not reused, so an old serial can't find a newer font, even one at
  // the same address.
  font->serial = ++serials;
  LiveFonts()[font->serial] = font;

  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // Glyph rows are packed to whole bytes. With an alignment of 4, GL would skip bytes between
  // rows; the caller's setting is put back after the loop.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (unsigned code = 0; code < 256; ++code) {
    const Glyph& g = glyphs->glyphs[code];
    font->widths[code] = g.advance;
    glNewList(base + code, GL_COMPILE);
    // The list keeps its own copy of the pixels. Its last effect is to move the raster position by
    // the advance, which lets glyphs follow each other.
    glBitmap(g.width, g.height, g.originX, g.originY, static_cast<float>(g.advance), 0, g.rows.data());
    glEndList();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return font;
}

// Lets a holder keep the serial instead of a pointer: after DestroyBitmapFont the lookup gives
// null.
const BitmapFont* LiveBitmapFont(std::uint64_t serial) {
  const auto& fonts = LiveFonts();
  const auto found = fonts.find(serial);
  return found == fonts.end() ? nullptr : found->second;
}

void DestroyBitmapFont(BitmapFont* font) {
  if (!font) return;
  if (font->listBase != 0) glDeleteLists(font->listBase, 256);
  if (font->atlasTexture != 0) {
    const GLuint name = font->atlasTexture;
    glDeleteTextures(1, &name);
  }
  // Must come before the delete, both to read the serial and so that LiveBitmapFont doesn't return
  // a dead pointer.
  LiveFonts().erase(font->serial);
  delete font;
}

// Expects Windows-1252 bytes, not UTF-8. Each byte is added to the list base, so 0xE9 calls list
// listBase + 233; the attribute push keeps the caller's own list base.
void DrawBitmapText(const BitmapFont* font, const char* text) {
  if (!font || !text || !*text) return;
  glPushAttrib(GL_LIST_BIT);
  glListBase(font->listBase);
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
}

// A negative alignment ends the text at the raster position, 0 centres it and a positive one
// starts it there. A width of 25 centred moves by -12, as the halving is whole.
void PrintBitmapText(const BitmapFont* font, int alignment, const char* format, ...) {
  if (!font || !format) return;
  char buffer[1024];
  va_list arguments;
  va_start(arguments, format);
  // Text beyond 1023 bytes is cut off. A character split by the cut comes out as question marks.
  const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (length < 0) return;
  const std::string text = Utf8ToWindows1252(buffer);
  if (text.empty()) return;

  int width = 0;
  // The unsigned type matters: as a signed char, codes from 0x80 up would index before the array.
  for (unsigned char code : text) width += font->widths[code];
  float move = 0;
  if (alignment < 0) move = static_cast<float>(-width);
  else if (alignment == 0) move = static_cast<float>(-(width / 2));
  // The move is a bitmap of one clear pixel: it draws nothing, and unlike
  // an empty one it is kept when the text is recorded in a display list.
  static const GLubyte kClear[4] = {0, 0, 0, 0};
  if (move != 0) glBitmap(1, 1, 0, 0, move, 0, kClear);
  DrawBitmapText(font, text.c_str());
}

// Gives one byte for each decoded character. C3 A9 decodes as (3 << 6) | 0x29 = 0xE9 and is
// written as that byte.
std::string Utf8ToWindows1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t at = 0;
  while (at < size) {
    const unsigned char lead = bytes[at];
    char32_t point = 0;
    std::size_t length = 1;
    if (lead < 0x80) point = lead;
    else if ((lead & 0xE0) == 0xC0) length = 2, point = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, point = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, point = lead & 0x07;
    else length = 0;
    // Checks the length before any following byte is read, so a sequence cut short at the end
    // counts as invalid.
    bool valid = length != 0 && at + length <= size;
    for (std::size_t k = 1; valid && k < length; ++k) {
      if ((bytes[at + k] & 0xC0) != 0x80) valid = false;
      else point = (point << 6) | (bytes[at + k] & 0x3F);
    }
    if (!valid) {
      // Only one byte is skipped, so decoding picks up again at the next valid lead byte.
      out += '?';
      ++at;
      continue;
    }
    at += length;
    // Points 0x80 to 0x9F are left out here, because those codes stand for other characters in
    // Windows-1252.
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) {
      out += static_cast<char>(point);
      continue;
    }
    // Reverse search of the table: 0x20AC is found at k = 0 and becomes 0x80. A point that isn't
    // in it stays a question mark.
    char mapped = '?';
    for (unsigned k = 0; k < 32; ++k)
      if (kHighControls[k] != 0 && kHighControls[k] == point) mapped = static_cast<char>(0x80 + k);
    out += mapped;
  }
  return out;
}
