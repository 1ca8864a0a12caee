// Checks that a screenshot shows the expected widgets: each named point (pixels from the
// picture's top-left corner) must hold roughly the expected colour. An area check asks
// instead that at least COUNT pixels of a rectangle hold it, for things that are seen
// somewhere in a region but not at one known spot (a shot in flight over the field); a
// pair written X,Y<X2,Y2 asks that the first point be darker than the second (a shadow
// beside lit ground).
//
//   check-pixels FILE X,Y,#rrggbb[,TOLERANCE] ... area:X,Y,W,H,#rrggbb[,TOLERANCE[,COUNT]] ...
//                     X,Y<X2,Y2[,MARGIN] ...
//
// TOLERANCE is the largest difference allowed in any channel (default 40); COUNT defaults
// to 1; MARGIN is the least difference of brightness, the mean of the channels (default
// 20). Every check that fails is reported with what was found.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Check {
    int x = 0;
    int y = 0;
    int width = 1;  // an area's size; a point is a 1 x 1 area that must match everywhere
    int height = 1;
    unsigned rgb[3] = {0, 0, 0};
    int tolerance = 40;
    int count = 1;
    bool area = false;
};

void SetColour(Check& c, unsigned colour) {
    c.rgb[0] = (colour >> 16) & 0xff;
    c.rgb[1] = (colour >> 8) & 0xff;
    c.rgb[2] = colour & 0xff;
}

bool Parse(const std::string& text, Check& c) {
    unsigned colour = 0;
    char hash = 0;
    if (text.rfind("area:", 0) == 0) {
        c.area = true;
        const int read = std::sscanf(text.c_str() + 5, "%d,%d,%d,%d,%c%6x,%d,%d", &c.x, &c.y, &c.width, &c.height, &hash,
                                     &colour, &c.tolerance, &c.count);
        if (read < 6 || hash != '#' || c.width <= 0 || c.height <= 0 || c.count <= 0) return false;
    } else {
        const int read = std::sscanf(text.c_str(), "%d,%d,%c%6x,%d", &c.x, &c.y, &hash, &colour, &c.tolerance);
        if (read < 4 || hash != '#') return false;
    }
    SetColour(c, colour);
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

bool Close(const unsigned char* px, const Check& c) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(px[i]) - int(c.rgb[i])) > c.tolerance) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: check-pixels FILE X,Y,#rrggbb[,TOLERANCE] ... area:X,Y,W,H,#rrggbb[,TOLERANCE[,COUNT]] ... "
                     "X,Y<X2,Y2[,MARGIN] ...\n");
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "check-pixels: cannot read %s as an image: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    auto at = [&](int x, int y) {
        return pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    };
    int code = 0;
    for (int i = 2; i < argc; ++i) {
        if (Darker d; Parse(argv[i], d)) {
            const bool inside = d.x >= 0 && d.y >= 0 && d.x2 >= 0 && d.y2 >= 0 && d.x < width && d.x2 < width &&
                                d.y < height && d.y2 < height;
            if (!inside) {
                std::fprintf(stderr, "check-pixels: %s reaches outside the %dx%d picture\n", argv[i], width, height);
                code = 1;
                continue;
            }
            const unsigned char* a = at(d.x, d.y);
            const unsigned char* b = at(d.x2, d.y2);
            const int brightA = (a[0] + a[1] + a[2]) / 3, brightB = (b[0] + b[1] + b[2]) / 3;
            if (brightB - brightA < d.margin) {
                std::fprintf(stderr, "check-pixels: %s at %d,%d is #%02x%02x%02x, not %d darker than #%02x%02x%02x at %d,%d\n",
                             argv[1], d.x, d.y, a[0], a[1], a[2], d.margin, b[0], b[1], b[2], d.x2, d.y2);
                code = 1;
            }
            continue;
        }
        Check c;
        if (!Parse(argv[i], c)) {
            std::fprintf(stderr, "check-pixels: '%s' is not X,Y,#rrggbb[,TOLERANCE], area:X,Y,W,H,#rrggbb[,TOLERANCE[,COUNT]] "
                         "nor X,Y<X2,Y2[,MARGIN]\n",
                         argv[i]);
            code = 2;
            continue;
        }
        if (c.x < 0 || c.y < 0 || c.x + c.width > width || c.y + c.height > height) {
            std::fprintf(stderr, "check-pixels: %s reaches outside the %dx%d picture\n", argv[i], width, height);
            code = 1;
            continue;
        }
        if (!c.area) {
            const unsigned char* px = at(c.x, c.y);
            if (!Close(px, c)) {
                std::fprintf(stderr, "check-pixels: %s at %d,%d is #%02x%02x%02x, expected about #%02x%02x%02x\n", argv[1],
                             c.x, c.y, px[0], px[1], px[2], c.rgb[0], c.rgb[1], c.rgb[2]);
                code = 1;
            }
            continue;
        }
        int found = 0;
        for (int y = c.y; y < c.y + c.height; ++y)
            for (int x = c.x; x < c.x + c.width; ++x) found += Close(at(x, y), c);
        if (found < c.count) {
            std::fprintf(stderr, "check-pixels: %s has %d pixels of about #%02x%02x%02x in %dx%d at %d,%d, expected %d or more\n",
                         argv[1], found, c.rgb[0], c.rgb[1], c.rgb[2], c.width, c.height, c.x, c.y, c.count);
            code = 1;
        } else {
            std::printf("check-pixels: %d pixels of about #%02x%02x%02x in %dx%d at %d,%d\n", found, c.rgb[0], c.rgb[1],
                        c.rgb[2], c.width, c.height, c.x, c.y);
        }
    }
    stbi_image_free(pixels);
    if (code == 0) std::printf("check-pixels: %s shows the %d expected checks\n", argv[1], argc - 2);
    return code;
}
