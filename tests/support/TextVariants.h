#pragma once

#include <string>
#include <string_view>
#include <vector>

// A model file's text as editors save it: with carriage returns alone or CR
// LF for line ends, and as UTF-16 of either byte order, with and without a
// byte-order mark.

// `text` (UTF-16 code units) as the bytes of a UTF-16 file.
inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian, bool byteOrderMark) {
  std::string bytes;
  auto put = [&](char16_t unit) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  };
  if (byteOrderMark) put(u'\uFEFF');
  for (char16_t unit : text) put(unit);
  return bytes;
}

// An ASCII text as UTF-16 code units.
inline std::u16string Widened(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// `text` with every `from` replaced by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The ASCII text `lf` (lines ended by LF) as an editor may have saved it:
// carriage returns alone, CR LF, UTF-16 LE and BE with and without a
// byte-order mark with CR LF and with LF, and UTF-16 with carriage returns
// alone.
struct TextVariant {
  std::string name;
  std::string bytes;
};
inline std::vector<TextVariant> TextVariants(const std::string& lf) {
  const std::string crlf = Replaced(lf, "\n", "\r\n");
  const std::string cr = Replaced(lf, "\n", "\r");
  std::vector<TextVariant> variants = {{"CR only", cr}, {"CR LF", crlf}};
  for (bool big : {false, true})
    for (bool mark : {true, false})
      for (bool crLineEnds : {true, false})
        variants.push_back({std::string("UTF-16 ") + (big ? "BE" : "LE") + (mark ? " with" : " without") +
                                " byte-order mark, " + (crLineEnds ? "CR LF" : "LF"),
                            Utf16Bytes(Widened(crLineEnds ? crlf : lf), big, mark)});
  variants.push_back({"UTF-16 LE with byte-order mark, CR only", Utf16Bytes(Widened(cr), false, true)});
  return variants;
}
