#pragma once
// Every saved record implements this. The two hooks exist for records that want to tidy
// up around saving and loading; no saver calls them.
//
// A record type T is turned into JSON and back through two functions found next to it
// by argument-dependent lookup:
//   void WriteRecord(RecordJson& out, const T& record);
//   void ReadRecord(const RecordJson& in, T& record);   // throws on a malformed record
namespace hb {

class IDataStore {
public:
    virtual ~IDataStore() = default;
    virtual void PreSave() = 0;
    virtual void PostLoad() = 0;
};

}  // namespace hb
