#pragma once
// One game at a time in a data directory. Two games in one directory remove each other's
// unfinished saves (cleaning up after a killed writer cannot tell a dead writer from a
// live one) and overwrite each other's records; so the app takes this lock before anything
// reads or writes there and keeps it for the whole run, and a second game refuses to start.
//
// The lock is flock(2) on the directory itself: no lock file is left behind, and the
// kernel drops the lock with the process however it ends. A lock held by another object
// of this process counts as taken too (flock locks belong to the open directory handle).
#include <functional>
#include <string>
#include <string_view>

namespace hb {

class DataDirectoryLock {
public:
    enum class Status {
        Held,    // this object holds the lock
        Taken,   // another game (or another lock object) holds it
        Failed,  // the directory could not be made or locked (see Problem)
    };

    // Creates `directory` when missing, then takes the lock without waiting.
    explicit DataDirectoryLock(std::string directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    [[nodiscard]] Status GetStatus() const noexcept { return m_Status; }
    [[nodiscard]] bool Held() const noexcept { return m_Status == Status::Held; }
    // One line for the player: "another game is using DIR", or why the lock failed.
    [[nodiscard]] const std::string& Problem() const noexcept { return m_Problem; }

    // Whether a lock object of this process holds `directory` (however the path is spelt).
    [[nodiscard]] static bool HeldByThisProcess(const std::string& directory);

    // Removes the files in `directory` that `isLeftover` accepts (the temporary files of
    // writers whose process died), but only while this process holds the directory:
    // without the lock another game may be writing them this very moment. Answers how
    // many were removed.
    static int RemoveLeftovers(const std::string& directory, const std::function<bool(std::string_view name)>& isLeftover);
    // The same for the temporary files of writers of the file at `path`.
    static int RemoveLeftoversOf(const std::string& path);

private:
    std::string m_Directory;
    int m_Fd = -1;
    Status m_Status = Status::Failed;
    std::string m_Problem;
};

}  // namespace hb
