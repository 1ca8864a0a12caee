#pragma once
#include <concepts>
#include <memory>

#include "game/data/IDataStore.h"

namespace hb {

template <typename T>
    requires std::derived_from<T, IDataStore>
class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    // Throws when the record cannot be written; the file then keeps its previous contents.
    virtual void Save(const T& data) = 0;
    // False, with `data` empty, when there is no file; throws when there is one that
    // cannot be read; otherwise `data` is the record read and the answer is true.
    virtual bool Load(std::unique_ptr<T>& data) = 0;
    virtual void Delete() = 0;
};

}  // namespace hb
