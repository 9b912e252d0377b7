#include "SaveQueue.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace orvan::db {

namespace {
// The shared page: the word every leaving save bumps and wakes the waiters
// on, then each file's next place.
constexpr off_t kPage = 4096;
constexpr size_t kWakeAt = 0;
constexpr size_t kNextAt = 8;
// Byte 0 guards the drawing of places; place t of file f is the byte
// kPlaces + f * kSpan + t % kSpan (far more places than saves can wait).
constexpr off_t kDrawByte = 0;
constexpr off_t kPlaces = off_t(1) << 24;
constexpr off_t kSpan = off_t(1) << 20;
// A waiter looks again at least this often, for a save that leaves without
// reaching its page (another machine's, over a shared folder).
constexpr std::chrono::milliseconds kLookAgain(20);

struct flock range(short type, off_t start, off_t length) {
    struct flock l{};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = start;
    l.l_len = length;
    return l;
}

// A lock of the connection's own open file (not of the process: every
// workstation of one process holds its places apart).
bool lockRange(int fd, int command, struct flock l) {
    for (;;) {
        if (::fcntl(fd, command, &l) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// Whether no other connection holds a byte of the `length` from `at`.
bool isFree(int fd, off_t at, off_t length) {
    struct flock l = range(F_WRLCK, at, length);
    return ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type == F_UNLCK;
}

off_t placeOf(int file, quint64 ticket) { return kPlaces + off_t(file) * kSpan + off_t(ticket % quint64(kSpan)); }

// Whether every save ahead of `ticket` in the file's queue has left.  Not
// only the place just before: a save that gave up its place (its wait ran
// out) leaves the ones ahead of it still holding theirs.  The half of the
// ring before the ticket holds the saves ahead, the other half those behind.
bool aheadLeft(int fd, int file, quint64 ticket) {
    const quint64 span = quint64(kSpan);
    const quint64 first = ticket > span / 2 ? ticket - span / 2 : 0;
    const quint64 from = first % span, to = (ticket - 1) % span;   // both ends taken
    if (from <= to)
        return isFree(fd, placeOf(file, first), off_t(to - from + 1));
    return isFree(fd, placeOf(file, first), off_t(span - from)) && isFree(fd, placeOf(file, 0), off_t(to + 1));
}
} // namespace

SaveQueue::SaveQueue(const QString& path, int files) : m_files(files) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || (st.st_size < kPage && ::ftruncate(fd, kPage) != 0)) {
        ::close(fd);
        return;
    }
    void* page = ::mmap(nullptr, size_t(kPage), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_page = page;
}

SaveQueue::~SaveQueue() {
    if (m_fd < 0)
        return;
    leave();
    ::munmap(m_page, size_t(kPage));
    ::close(m_fd);
}

bool SaveQueue::enter(quint32 files, std::chrono::milliseconds timeout) {
    if (m_fd < 0 || files == 0)
        return true;
    leave();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!lockRange(m_fd, F_OFD_SETLKW, range(F_WRLCK, kDrawByte, 1)))
        return true;   // no locks on this file system: SQLite's own waiting alone
    quint64 tickets[32] = {};
    auto* next = reinterpret_cast<quint64*>(static_cast<char*>(m_page) + kNextAt);
    for (int f = 0; f < m_files; ++f) {
        if (!(files & (1u << f)))
            continue;
        std::atomic_ref<quint64> counter(next[f]);
        tickets[f] = counter.load(std::memory_order_relaxed);
        counter.store(tickets[f] + 1, std::memory_order_relaxed);
        // Taken before the drawing is let go, so the save behind never
        // finds this place free before it is held.
        if (lockRange(m_fd, F_OFD_SETLKW, range(F_WRLCK, placeOf(f, tickets[f]), 1)))
            m_held |= 1u << f;
    }
    lockRange(m_fd, F_OFD_SETLK, range(F_UNLCK, kDrawByte, 1));
    for (int f = 0; f < m_files; ++f) {
        if ((m_held & (1u << f)) && !waitFor(f, tickets[f], deadline)) {
            leave();
            return false;
        }
    }
    return true;
}

bool SaveQueue::waitFor(int file, quint64 ticket, std::chrono::steady_clock::time_point deadline) {
    if (ticket == 0)
        return true;
    std::atomic_ref<std::uint32_t> wake(*reinterpret_cast<std::uint32_t*>(static_cast<char*>(m_page) + kWakeAt));
    for (;;) {
        // Read before looking, so a save that leaves after the look has
        // changed it and the sleep below returns at once.
        const std::uint32_t seen = wake.load(std::memory_order_acquire);
        if (aheadLeft(m_fd, file, ticket))
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        const auto nap = std::min<std::chrono::nanoseconds>(deadline - now, kLookAgain);
        struct timespec ts{};
        ts.tv_sec = time_t(nap.count() / 1000000000);
        ts.tv_nsec = long(nap.count() % 1000000000);
        ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(static_cast<char*>(m_page) + kWakeAt), FUTEX_WAIT, seen, &ts,
                  nullptr, 0);
    }
}

quint64 SaveQueue::placesDrawn(int file) const {
    if (m_fd < 0 || file < 0 || file >= m_files)
        return 0;
    auto* next = reinterpret_cast<quint64*>(static_cast<char*>(m_page) + kNextAt);
    return std::atomic_ref<quint64>(next[file]).load(std::memory_order_relaxed);
}

void SaveQueue::leave() {
    if (m_held == 0)
        return;
    m_held = 0;
    lockRange(m_fd, F_OFD_SETLK, range(F_UNLCK, kPlaces, 0));
    auto* word = reinterpret_cast<std::uint32_t*>(static_cast<char*>(m_page) + kWakeAt);
    std::atomic_ref<std::uint32_t>(*word).fetch_add(1, std::memory_order_release);
    ::syscall(SYS_futex, word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

} // namespace orvan::db
