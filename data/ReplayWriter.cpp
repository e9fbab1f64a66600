/*
 * Passes jobs through a queue to one worker thread, started by the first submit, which writes them
 * one at a time. Failures go back as text lines for the calling thread to log. One mutex guards
 * the queue, both flags and those lines.
 */
#include "data/ReplayWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

ReplayWriter::~ReplayWriter() {
    flush();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker can not miss it between testing its condition and
        // falling asleep.
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void ReplayWriter::submit(std::string path, std::vector<unsigned char> bytes) {
    logFinished();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({std::move(path), std::move(bytes)});
    }
    if (!thread_.joinable())
        thread_ = std::thread(&ReplayWriter::run, this);
    wake_.notify_one();
}

void ReplayWriter::flush() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough: the job being written has already left it.
        finished_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    logFinished();
}

void ReplayWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        // Stops only once the queue is empty, so waiting jobs are still written after stopping_ is
        // set.
        if (queue_.empty())
            return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();

        if (size_t slash = job.path.rfind('/'); slash != std::string::npos)
            engine::FileUtils::createFolders(job.path.substr(0, slash + 1));
        // Cleared so that an older error is not reported; a failure that leaves it at 0 counts as
        // EIO.
        errno = 0;
        const bool ok =
            engine::FileUtils::writeFileAtomically(job.path, job.bytes.data(), job.bytes.size());
        const int error = ok ? 0 : (errno != 0 ? errno : EIO);

        lock.lock();
        if (!ok)
            failures_.push_back("can not write replay " + job.path + ": " + std::strerror(error));
        writing_ = false;
        finished_.notify_all();
    }
}

void ReplayWriter::logFinished() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.swap(failures_);
    }
    for (const std::string& line : lines)
        engine::log("%s", line.c_str());
}
