/*
 * Takes an exclusive flock on a data directory at construction and notes the directory's identity
 * in a process-wide list guarded by a mutex. The destructor removes the entry and closes the
 * handle. The clean-up functions consult the list first and delete nothing unless this process
 * holds the directory. Failures to make, open or lock it show in the status and problem text.
 */
#include "engine/services/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/services/FileAccess.h"

namespace hb {

namespace {

// A directory is known by its device and inode, not by how its path is written.
using Identity = std::pair<dev_t, ino_t>;

struct HeldDirectories {
    std::mutex mutex;
    std::vector<Identity> held;
};

HeldDirectories& HeldList() {
    static HeldDirectories directories;
    return directories;
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(std::string directory) : m_Directory(std::move(directory)) {
    std::error_code error;
    std::filesystem::create_directories(m_Directory, error);
    if (error) {
        m_Problem = "cannot make the data directory " + m_Directory + ": " + error.message();
        return;
    }
    // m_Status begins as Failed, so the early returns need to set only the problem text.
    m_Fd = ::open(m_Directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_Fd < 0) {
        m_Problem = "cannot open the data directory " + m_Directory + ": " + std::strerror(errno);
        return;
    }
    int locked = 0;
    do {
        locked = ::flock(m_Fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    struct stat st {};
    if (locked != 0 || ::fstat(m_Fd, &st) != 0) {
        // Saved at once, because close may overwrite errno before the reason is examined.
        const int reason = errno;
        ::close(m_Fd);
        m_Fd = -1;
        // With LOCK_NB, this code means that another open handle has the lock.
        if (reason == EWOULDBLOCK) {
            m_Status = Status::Taken;
            m_Problem = "another game is using " + m_Directory;
        } else {
            m_Problem = "cannot lock the data directory " + m_Directory + ": " + std::strerror(reason);
        }
        return;
    }
    m_Status = Status::Held;
    std::lock_guard guard(HeldList().mutex);
    HeldList().held.emplace_back(st.st_dev, st.st_ino);
}

DataDirectoryLock::~DataDirectoryLock() {
    // The handle stays open only when the lock was taken, so an object that failed cannot remove
    // the holder's entry.
    if (m_Fd < 0) return;
    struct stat st {};
    if (::fstat(m_Fd, &st) == 0) {
        // The entry goes before the handle is closed; in the other order another thread could find
        // the directory listed after its lock was gone.
        std::lock_guard guard(HeldList().mutex);
        auto& held = HeldList().held;
        auto it = std::find(held.begin(), held.end(), Identity{st.st_dev, st.st_ino});
        if (it != held.end()) held.erase(it);
    }
    ::close(m_Fd);  // closing the last handle releases the lock
}

bool DataDirectoryLock::HeldByThisProcess(const std::string& directory) {
    struct stat st {};
    // stat follows symbolic links, so a link to a held directory matches too. A path that cannot
    // be examined counts as not held.
    if (::stat(directory.c_str(), &st) != 0) return false;
    std::lock_guard guard(HeldList().mutex);
    const auto& held = HeldList().held;
    return std::find(held.begin(), held.end(), Identity{st.st_dev, st.st_ino}) != held.end();
}

int DataDirectoryLock::RemoveLeftovers(const std::string& directory,
                                       const std::function<bool(std::string_view name)>& isLeftover) {
    if (!HeldByThisProcess(directory)) return 0;
    return files::RemoveWhere(directory, isLeftover);
}

int DataDirectoryLock::RemoveLeftoversOf(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string target = file.filename().string();
    return RemoveLeftovers(file.parent_path().string(),
                           [&](std::string_view name) { return AtomicFileWriter::IsTemporaryName(name, target); });
}

}  // namespace hb
