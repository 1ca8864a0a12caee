#include "engine/services/Preferences.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/base/Log.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DataDirectoryLock.h"
#include "engine/services/FileAccess.h"
#include "engine/services/RecordJson.h"
#include "engine/services/SaveNotice.h"

namespace hb {

namespace {

using Value = std::variant<int32_t, float, std::string>;

// The file holds {"key": {"int": 3}, "other": {"float": 0.5}, "name": {"string": "x"}}:
// the kind is explicit because a float such as 1 is written without a fraction.
constexpr const char* k_Int = "int";
constexpr const char* k_Float = "float";
constexpr const char* k_String = "string";

struct Store {
    std::string path;  // the file the values came from; empty until first use
    std::map<std::string, Value> values;
    bool blocked = false;  // the file could not be read: it is left alone
};

Store& TheStore() {
    static Store store;
    return store;
}

std::map<std::string, Value> Decode(const RecordJson& doc) {
    RequireObject(doc, "the preference file");
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || entry.size() != 1) throw RecordFormatError("entry '" + key + "' is malformed");
        // Through a named iterator: a binding to a temporary item view would outlive it.
        const auto first = entry.begin();
        const std::string& kind = first.key();
        const RecordJson& v = first.value();
        if (kind == k_Int) {
            int32_t n = 0;
            ReadField(entry, k_Int, n);
            values[key] = n;
        } else if (kind == k_Float) {
            // JSON has no form for infinities and NaN; the writer leaves null for them.
            float f = std::numeric_limits<float>::quiet_NaN();
            if (!v.is_null()) ReadField(entry, k_Float, f);
            values[key] = f;
        } else if (kind == k_String) {
            std::string s;
            ReadField(entry, k_String, s);
            values[key] = s;
        } else {
            throw RecordFormatError("entry '" + key + "' has an unknown kind");
        }
    }
    return values;
}

RecordJson Encode(const std::map<std::string, Value>& values) {
    RecordJson doc = RecordJson::object();
    for (const auto& [key, value] : values) {
        RecordJson entry = RecordJson::object();
        if (auto* i = std::get_if<int32_t>(&value)) entry[k_Int] = *i;
        else if (auto* f = std::get_if<float>(&value)) entry[k_Float] = *f;
        else entry[k_String] = std::get<std::string>(value);
        doc[key] = std::move(entry);
    }
    return doc;
}

void LoadFrom(Store& store, const std::string& path) {
    store.path = path;
    store.values.clear();
    store.blocked = false;
    // A program killed while writing the file leaves its temporary copy; cleaned as the
    // save's are, and only by the game that holds the directory.
    DataDirectoryLock::RemoveLeftoversOf(path);
    if (!files::Present(path)) return;
    try {
        store.values = Decode(ParseRecordJson(files::ReadAll(path, Preferences::k_MaxFileBytes)));
    } catch (const IoError& e) {
        // The file may be intact; writing the empty store would replace it.
        Log::Error("[PREFS] {}; starting empty, and changes of this run are not written", e.what());
        store.values.clear();
        store.blocked = true;
    } catch (const std::exception& e) {
        try {
            const std::string aside = files::MoveAside(path, Preferences::k_DamagedSuffix);
            Log::Warning("[PREFS] Preference file '{}' could not be read ({}); kept as '{}', starting empty", path,
                         e.what(), aside);
        } catch (const std::exception& moveError) {
            Log::Warning("[PREFS] Preference file '{}' could not be read ({}) nor moved aside ({}); starting empty",
                         path, e.what(), moveError.what());
            store.blocked = true;
        }
        store.values.clear();
    }
}

// The store follows the data directory, so a test (or the --data-dir flag) that points
// it elsewhere reads that directory's file.
Store& Current() {
    Store& store = TheStore();
    std::string path = DataDirectory::FilePath(Preferences::k_FileName);
    if (store.path != path) LoadFrom(store, path);
    return store;
}

void Persist(const Store& store) {
    if (store.blocked) {
        SaveNotice::Report(SaveProblem::KeptUnreadable);
        return;
    }
    try {
        files::WriteAtomically(store.path, WriteCompactJson(Encode(store.values)));
    } catch (const std::exception& e) {
        // The value is kept for this run; the next change tries the file again.
        Log::Error("[PREFS] Cannot write preference file '{}': {}", store.path, e.what());
        SaveNotice::ReportFailure(e);
    }
}

void Set(const std::string& key, Value value) {
    Store& store = Current();
    auto it = store.values.find(key);
    if (it != store.values.end() && it->second == value) return;
    store.values[key] = std::move(value);
    Persist(store);
}

template <typename T>
T Get(const std::string& key, T defaultValue) {
    Store& store = Current();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

void Preferences::SetInt(const std::string& key, int32_t value) { Set(key, value); }
int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) { return Get(key, defaultValue); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
float Preferences::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool Preferences::HasKey(const std::string& key) { return Current().values.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
    Store& store = Current();
    if (store.values.erase(key) != 0) Persist(store);
}

void Preferences::DeleteAll() {
    Store& store = Current();
    if (store.values.empty()) return;
    store.values.clear();
    Persist(store);
}

}  // namespace hb
