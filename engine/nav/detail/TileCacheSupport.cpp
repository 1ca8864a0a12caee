/*
 * Adapters that Detour's tile cache calls when it stores or rebuilds a tile: a plain copy in place
 * of compression, a scratch allocator, and a pass that sets each polygon's area and flag.
 */
#include "engine/nav/detail/TileCacheSupport.h"

#include <DetourNavMeshBuilder.h>

#include <cstring>

#include "engine/nav/detail/NavAreas.h"

namespace hb::nav_detail {

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                         const int maxSize, int* compressedSize) {
    if (bufferSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Every pointer given out since the last reset becomes invalid here. The overflow total is kept,
// so it counts over the allocator's whole life.
void GrowingLinearAllocator::reset() {
    m_Top = 0;
    m_Overflow.clear();
}

void* GrowingLinearAllocator::alloc(const size_t size) {
    // Rounds up to a multiple of 16, which keeps the offset aligned: 20 bytes take (20 + 15) & ~15
    // = 32.
    const size_t aligned = (size + 15) & ~size_t{15};
    if (m_Top + aligned <= m_Buffer.size()) {
        void* p = m_Buffer.data() + m_Top;
        m_Top += aligned;
        return p;
    }
    m_Overflow.push_back(std::make_unique<unsigned char[]>(aligned));
    ++m_OverflowTotal;
    return m_Overflow.back().get();
}

void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Cells carved by an obstacle come through as 0 and are never turned into polygons;
        // the guard keeps a stray one from wrapping round to area 255.
        const unsigned char raster = polyAreas[i] == 0 ? 1 : polyAreas[i];
        polyAreas[i] = MeshArea(raster);
        // Reads the area converted just above, so the order of these two steps matters.
        polyFlags[i] = PolyFlag(polyAreas[i]);
    }
}

}  // namespace hb::nav_detail
