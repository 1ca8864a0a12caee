/*
 * Copies the window's back buffer into memory, turns the rows the right way up and writes them as
 * an RGB PNG, reporting failure through the return value and error.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "engine/render/Gl.h"

namespace hb::render {

bool WriteScreenshot(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no area";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    // Framebuffer 0 is the window itself. It stays bound for reading afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding. At a width of 5 a row is 15 bytes, and the default
    // alignment of 4 would pad it to 16 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom to top; PNG's top to bottom.
    std::vector<unsigned char> swap(row);
    // With an odd height the middle row stays put: height 5 swaps rows 0 and 4, then 1 and 3.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* top = pixels.data() + static_cast<size_t>(y) * row;
        unsigned char* bottom = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), static_cast<int>(row))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace hb::render
