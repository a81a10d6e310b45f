#pragma once
// Pictures to files.
#include <cstdint>
#include <string>
#include <vector>

namespace app::desktop {

// RGBA rows, top row first. False, with `why`, when the file can't be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* why);

}  // namespace app::desktop
