// Tells how much of a picture a change altered: the share of pixels of AFTER that differ
// clearly (by more than 24 in some channel) from BEFORE, both PNGs of the same size.
// Exits 0 when the share is at least MIN_SHARE (0 to 1), else 1; 2 on bad input.
//
//   compare-screenshots BEFORE AFTER MIN_SHARE
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

bool Load(const char* path, Image& image) {
    int channels = 0;
    image.pixels.reset(stbi_load(path, &image.width, &image.height, &channels, 3));
    if (!image.pixels) std::fprintf(stderr, "compare-screenshots: cannot read %s: %s\n", path, stbi_failure_reason());
    return image.pixels != nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: compare-screenshots BEFORE AFTER MIN_SHARE\n");
        return 2;
    }
    Image before, after;
    if (!Load(argv[1], before) || !Load(argv[2], after)) return 2;
    if (before.width != after.width || before.height != after.height) {
        std::fprintf(stderr, "compare-screenshots: the pictures differ in size\n");
        return 2;
    }
    const double wanted = std::atof(argv[3]);
    const long total = static_cast<long>(before.width) * before.height;
    long changed = 0;
    for (long i = 0; i < total; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(before.pixels.get()[i * 3 + c] - after.pixels.get()[i * 3 + c]);
            if (d > 24) {
                ++changed;
                break;
            }
        }
    }
    const double share = static_cast<double>(changed) / static_cast<double>(total);
    std::printf("compare-screenshots: %.1f%% of the pixels changed\n", share * 100.0);
    return share >= wanted ? 0 : 1;
}
