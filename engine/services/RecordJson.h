#pragma once
// JSON for plain saved records: keys keep the order they were written in, numbers with a
// fraction are 32-bit floats parsed straight into a float, and the writer gives compact
// text (no spaces, one line) with each float in its shortest form that reads back equal.
//
// The JSON library is only declared here; a `.cpp` that works on a RecordJson includes
// <nlohmann/json.hpp> itself. Templates (the savers) go through the text functions.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

using RecordJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, float>;

class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compact text; non-finite floats are written as null (JSON has no form for them).
[[nodiscard]] std::string WriteCompactJson(const RecordJson& value);
// Throws RecordFormatError on anything that is not one complete JSON text.
[[nodiscard]] RecordJson ParseRecordJson(std::string_view text);

// The compact text of an object filled by `write`.
[[nodiscard]] std::string WriteRecordText(const std::function<void(RecordJson&)>& write);
// Parses `text`, requires an object (`what` names it in the error) and hands it to `read`.
void ReadRecordText(std::string_view text, const char* what, const std::function<void(const RecordJson&)>& read);

// Strict readers for record fields: a missing key leaves `out` as it is (the record's
// default), a value of the wrong type or out of range throws RecordFormatError. A float
// written as null (not finite) reads back as NaN.
void ReadField(const RecordJson& object, const char* key, float& out);
void ReadField(const RecordJson& object, const char* key, int32_t& out);
void ReadField(const RecordJson& object, const char* key, std::string& out);
// The array at `key`, or nullptr when the key is missing; throws when it is not an array.
const RecordJson* FindArray(const RecordJson& object, const char* key);
// Throws RecordFormatError unless `value` is an object.
void RequireObject(const RecordJson& value, const char* what);

}  // namespace hb
