/*
 * Hands profile states from the game thread to one background thread that writes them to storage.
 * A state moves from submitted_, which only the calling thread touches, to queued_ under mutex_,
 * and from there into run's own buffer, so the slow write happens with the mutex free. The outcome
 * of each write travels back through unlogged_ and is logged on the calling thread.
 */
#include "data/ProfileWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

ProfileWriter::ProfileWriter(std::string path) : path_(std::move(path)) {}

ProfileWriter::~ProfileWriter() {
    flush();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the thread cannot test its condition, miss the change and then
        // sleep through the notify.
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void ProfileWriter::submit(const unsigned char (&bytes)[profile::fileBytes]) {
    std::memcpy(submitted_, bytes, sizeof submitted_);
    hasSubmitted_ = true;
}

void ProfileWriter::commit() {
    if (hasSubmitted_) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A state still waiting is older than this one and is dropped with it.
            std::memcpy(queued_, submitted_, sizeof queued_);
            hasQueued_ = true;
        }
        hasSubmitted_ = false;
        // A thread started here finds hasQueued_ already set; its wait tests the condition before
        // sleeping, so it does not depend on the notify.
        if (!thread_.joinable())
            thread_ = std::thread(&ProfileWriter::run, this);
        wake_.notify_one();
    }
    logFinished();
}

void ProfileWriter::flush() {
    commit();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [this] { return !hasQueued_ && !writing_; });
    }
    logFinished();
}

void ProfileWriter::run() {
    unsigned char bytes[profile::fileBytes];
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasQueued_ || stopping_; });
        // Stopping alone does not end the loop: a state queued before the stop is still written
        // first.
        if (!hasQueued_)
            return;
        std::memcpy(bytes, queued_, sizeof bytes);
        hasQueued_ = false;
        // Set before the mutex is released, so flush never sees an empty queue while the state
        // taken from it is still unwritten.
        writing_ = true;
        lock.unlock();

        // The folder is made again here, so one removed while the game runs comes back; if
        // that fails, the write says why.
        if (size_t slash = path_.rfind('/'); slash != std::string::npos)
            engine::FileUtils::createFolders(path_.substr(0, slash + 1));
        // Cleared so that a failure which sets no errno is logged as EIO and not as the error of
        // some earlier call.
        errno = 0;
        const bool ok = engine::FileUtils::writeFileAtomically(path_, bytes, sizeof bytes);
        const int outcome = ok ? 0 : (errno != 0 ? errno : EIO);

        lock.lock();
        if (unloggedCount_ == maxUnlogged) {
            std::memmove(unlogged_, unlogged_ + 1, sizeof unlogged_ - sizeof unlogged_[0]);
            --unloggedCount_;
            ++droppedCount_;
        }
        unlogged_[unloggedCount_++] = outcome;
        writing_ = false;
        finished_.notify_all();
    }
}

void ProfileWriter::logFinished() {
    int outcomes[maxUnlogged];
    int count = 0;
    int dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        count = unloggedCount_;
        dropped = droppedCount_;
        std::memcpy(outcomes, unlogged_, sizeof(int) * static_cast<size_t>(count));
        unloggedCount_ = 0;
        droppedCount_ = 0;
    }
    if (dropped > 0)
        engine::log("profile: %d earlier save results not logged", dropped);
    for (int i = 0; i < count; ++i) {
        if (outcomes[i] == 0) {
            engine::log("write data done");
        } else {
            engine::log("can not create file %s: %s", path_.c_str(), std::strerror(outcomes[i]));
        }
    }
}
