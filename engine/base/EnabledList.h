#pragma once
// The enabled members of one kind, in order of joining, for the facility that walks them
// every frame (the UI's canvases, the renderer's cameras and lights). Members join on
// enable and leave on disable, so a walk costs what is switched on, not what exists.
//
// Leaving is constant time: it leaves a hole that the next Compact() closes. Walks index
// the list and skip holes, so members that leave during a walk are not visited from then
// on and members that join during one are appended (the walk reads the size again).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hb {

template <typename T>
class EnabledList;

// A member's place in the list it joined. It leaves that same list, whichever engine is
// current at the time, and at the latest when the member is destroyed.
template <typename T>
class ListPlace {
public:
    ListPlace() = default;
    ListPlace(const ListPlace&) = delete;
    ListPlace& operator=(const ListPlace&) = delete;
    ~ListPlace() { Leave(); }

    void Join(EnabledList<T>& list, T& member) { list.Join(member, *this); }
    void Leave() noexcept;
    [[nodiscard]] bool Joined() const noexcept { return m_List != nullptr; }

private:
    friend class EnabledList<T>;
    EnabledList<T>* m_List = nullptr;
    size_t m_Index = 0;
};

template <typename T>
class EnabledList {
public:
    EnabledList() = default;
    EnabledList(const EnabledList&) = delete;
    EnabledList& operator=(const EnabledList&) = delete;
    ~EnabledList() {
        for (Entry& e : m_Entries)
            if (e.item) e.place->m_List = nullptr;
    }

    void Join(T& item, ListPlace<T>& place) {
        if (place.m_List) return;
        // A list nobody walks (a renderer's, headless) would otherwise grow with every
        // enable; closing the holes first, once they are half of it, keeps it within twice
        // its most members at once, at a constant cost per join.
        if (m_Entries.size() == m_Entries.capacity() && 2 * m_Holes >= m_Entries.size()) Compact();
        place.m_List = this;
        place.m_Index = m_Entries.size();
        m_Entries.push_back({&item, &place});
        ++m_Version;
    }

    // Closes the holes left by members that left; waits while a walk runs.
    void Compact() {
        if (m_Holes == 0 || m_Walks > 0) return;
        size_t out = 0;
        for (Entry& e : m_Entries) {
            if (!e.item) continue;
            e.place->m_Index = out;
            m_Entries[out++] = e;
        }
        m_Entries.resize(out);
        m_Holes = 0;
    }

    [[nodiscard]] size_t Count() const noexcept { return m_Entries.size() - m_Holes; }
    // Moves on whenever a member joins or leaves.
    [[nodiscard]] uint64_t Version() const noexcept { return m_Version; }

    // Calls `f` on every member in order of joining; compacts first. `f` may make members
    // join or leave.
    template <typename F>
    void ForEach(F&& f) {
        Compact();
        ++m_Walks;
        struct Done {
            size_t& walks;
            ~Done() { --walks; }
        } done{m_Walks};
        for (size_t i = 0; i < m_Entries.size(); ++i)
            if (T* item = m_Entries[i].item) f(*item);
    }

private:
    friend class ListPlace<T>;
    struct Entry {
        T* item = nullptr;
        ListPlace<T>* place = nullptr;
    };
    std::vector<Entry> m_Entries;
    size_t m_Holes = 0;
    size_t m_Walks = 0;
    uint64_t m_Version = 0;
};

template <typename T>
void ListPlace<T>::Leave() noexcept {
    if (!m_List) return;
    m_List->m_Entries[m_Index] = {};
    ++m_List->m_Holes;
    ++m_List->m_Version;
    m_List = nullptr;
}

}  // namespace hb
