/*
 * Compresses the picture into a memory buffer through libjpeg and only then hands the finished
 * bytes to WriteFileReplacing.
 */
#include "picture/JpegPicture.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include "editing/FileReplacement.h"

bool WriteJpegPicture(const std::string& path, const unsigned char* rgb, int width, int height, int quality,
                      std::string& error) {
  if (!rgb || width <= 0 || height <= 0) {
    error = "Cannot write the file " + path + ": the picture is empty";
    return false;
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the memory itself and leaves freeing it to
  // the caller.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Reads in_color_space, so it must follow that assignment; it also resets the quality, so
  // jpeg_set_quality must come after it.
  jpeg_set_defaults(&info);
  if (quality >= 0) jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const bool written = WriteFileReplacing(
      path, [&](std::ostream& os) { os.write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(size)); },
      error);
  // jpeg_destroy_compress does not release this buffer, which the write above still needed.
  std::free(buffer);
  return written;
}
