#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// Writes replay files on a thread of its own, each as a whole (temporary file, sync, rename),
/// so that no frame waits on storage and a kill mid-write leaves the old file or the new one.
/// Writes of one path happen in the order handed over; results are logged on the caller's
/// thread at the next `submit` or `flush`. Only one thread (the game's) may call it.
class ReplayWriter {
  public:
    ReplayWriter() = default;
    /// Waits for the writes handed over, then ends the thread.
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    /// Hands `bytes` over to be written as `path`; returns at once.
    void submit(std::string path, std::vector<unsigned char> bytes);
    /// Waits until everything handed over is on storage (or failed and is logged).
    void flush();

  private:
    struct Job {
        std::string path;
        std::vector<unsigned char> bytes;
    };
    void run();
    void logFinished();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Job> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<std::string> failures_;  ///< log lines waiting for the game's thread
    std::thread thread_;
};
