#pragma once
// Shared data loaded from content files (catalogues, runtime sets, tower data). One
// instance per file, shared by every scene that names it, alive for the whole program.
#include "engine/base/Object.h"

namespace hb {

class DataAsset : public Object {
public:
    using Object::Object;
    // Runs after the asset's fields have been read (or read again).
    virtual void OnAfterLoad() {}
    // Runs before the asset's fields are written out; authoring tools only.
    virtual void OnBeforeSave() {}
};

}  // namespace hb
