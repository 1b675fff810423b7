#pragma once

#include <cstdint>
#include <string>

// Writes a picture as an uncompressed Windows bitmap of 32 bits per pixel:
// the 14-byte file header, the 40-byte information header and the rows
// bottom-up, four bytes a pixel (blue, green, red, unused). `pixels` holds
// `height` rows of `width` pixels as 0xAARRGGBB words, top row first. The
// file is replaced as a whole; false with `error` set when it cannot be
// written.
bool WriteBmpPicture(const std::string& path, const std::uint32_t* pixels, int width, int height, std::string& error);
