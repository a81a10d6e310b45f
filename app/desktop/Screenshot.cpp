/*
 * Checks a pixel buffer and writes it as a PNG with stb_image_write.
 */
#include "app/desktop/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace app::desktop {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* why) {
    // Widened before multiplying, so large sizes don't overflow int; 2 x 2 needs 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        if (why) *why = "no picture to write";
        return false;
    }
    // Cleared so an older error isn't given as the reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (why) *why = errno ? std::strerror(errno) : "the PNG could not be written";
        return false;
    }
    return true;
}

}  // namespace app::desktop
