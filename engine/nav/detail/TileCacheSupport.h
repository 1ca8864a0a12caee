#pragma once
// The three hooks DetourTileCache asks of its user. Internal to engine/nav.
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace hb::nav_detail {

// Tiles are small and rebuilt rarely, so they are stored as they are.
struct PassThroughCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// A linear allocator reset before every tile rebuild. A full linear allocator makes Detour
// drop the tile without a word, so this one never fills: what does not fit in its buffer
// is taken from the heap and given back at the next reset.
class GrowingLinearAllocator final : public dtTileCacheAlloc {
public:
    explicit GrowingLinearAllocator(size_t capacity) : m_Buffer(capacity) {}
    void reset() override;
    void* alloc(const size_t size) override;
    void free(void* /*ptr*/) override {}
    [[nodiscard]] size_t OverflowCount() const noexcept { return m_OverflowTotal; }

private:
    std::vector<unsigned char> m_Buffer;
    size_t m_Top = 0;
    std::vector<std::unique_ptr<unsigned char[]>> m_Overflow;
    size_t m_OverflowTotal = 0;
};

// Turns the area ids the rasteriser stored (area + 1; 0 is Recast's "nothing") into the
// mesh's areas, and gives every polygon the flag of its area, which is what the query
// filters test.
struct AreaFlagsProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace hb::nav_detail
