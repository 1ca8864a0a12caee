#pragma once
// Strict reading of JSON text, shared by every loader (content, saved records, the
// preference store, input scripts). The library alone is not enough for outside input:
// it stops at a NUL byte as if the text ended there (whatever follows is never checked),
// reports a number beyond the range of its float type through another exception kind
// than a syntax error, and the readers built on the values it gives walk them
// recursively. So, before anything is built:
//   - a NUL byte anywhere is refused;
//   - lists and objects may nest at most `k_MaxJsonDepth` deep, checked in one flat pass
//     over the text (no recursion at any depth);
//   - every error the library can raise while parsing is reported the same way, with
//     its line and column.
// The library is included here: include this header from `.cpp` files only.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hb {

inline constexpr size_t k_MaxJsonDepth = 256;

struct JsonTextError {
    size_t line = 1;    // 1-based
    size_t column = 1;  // 1-based, in bytes
    std::string message;
    // "at line 3, column 7: number overflow parsing '7E777'"
    [[nodiscard]] std::string ToString() const;
};

namespace detail {

// Where byte `offset` of `text` lies (1-based line and column).
void LocateOffset(std::string_view text, size_t offset, JsonTextError& error);
// The NUL and nesting checks; false with `error` set at the offending byte.
bool CheckJsonShape(std::string_view text, size_t maxDepth, JsonTextError& error);
// The library's message without its "[json.exception...]" and position prefixes.
std::string PlainJsonMessage(const std::string& what);

// Builds the value through the library's own builder, keeping the position of the first
// error instead of throwing it.
template <typename J>
class StrictJsonHandler {
public:
    explicit StrictJsonHandler(J& out) : m_Builder(out, false) {}

    bool null() { return m_Builder.null(); }
    bool boolean(bool v) { return m_Builder.boolean(v); }
    bool number_integer(typename J::number_integer_t v) { return m_Builder.number_integer(v); }
    bool number_unsigned(typename J::number_unsigned_t v) { return m_Builder.number_unsigned(v); }
    bool number_float(typename J::number_float_t v, const typename J::string_t& s) { return m_Builder.number_float(v, s); }
    bool string(typename J::string_t& v) { return m_Builder.string(v); }
    bool binary(typename J::binary_t& v) { return m_Builder.binary(v); }
    bool start_object(std::size_t n) { return m_Builder.start_object(n); }
    bool key(typename J::string_t& v) { return m_Builder.key(v); }
    bool end_object() { return m_Builder.end_object(); }
    bool start_array(std::size_t n) { return m_Builder.start_array(n); }
    bool end_array() { return m_Builder.end_array(); }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& e) {
        failed = true;
        // A number out of range is read whole before it is refused: point at its start.
        constexpr int k_NumberOverflow = 406;
        errorOffset = e.id == k_NumberOverflow && lastToken.size() < position ? position - lastToken.size() + 1 : position;
        errorMessage = PlainJsonMessage(e.what());
        return false;
    }

    bool failed = false;
    size_t errorOffset = 0;
    std::string errorMessage;

private:
    nlohmann::detail::json_sax_dom_parser<J> m_Builder;
};

}  // namespace detail

// Parses one complete JSON text into `out`; false with `error` set otherwise. Never throws
// a library exception.
template <typename J>
bool ParseJsonStrictly(std::string_view text, J& out, JsonTextError& error, size_t maxDepth = k_MaxJsonDepth) {
    if (!detail::CheckJsonShape(text, maxDepth, error)) return false;
    J result;
    detail::StrictJsonHandler<J> handler(result);
    bool ok = false;
    try {
        ok = J::sax_parse(text.begin(), text.end(), &handler);
    } catch (const typename J::exception& e) {
        handler.failed = true;
        handler.errorMessage = detail::PlainJsonMessage(e.what());
        handler.errorOffset = text.size();
    }
    if (!ok || handler.failed) {
        // The library counts the byte it stopped at; the problem is the one before it.
        detail::LocateOffset(text, handler.errorOffset > 0 ? handler.errorOffset - 1 : 0, error);
        error.message = handler.failed ? handler.errorMessage : "not one complete JSON text";
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace hb
