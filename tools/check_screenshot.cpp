// Checks a screenshot: the PNG has the expected size and shows a picture rather than a
// single flat colour (a window that drew nothing, or a black frame).
//
//   check-screenshot FILE WIDTH HEIGHT [MIN_COLOURS]
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

// The size and colour checks both run, so one call can report both failures. Exits with 2 on a
// wrong argument count, 1 on an unreadable image or a failed check, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: check-screenshot FILE WIDTH HEIGHT [MIN_COLOURS]\n");
        return 2;
    }
    const char* path = argv[1];
    const int wantWidth = std::atoi(argv[2]);
    const int wantHeight = std::atoi(argv[3]);
    // The minimum must not exceed 4096, because counting stops there.
    const size_t minColours = argc == 5 ? static_cast<size_t>(std::atoi(argv[4])) : 2;

    int width = 0, height = 0, channels = 0;
    // The final 3 makes stb_image convert to RGB, so pixels are three bytes apart whatever the
    // file stores.
    unsigned char* pixels = stbi_load(path, &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "check-screenshot: cannot read %s as an image: %s\n", path, stbi_failure_reason());
        return 1;
    }
    int code = 0;
    if (width != wantWidth || height != wantHeight) {
        std::fprintf(stderr, "check-screenshot: %s is %dx%d, expected %dx%d\n", path, width, height, wantWidth,
                     wantHeight);
        code = 1;
    }
    std::set<unsigned> colours;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Stopping at 4096 distinct colours bounds the set's size and spares scanning the rest of a
    // rich picture.
    for (size_t i = 0; i < count && colours.size() < 4096; ++i) {
        const unsigned char* p = pixels + i * 3;
        // Packs the channels into one key, so 255, 128, 0 becomes 0xff8000 and equal colours
        // collapse into one entry.
        colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | unsigned(p[2]));
    }
    stbi_image_free(pixels);
    if (colours.size() < minColours) {
        std::fprintf(stderr, "check-screenshot: %s shows %zu colour(s), expected at least %zu\n", path,
                     colours.size(), minColours);
        code = 1;
    }
    // At the cap the true number is unknown, hence the "at least".
    if (code == 0) std::printf("check-screenshot: %s is %dx%d with %s%zu colours\n", path, width, height,
                               colours.size() >= 4096 ? "at least " : "", colours.size());
    return code;
}
