#pragma once
// FNV-1a, the one hash the engine and the game keep in files and fields: it is stable
// across runs, builds and platforms, which std::hash promises nowhere.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hb {

template <typename Word, Word Basis, Word Prime>
class BasicFnv1a {
public:
    constexpr void Byte(uint8_t byte) noexcept {
        m_Hash ^= byte;
        m_Hash *= Prime;
    }
    constexpr void Bytes(const void* data, size_t size) noexcept {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) Byte(p[i]);
    }
    constexpr void Text(std::string_view text) noexcept {
        for (char c : text) Byte(static_cast<uint8_t>(c));
    }
    [[nodiscard]] constexpr Word Result() const noexcept { return m_Hash; }

private:
    Word m_Hash = Basis;
};

using Fnv1a32 = BasicFnv1a<uint32_t, 2166136261u, 16777619u>;
using Fnv1a64 = BasicFnv1a<uint64_t, 0xcbf29ce484222325ull, 0x100000001b3ull>;

}  // namespace hb
