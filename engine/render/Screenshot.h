#pragma once
// Pictures of the window as PNG files.
#include <string>

namespace hb::render {

// Reads the back buffer (what the frame just drawn looks like, before it is shown) and
// writes it to `path`. False with the reason in `error` when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace hb::render
