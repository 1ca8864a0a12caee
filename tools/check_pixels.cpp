// Checks that a screenshot shows the expected widgets: each named point (pixels from the
// picture's top-left corner) must hold roughly the expected colour, and each pair written
// X,Y<X2,Y2 must have its first point darker than the second (a shadow beside lit ground).
//
//   check-pixels FILE X,Y,#rrggbb[,TOLERANCE] ... X,Y<X2,Y2[,MARGIN] ...
//
// TOLERANCE is the largest difference allowed in any channel (default 40); MARGIN the
// least difference of brightness, the mean of the channels (default 20). Every point or
// pair that fails is reported with the colours found.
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

// A pair "X,Y<X2,Y2[,MARGIN]": the first point at least MARGIN darker than the second.
struct Darker {
    int x = 0, y = 0, x2 = 0, y2 = 0;
    int margin = 20;
};

bool Parse(const std::string& text, Darker& d) {
    return text.find('<') != std::string::npos &&
           std::sscanf(text.c_str(), "%d,%d<%d,%d,%d", &d.x, &d.y, &d.x2, &d.y2, &d.margin) >= 4;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: check-pixels FILE X,Y,#rrggbb[,TOLERANCE] ... X,Y<X2,Y2[,MARGIN] ...\n");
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
        auto inside = [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < width && y < height) return true;
            std::fprintf(stderr, "check-pixels: %d,%d is outside the %dx%d picture\n", x, y, width, height);
            return false;
        };
        auto at = [&](int x, int y) {
            return pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        };
        if (Darker d; Parse(argv[i], d)) {
            if (!inside(d.x, d.y) || !inside(d.x2, d.y2)) {
                code = 1;
                continue;
            }
            const unsigned char* a = at(d.x, d.y);
            const unsigned char* b = at(d.x2, d.y2);
            const int brightA = (a[0] + a[1] + a[2]) / 3, brightB = (b[0] + b[1] + b[2]) / 3;
            if (brightB - brightA < d.margin) {
                std::fprintf(stderr,
                             "check-pixels: %s at %d,%d is #%02x%02x%02x, not %d darker than #%02x%02x%02x at %d,%d\n",
                             argv[1], d.x, d.y, a[0], a[1], a[2], d.margin, b[0], b[1], b[2], d.x2, d.y2);
                code = 1;
            }
            continue;
        }
        Point p;
        if (!Parse(argv[i], p)) {
            std::fprintf(stderr, "check-pixels: '%s' is not X,Y,#rrggbb[,TOLERANCE] nor X,Y<X2,Y2[,MARGIN]\n", argv[i]);
            code = 2;
            continue;
        }
        if (!inside(p.x, p.y)) {
            code = 1;
            continue;
        }
        const unsigned char* px = at(p.x, p.y);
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
