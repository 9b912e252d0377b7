#pragma once
// SQLite: the one order in which the saves of every workstation take the
// database files' write locks.
//
// SQLite itself lets a waiting writer poll: a workstation that saves again
// and again takes a file back before a writer sleeping between polls wakes,
// and a save that needs more files than the others may wait until it fails
// as busy.  So every save first draws its place in the queue of each file it
// writes (all of them at once, so two saves stand in the same order in every
// queue they share) and waits for the saves before it in each: saves of
// the same files go one after the other in the order they began, saves of
// other files go on beside them, and none waits longer than the saves ahead
// of it take.
//
// The queues live in a small file beside the databases.  Each place is a
// byte-range lock of that file held by the save's connection, so the place
// of a workstation that dies is let go with it; the wait sleeps on a word
// of the file's shared page that every save leaving wakes.  SQLite's own
// locks still guard the files: the queue only orders who takes them.
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <cstdint>

namespace orvan::db {

class SaveQueue {
public:
    // The queues of `files` database files, kept in the file at `path`
    // (created when missing).  When it cannot be opened (a read-only
    // folder) the queue stands aside: enter() returns at once.
    SaveQueue(const QString& path, int files);
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Takes a place in the queue of every file whose bit `files` sets and
    // waits for the saves before it.  False when they have not all left
    // within `timeout`: the places are given up (the saves behind go on).
    bool enter(quint32 files, std::chrono::milliseconds timeout);
    // Gives the places up; the next save of each file goes.
    void leave();
    bool inside() const { return m_held != 0; }
    // How many places the queue of `file` has given out since its file was
    // made: every save that has waited for its turn at the file, or is
    // waiting, drew one.  So another connection sees saves come (0 when the
    // queue stands aside).
    quint64 placesDrawn(int file) const;
    bool standsAside() const { return m_fd < 0; }

private:
    bool waitFor(int file, quint64 ticket, std::chrono::steady_clock::time_point deadline);

    int m_fd = -1;
    int m_files = 0;
    void* m_page = nullptr;
    quint32 m_held = 0;
};

} // namespace orvan::db
