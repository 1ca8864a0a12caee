// Checks that a screenshot shows the expected widgets: each named point (pixels from the
// picture's top-left corner) must hold roughly the expected colour.
//
//   check-pixels FILE X,Y,#rrggbb[,TOLERANCE] ...
//
// TOLERANCE is the largest difference allowed in any channel (default 40). Every point
// that fails is reported with the colour found.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Point {
    int x = 0;
    int y = 0;
    unsigned rgb[3] = {0, 0, 0};
    int tolerance = 40;
};

bool Parse(const std::string& text, Point& p) {
    unsigned colour = 0;
    char hash = 0;
    const int read = std::sscanf(text.c_str(), "%d,%d,%c%6x,%d", &p.x, &p.y, &hash, &colour, &p.tolerance);
    if (read < 4 || hash != '#') return false;
    p.rgb[0] = (colour >> 16) & 0xff;
    p.rgb[1] = (colour >> 8) & 0xff;
    p.rgb[2] = colour & 0xff;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: check-pixels FILE X,Y,#rrggbb[,TOLERANCE] ...\n");
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "check-pixels: cannot read %s as an image: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int code = 0;
    for (int i = 2; i < argc; ++i) {
        Point p;
        if (!Parse(argv[i], p)) {
            std::fprintf(stderr, "check-pixels: '%s' is not X,Y,#rrggbb[,TOLERANCE]\n", argv[i]);
            code = 2;
            continue;
        }
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) {
            std::fprintf(stderr, "check-pixels: %d,%d is outside the %dx%d picture\n", p.x, p.y, width, height);
            code = 1;
            continue;
        }
        const unsigned char* px = pixels + (static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x)) * 3;
        bool close = true;
        for (int c = 0; c < 3; ++c) close = close && std::abs(int(px[c]) - int(p.rgb[c])) <= p.tolerance;
        if (!close) {
            std::fprintf(stderr, "check-pixels: %s at %d,%d is #%02x%02x%02x, expected about #%02x%02x%02x\n", argv[1], p.x,
                         p.y, px[0], px[1], px[2], p.rgb[0], p.rgb[1], p.rgb[2]);
            code = 1;
        }
    }
    stbi_image_free(pixels);
    if (code == 0) std::printf("check-pixels: %s shows the %d expected points\n", argv[1], argc - 2);
    return code;
}
