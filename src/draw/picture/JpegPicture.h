#pragma once

#include <string>

// Writes a picture as a JPEG file through libjpeg: `rgb` holds `height` rows
// of `width` pixels, three bytes each (red, green, blue), top row first.
// `quality` is libjpeg's 0 to 100; a negative one keeps the encoder's
// defaults (`jpeg_set_defaults` alone). The file is replaced as a whole (written
// to a temporary file, then renamed); false with `error` set when it cannot
// be written.
bool WriteJpegPicture(const std::string& path, const unsigned char* rgb, int width, int height, int quality,
                      std::string& error);
