#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "data/ProfileLayout.h"

/// Writes the profile file on a thread of its own, so that no frame waits on storage. Saves
/// handed over (`submit`) are kept, newest only, until `commit` passes them to the thread;
/// a save waiting there is replaced by a newer one, never written after it. Every write
/// replaces the whole file (temporary file, sync, rename), so a reader or a restart after a
/// kill finds one whole saved state. Results are logged on the caller's thread, at the next
/// `commit` or `flush`. Only one thread (the game's) may call it.
class ProfileWriter {
  public:
    explicit ProfileWriter(std::string path);
    /// Waits for the saves handed over, then ends the thread.
    ~ProfileWriter();
    ProfileWriter(const ProfileWriter&) = delete;
    ProfileWriter& operator=(const ProfileWriter&) = delete;

    /// Keeps `bytes` as the state to save; a later submit before `commit` replaces it.
    void submit(const unsigned char (&bytes)[profile::fileBytes]);
    /// Passes the kept state (if any) to the writer thread and returns at once; the game calls
    /// it at the end of each frame, so the saves of one frame become one write.
    void commit();
    /// Commits and waits until everything passed on is on storage (or failed): before the app
    /// goes to the background, before a report and at exit.
    void flush();

    const std::string& path() const { return path_; }

  private:
    void run();
    /// Logs the writes finished since the last call.
    void logFinished();

    const std::string path_;
    unsigned char submitted_[profile::fileBytes] = {};
    bool hasSubmitted_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;      ///< the thread: a state to write, or stop
    std::condition_variable finished_;  ///< `flush`: a write ended
    unsigned char queued_[profile::fileBytes] = {};
    bool hasQueued_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    // Finished writes not yet logged, oldest first: 0 for written, else the errno. Writes
    // finish at most one per commit, so a few slots are plenty; past them the oldest go.
    static constexpr int maxUnlogged = 8;
    int unlogged_[maxUnlogged] = {};
    int unloggedCount_ = 0;
    int droppedCount_ = 0;
    std::thread thread_;  ///< started by the first commit with something to write
};
