/*
 * Saves the profile and replays on a background thread, in the order that protects the profile.
 * The game's thread collects data with the submit calls, `commit` moves it into the queues under
 * `mutex_` and wakes `run`, and `run` writes one job at a time with the mutex released. Profile
 * states are numbered as they are committed; the numbers tell whether the state a replay depends
 * on has reached storage, and which held log lines a write answers. Outcomes travel back through
 * their own lists, which `logFinished` empties on the game's thread.
 */
#include "data/SaveWriter.h"

#include <sys/statvfs.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/FileUtils.h"

namespace {

bool statvfsFreeSpace(const char* folder, std::uint64_t& freeBytes, std::uint64_t& blockBytes) {
    struct statvfs info;
    if (::statvfs(folder, &info) != 0)
        return false;
    // `f_bavail` counts in units of `f_frsize`; where that is reported as 0, the block size stands
    // in.
    blockBytes = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    // What an unprivileged writer may use; root's reserve is not counted on.
    freeBytes = static_cast<std::uint64_t>(info.f_bavail) * blockBytes;
    return true;
}

// Atomic because the writer thread loads it while another thread may set it.
std::atomic<SaveWriter::FreeSpaceFunction> freeSpaceFunction{&statvfsFreeSpace};

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // Keeps the slash: "a/b" gives "a/", and a bare file name gives the current folder.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::uint64_t roundedToBlocks(std::uint64_t bytes, std::uint64_t block) {
    // Files take up whole blocks: 5000 bytes in blocks of 4096 count as 8192. A block size of 0
    // would divide by zero, so the bytes then stay as they are.
    return block == 0 ? bytes : (bytes + block - 1) / block * block;
}

/// Why a replay of `bytes` may not be written into `folder`, or empty when it may: the space
/// left after it must hold the reserved profiles. Space that can not be read is no reason.
std::string roomProblem(const std::string& folder, std::uint64_t bytes) {
    std::uint64_t freeBytes = 0, block = 0;
    if (!freeSpaceFunction.load()(folder.c_str(), freeBytes, block))
        return {};
    // Each reserved profile is rounded up by itself, as each would be a file of its own.
    const std::uint64_t needed =
        roundedToBlocks(bytes, block) +
        SaveWriter::reservedProfiles * roundedToBlocks(profile::fileBytes, block);
    if (freeBytes >= needed)
        return {};
    return std::to_string(freeBytes) + " bytes free, kept for the profile";
}

/// Makes the folder of `path` again, so one removed while the game runs comes back; if that
/// fails, the write says why.
void makeFolderOf(const std::string& path) {
    if (path.find('/') != std::string::npos)
        engine::FileUtils::createFolders(folderOf(path));
}

/// Writes `path` whole; 0, or the errno that stopped it.
int writeWhole(const std::string& path, const void* data, size_t size) {
    makeFolderOf(path);
    // Cleared so that a failure which sets no errno is not reported with an older one; it becomes
    // `EIO` below, since 0 would mean written.
    errno = 0;
    if (engine::FileUtils::writeFileAtomically(path, data, size))
        return 0;
    return errno != 0 ? errno : EIO;
}

}  // namespace

SaveWriter::SaveWriter(std::string profilePath) : path_(std::move(profilePath)) {}

SaveWriter::~SaveWriter() {
    // Empties the queues and logs the last results while the thread still runs.
    flush();
    {
        // Set under the mutex, so the thread can not check its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // No thread exists when nothing was ever committed.
    if (thread_.joinable())
        thread_.join();
}

void SaveWriter::setFreeSpaceFunction(FreeSpaceFunction function) {
    freeSpaceFunction.store(function ? function : &statvfsFreeSpace);
}

void SaveWriter::submit(const unsigned char (&bytes)[profile::fileBytes]) {
    std::memcpy(submitted_, bytes, sizeof submitted_);
    hasSubmitted_ = true;
}

void SaveWriter::submitReplay(std::string path, std::vector<unsigned char> bytes) {
    submittedReplays_.push_back({std::move(path), std::move(bytes)});
}

void SaveWriter::commit() {
    // Runs even in a frame with nothing to save, so lines of writes that ended since are filled
    // in.
    logFinished();
    if (!hasSubmitted_ && submittedReplays_.empty())
        return;
    // The table of waiting lines is full. Once the thread is idle, the newest state has its
    // outcome, and that covers every line waiting here, so the table comes back empty.
    if (hasSubmitted_ && waitingLineCount_ == maxWaitingLines) {
        awaitIdle();
        logFinished();
    }
    // The lines' places: this frame's, whenever the writes end.
    if (hasSubmitted_)
        waitingLines_[waitingLineCount_++] = {committedState_ + 1, engine::holdLogLine()};
    for (Replay& replay : submittedReplays_)
        replay.line = engine::holdLogLine();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (hasSubmitted_) {
            // A state still waiting is older than this one and is dropped with it.
            std::memcpy(queued_, submitted_, sizeof queued_);
            // Numbers start at 1, which leaves 0 free to mean that nothing is queued.
            queuedState_ = ++committedState_;
        }
        for (Replay& replay : submittedReplays_) {
            // Without a profile in this commit the replay depends on the last one committed;
            // before any profile the number is 0 and holds nothing back.
            replay.afterProfile = committedState_;
            queuedReplays_.push_back(std::move(replay));
        }
    }
    hasSubmitted_ = false;
    submittedReplays_.clear();
    if (!thread_.joinable())
        thread_ = std::thread(&SaveWriter::run, this);
    wake_.notify_one();
}

void SaveWriter::flush() {
    commit();
    awaitIdle();
    logFinished();
}

void SaveWriter::awaitIdle() {
    // `writing_` is part of the condition because a job leaves its queue before its write begins.
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock,
                   [this] { return queuedState_ == 0 && queuedReplays_.empty() && !writing_; });
}

// Holds the mutex except while waiting or writing. A stop request is looked at last, so the thread
// ends only when both queues are empty.
void SaveWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock,
                   [this] { return queuedState_ != 0 || !queuedReplays_.empty() || stopping_; });
        // The newest profile state always goes before any replay waiting.
        if (queuedState_ != 0) {
            writeProfile(lock);
        } else if (!queuedReplays_.empty()) {
            writeReplay(lock);
        } else {
            return;
        }
        finished_.notify_all();
    }
}

void SaveWriter::writeProfile(std::unique_lock<std::mutex>& lock) {
    unsigned char bytes[profile::fileBytes];
    // Copied out so that a commit during the write can fill `queued_` again.
    std::memcpy(bytes, queued_, sizeof bytes);
    const std::uint64_t state = queuedState_;
    // Reset before the mutex is released, so a state committed meanwhile is seen as new work.
    queuedState_ = 0;
    writing_ = true;
    lock.unlock();
    const int error = writeWhole(path_, bytes, sizeof bytes);
    lock.lock();
    // After a failure the old number stays, which makes `writeReplay` drop the replays that needed
    // this state or a newer one until a later save succeeds.
    if (error == 0)
        writtenState_ = state;
    profileOutcomes_[profileOutcomeCount_++] = {state, error};
    writing_ = false;
}

// Takes the oldest replay and checks its profile first. If state 5 failed after state 4 was
// written, a replay waiting for 5 is dropped, while one waiting for 4 goes ahead; had state 6 been
// written since, both would.
void SaveWriter::writeReplay(std::unique_lock<std::mutex>& lock) {
    Replay replay = std::move(queuedReplays_.front());
    queuedReplays_.pop_front();
    // Its result is in a profile state that did not reach storage: the profile's room counts
    // more than the replay.
    if (writtenState_ < replay.afterProfile) {
        replayOutcomes_.push_back(
            {replay.line, "replay " + replay.path + " not written: the profile was not saved"});
        return;
    }
    writing_ = true;
    lock.unlock();
    std::string text;
    const std::string folder = folderOf(replay.path);
    // Made before the space is asked for: a missing folder could not be measured, and that counts
    // as no reason to refuse.
    makeFolderOf(replay.path);
    if (std::string problem = roomProblem(folder, replay.bytes.size()); !problem.empty()) {
        text = "replay " + replay.path + " not written: " + problem;
    } else if (const int error = writeWhole(replay.path, replay.bytes.data(), replay.bytes.size());
               error != 0) {
        text = "can not write replay " + replay.path + ": " + std::strerror(error);
    }
    lock.lock();
    replayOutcomes_.push_back({replay.line, std::move(text)});
    writing_ = false;
}

void SaveWriter::logFinished() {
    ProfileOutcome profiles[maxWaitingLines];
    int profileCount = 0;
    std::vector<ReplayOutcome> replays;
    {
        // Outcomes are only taken under the mutex; formatting and logging happen after it is
        // released, so the writer is not held up.
        std::lock_guard<std::mutex> lock(mutex_);
        profileCount = profileOutcomeCount_;
        std::memcpy(profiles, profileOutcomes_,
                    sizeof(ProfileOutcome) * static_cast<size_t>(profileCount));
        profileOutcomeCount_ = 0;
        if (!replayOutcomes_.empty())
            replays.swap(replayOutcomes_);
    }
    for (int i = 0; i < profileCount; ++i) {
        const ProfileOutcome& outcome = profiles[i];
        char text[512];
        if (outcome.error == 0) {
            std::snprintf(text, sizeof text, "write data done");
        } else {
            std::snprintf(text, sizeof text, "can not create file %s: %s", path_.c_str(),
                          std::strerror(outcome.error));
        }
        // The write holds every state committed up to its own.
        int covered = 0;
        // With lines waiting for states 3, 4 and 5, an outcome for 5 covers all three. The loop
        // below then fills the line of 5 and drops the others, or gives all three the same text
        // when `lineForEveryCommit_` is on.
        while (covered < waitingLineCount_ && waitingLines_[covered].state <= outcome.state)
            ++covered;
        for (int k = 0; k < covered; ++k) {
            const ProfileLine& line = waitingLines_[k];
            if (lineForEveryCommit_ || line.state == outcome.state) {
                engine::fillLogLine(line.line, text);
            } else {
                engine::dropLogLine(line.line);
            }
        }
        // Closes the gap at the front and keeps the oldest first, which the counting above relies
        // on; the ranges may overlap, hence `memmove`.
        std::memmove(waitingLines_, waitingLines_ + covered,
                     sizeof(ProfileLine) * static_cast<size_t>(waitingLineCount_ - covered));
        waitingLineCount_ -= covered;
    }
    for (const ReplayOutcome& outcome : replays) {
        if (outcome.text.empty()) {
            engine::dropLogLine(outcome.line);
        } else {
            engine::fillLogLine(outcome.line, outcome.text);
        }
    }
}
