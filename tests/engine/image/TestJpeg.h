/*
 * Compresses one repeated RGB row into a JPEG in memory at quality 100 and returns a copy of its
 * bytes.
 */
#pragma once
// JPEG files for the picture tests, made with libjpeg itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace imagetest {

// An RGB JPEG of one colour.
inline std::vector<uint8_t> makeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager goes in before jpeg_create_compress, which already reports failures
    // through it; the standard one ends the process on an error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Picks the defaults from in_color_space, so that must be set first; quality comes after, or
    // the defaults would reset it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    // libjpeg allocated this buffer with malloc, and destroying the compressor does not free it.
    std::free(out);
    return bytes;
}

}  // namespace imagetest
