#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/ProfileLayout.h"
#include "engine/Log.h"

/// Writes the profile, and the replays that follow it, on a thread of its own, so that no
/// frame waits on storage. Profile states handed over (`submit`) are kept, newest only, until
/// `commit` passes them to the thread together with the replays handed over since; a state
/// waiting there is replaced by a newer one, never written after it. The profile comes first:
/// a replay is written only once the profile state committed with it (or before it) is on
/// storage, and only while the space left after it stays above `reservedProfiles` profiles,
/// so a replay never takes the room the next save needs. Every write replaces the whole file
/// (temporary file, sync, rename). Each write's log line takes the place in the log of the
/// commit that asked for it, whenever the write ends; lines are filled in on the caller's
/// thread, at a later `commit` or `flush`. Only one thread (the game's) may call it.
class SaveWriter {
  public:
    /// Profiles' worth of free space a replay must leave.
    static constexpr int reservedProfiles = 4;

    explicit SaveWriter(std::string profilePath);
    /// Waits for the saves handed over, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Keeps `bytes` as the profile state to save; a later submit before `commit` replaces it.
    void submit(const unsigned char (&bytes)[profile::fileBytes]);
    /// Keeps a replay to write as `path` after the profile state of this frame.
    void submitReplay(std::string path, std::vector<unsigned char> bytes);
    /// Passes what is kept to the writer thread and returns at once; the game calls it at the
    /// end of each frame, so the saves of one frame become one write.
    void commit();
    /// Commits and waits until everything passed on is on storage (or failed): before the app
    /// goes to the background, before a report and at exit.
    void flush();
    /// When on, every commit's profile state gets its own "write data done" line, also when
    /// a newer state was written in its place; off, a replaced state's line goes, so each line
    /// is one write. On, the log does not depend on the storage's speed (the headless host).
    void setLineForEveryCommit(bool every) { lineForEveryCommit_ = every; }

    const std::string& path() const { return path_; }

    /// Test seam for a nearly full disk: the free bytes and block size of a folder, false when
    /// they can not be read. Null restores statvfs.
    using FreeSpaceFunction = bool (*)(const char* folder, std::uint64_t& freeBytes,
                                       std::uint64_t& blockBytes);
    static void setFreeSpaceFunction(FreeSpaceFunction function);

  private:
    struct Replay {
        std::string path;
        std::vector<unsigned char> bytes;
        std::uint64_t afterProfile = 0;  ///< the profile state that must be on storage first
        engine::LogSlot line = engine::noLogSlot;
    };
    struct ProfileLine {
        std::uint64_t state;  ///< the commit's profile state
        engine::LogSlot line;
    };
    struct ProfileOutcome {
        std::uint64_t state;
        int error;  ///< 0 for written
    };
    struct ReplayOutcome {
        engine::LogSlot line;
        std::string text;  ///< empty: written, no line
    };

    void run();
    void writeProfile(std::unique_lock<std::mutex>& lock);
    void writeReplay(std::unique_lock<std::mutex>& lock);
    /// Waits until the thread has nothing left to do.
    void awaitIdle();
    /// Fills in the log lines of the writes finished since the last call.
    void logFinished();

    const std::string path_;
    unsigned char submitted_[profile::fileBytes] = {};
    bool hasSubmitted_ = false;
    std::vector<Replay> submittedReplays_;
    bool lineForEveryCommit_ = false;
    std::uint64_t committedState_ = 0;  ///< numbers the committed profile states from 1
    // Commits whose write has not been logged yet, oldest first; past the last slot a
    // commit waits for the thread, which only slow storage and many saves bring about.
    static constexpr int maxWaitingLines = 64;
    ProfileLine waitingLines_[maxWaitingLines] = {};
    int waitingLineCount_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;      ///< the thread: something to write, or stop
    std::condition_variable finished_;  ///< `flush`: a write ended
    unsigned char queued_[profile::fileBytes] = {};
    std::uint64_t queuedState_ = 0;  ///< 0: no profile state queued
    std::deque<Replay> queuedReplays_;
    std::uint64_t writtenState_ = 0;  ///< the newest profile state on storage
    bool writing_ = false;
    bool stopping_ = false;
    // At most one profile write ends per commit, and no more than `maxWaitingLines` wait.
    ProfileOutcome profileOutcomes_[maxWaitingLines] = {};
    int profileOutcomeCount_ = 0;
    std::vector<ReplayOutcome> replayOutcomes_;
    std::thread thread_;  ///< started by the first commit with something to write
};
