/*
 * Writes JSON values as compact text with a recursive walk, and reads text back through a strict
 * parse followed by typed field access. Writer and readers are a matched pair: a float may come
 * out as a bare integer or as null, and the float reader takes both. Bad text and a field of the
 * wrong type both end in RecordFormatError, so a caller can handle them in one place.
 */
#include "engine/services/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"

namespace hb {

namespace {

void Append(const RecordJson& value, std::string& out) {
    switch (value.type()) {
        case RecordJson::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                // Dumping the key as a JSON string adds its quotes and escapes any quote,
                // backslash or control character in it.
                out += RecordJson(key).dump();
                out += ':';
                Append(item, out);
            }
            out += '}';
            break;
        }
        case RecordJson::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) out += ',';
                first = false;
                Append(item, out);
            }
            out += ']';
            break;
        }
        case RecordJson::value_t::number_float: {
            float f = value.get<float>();
            if (!std::isfinite(f)) {
                out += "null";
                break;
            }
            char buffer[32];
            // A whole value has no fraction in this form: 1.0f becomes 1 and parses back as an
            // integer. The 32 characters hold the shortest form of any float.
            auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
            out.append(buffer, result.ptr);
            break;
        }
        default:
            // Strings, integers, booleans and null: the library's own forms are compact.
            out += value.dump();
            break;
    }
}

// The library's find gives end() for a value that is not an object, so such a value looks like one
// with every key missing. Callers that must tell the two apart use RequireObject first.
const RecordJson* Find(const RecordJson& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

[[noreturn]] void WrongType(const char* key, const char* wanted) {
    throw RecordFormatError(std::string("field '") + key + "' should be " + wanted);
}

}  // namespace

std::string WriteCompactJson(const RecordJson& value) {
    std::string out;
    Append(value, out);
    return out;
}

RecordJson ParseRecordJson(std::string_view text) {
    RecordJson out;
    JsonTextError error;
    if (!ParseJsonStrictly(text, out, error)) throw RecordFormatError("not valid JSON " + error.ToString());
    return out;
}

std::string WriteRecordText(const std::function<void(RecordJson&)>& write) {
    RecordJson json = RecordJson::object();
    write(json);
    return WriteCompactJson(json);
}

void ReadRecordText(std::string_view text, const char* what, const std::function<void(const RecordJson&)>& read) {
    const RecordJson json = ParseRecordJson(text);
    // The parsed tree dies when this function returns, so `read` must copy what it wants to keep.
    RequireObject(json, what);
    read(json);
}

void ReadField(const RecordJson& object, const char* key, float& out) {
    const RecordJson* v = Find(object, key);
    if (!v) return;
    // The writer leaves null for a float with no JSON form; reading it back must not
    // make the whole record unreadable.
    if (v->is_null()) {
        out = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    // Integers are accepted too, because whole floats were written without a fraction.
    if (!v->is_number()) WrongType(key, "a number");
    out = v->get<float>();
}

void ReadField(const RecordJson& object, const char* key, int32_t& out) {
    const RecordJson* v = Find(object, key);
    if (!v) return;
    if (!v->is_number_integer()) WrongType(key, "a whole number");
    // The library parses a non-negative number as unsigned and a negative one as signed, so each
    // is checked in its own type before narrowing: 2147483648 is refused here, while -2147483648
    // passes below.
    if (v->is_number_unsigned()) {
        auto n = v->get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) WrongType(key, "a 32-bit whole number");
        out = static_cast<int32_t>(n);
        return;
    }
    auto n = v->get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        WrongType(key, "a 32-bit whole number");
    out = static_cast<int32_t>(n);
}

void ReadField(const RecordJson& object, const char* key, std::string& out) {
    const RecordJson* v = Find(object, key);
    if (!v) return;
    if (!v->is_string()) WrongType(key, "a string");
    out = v->get<std::string>();
}

// The pointer leads into `object` and is good only while that object lives unchanged.
const RecordJson* FindArray(const RecordJson& object, const char* key) {
    const RecordJson* v = Find(object, key);
    if (v && !v->is_array()) WrongType(key, "a list");
    return v;
}

void RequireObject(const RecordJson& value, const char* what) {
    if (!value.is_object()) throw RecordFormatError(std::string(what) + " should be a JSON object");
}

}  // namespace hb
