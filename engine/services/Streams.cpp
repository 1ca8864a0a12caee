/*
 * Serves reads from bytes already in memory; Read clamps to what is left, so at the end it gives
 * an empty string.
 */
#include "engine/services/Streams.h"

#include <algorithm>

namespace hb {

std::string FileInputStream::ReadToEnd() { return Read(m_Bytes.size()); }

std::string FileInputStream::Read(size_t count) {
    size_t n = std::min(count, m_Bytes.size() - m_Position);
    std::string out = m_Bytes.substr(m_Position, n);
    m_Position += n;
    return out;
}

}  // namespace hb
