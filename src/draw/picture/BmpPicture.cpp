/*
 * Builds the whole bitmap in memory, headers first and pixel rows after, then passes it to
 * WriteFileReplacing as one block. The size checks run before anything is allocated.
 */
#include "picture/BmpPicture.h"

#include <ostream>
#include <vector>

#include "editing/FileReplacement.h"

namespace {

// Shifts out the low byte first, whatever the machine's own byte order: 54 in four bytes becomes
// 36 00 00 00 in hex.
void PutLE(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteBmpPicture(const std::string& path, const std::uint32_t* pixels, int width, int height,
                     std::string& error) {
  if (!pixels || width <= 0 || height <= 0) {
    error = "Cannot write the file " + path + ": the picture is empty";
    return false;
  }
  constexpr std::uint32_t kHeaders = 14 + 40;
  const std::uint64_t imageBytes = static_cast<std::uint64_t>(width) * height * 4;
  // The file size field has 32 bits and counts the headers too, so the pixels may take at most
  // 0xFFFFFFFF less 54 bytes.
  if (imageBytes > 0xFFFFFFFFu - kHeaders) {
    error = "Cannot write the file " + path + ": the picture is too large";
    return false;
  }
  std::vector<char> bytes;
  bytes.reserve(kHeaders + imageBytes);
  // File header.
  bytes.push_back('B');
  bytes.push_back('M');
  PutLE(bytes, kHeaders + static_cast<std::uint32_t>(imageBytes), 4);
  PutLE(bytes, 0, 4);
  PutLE(bytes, kHeaders, 4);
  // Information header: positive height (rows bottom-up), one plane, 32 bits,
  // no compression, 2835 pixels per metre (72 dpi) both ways.
  PutLE(bytes, 40, 4);
  PutLE(bytes, static_cast<std::uint32_t>(width), 4);
  PutLE(bytes, static_cast<std::uint32_t>(height), 4);
  PutLE(bytes, 1, 2);
  PutLE(bytes, 32, 2);
  PutLE(bytes, 0, 4);
  PutLE(bytes, static_cast<std::uint32_t>(imageBytes), 4);
  PutLE(bytes, 2835, 4);
  PutLE(bytes, 2835, 4);
  PutLE(bytes, 0, 4);
  PutLE(bytes, 0, 4);
  // Starts at the last row in memory because the file runs bottom-up. Four bytes a pixel keep each
  // row a multiple of four, so no padding is needed.
  for (int y = height - 1; y >= 0; --y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) PutLE(bytes, row[x], 4);
  }
  return WriteFileReplacing(
      path, [&](std::ostream& os) { os.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }, error);
}
