/*
 * Encodes a finished canvas into an image file, with libpng or libjpeg chosen by the ending of the
 * path. PNG hands the whole pixel buffer to libpng in one call, while JPEG goes row by row through
 * a helper that libjpeg's error jump can leave early. Each writer returns false and fills error on
 * failure, and leaves error untouched on success.
 */
#include "ImageWriter.h"

#include <png.h>

#include <cstdio>
#include <csetjmp>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace assetgen {
namespace {

// Only text is lowered, so tail must be given in lower case: "A.JPG" ends with ".jpg". The length
// check also keeps the unsigned index from wrapping when text is the shorter one.
bool endsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = text[text.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

// manager must stay the first member: libjpeg hands back a pointer to it, and onJpegError casts
// that pointer to the whole struct.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The jump lands in compressJpeg, whose frame
// must still be active.
void onJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

// The libjpeg calls alone, for the error jump: everything that must survive
// a longjmp lives in the caller's frame, and this frame builds no C++ object
// whose state the jump could leave stale.
bool compressJpeg(jpeg_compress_struct* info, JpegError* jerr, std::FILE* file, const Canvas& canvas,
                  uint8_t* row) {
  // Set before the first libjpeg call, because creating the compressor can already fail. The
  // caller passes info zeroed, so destroying it works even when nothing was allocated yet.
  if (setjmp(jerr->jump) != 0) {
    jpeg_destroy_compress(info);
    return false;
  }
  jpeg_create_compress(info);
  jpeg_stdio_dest(info, file);
  info->image_width = static_cast<JDIMENSION>(canvas.width());
  info->image_height = static_cast<JDIMENSION>(canvas.height());
  info->input_components = 3;
  info->in_color_space = JCS_RGB;
  // Reads in_color_space, so the input fields above must be set first; the quality call then
  // replaces the default tables.
  jpeg_set_defaults(info);
  jpeg_set_quality(info, 92, TRUE);
  jpeg_start_compress(info, TRUE);
  const uint8_t* px = canvas.pixels().data();
  while (info->next_scanline < info->image_height) {
    const std::size_t base = static_cast<std::size_t>(info->next_scanline) * canvas.width() * 4;
    for (int x = 0; x < canvas.width(); ++x) {
      const uint8_t* p = &px[base + static_cast<std::size_t>(x) * 4];
      // Scaling by alpha equals blending over black: a channel of 200 with alpha 128 becomes 200 *
      // 128 / 255 = 100.
      for (int i = 0; i < 3; ++i) row[static_cast<std::size_t>(x) * 3 + i] = static_cast<uint8_t>(p[i] * p[3] / 255);
    }
    JSAMPROW rows[1] = {row};
    // Advances next_scanline, which is what ends the loop.
    jpeg_write_scanlines(info, rows, 1);
  }
  jpeg_finish_compress(info);
  jpeg_destroy_compress(info);
  return true;
}

}  // namespace

bool ImageWriter::writePng(const Canvas& canvas, const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.width());
  image.height = static_cast<png_uint_32>(canvas.height());
  image.format = PNG_FORMAT_RGBA;
  // The zeros mean no reduction to 8 bits, which this format does not need, and rows packed
  // without padding.
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, canvas.pixels().data(), 0, nullptr);
  if (ok == 0) {
    error = "cannot write PNG " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool ImageWriter::writeJpeg(const Canvas& canvas, const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot open " + path + " for writing";
    return false;
  }
  jpeg_compress_struct info{};
  JpegError jerr{};
  info.err = jpeg_std_error(&jerr.manager);
  // Must follow jpeg_std_error, which fills the whole table with defaults, among them a handler
  // that ends the process.
  jerr.manager.error_exit = onJpegError;
  std::vector<uint8_t> row(static_cast<std::size_t>(canvas.width()) * 3);
  const bool encoded = compressJpeg(&info, &jerr, file, canvas, row.data());
  // Closed before either result is looked at, so the file is released on both paths. Closing
  // flushes the last buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(file) == 0;
  if (!encoded) {
    error = "cannot encode JPEG " + path;
    return false;
  }
  if (!closed) error = "cannot finish writing " + path;
  return closed;
}

bool ImageWriter::write(const Canvas& canvas, const std::string& path, std::string& error) {
  if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return writeJpeg(canvas, path, error);
  return writePng(canvas, path, error);
}

}  // namespace assetgen
