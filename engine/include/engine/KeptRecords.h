#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// The log lines, audio calls and host calls kept for tests and the runner's report. A game
/// left running for hours must not grow without end, so only the most recent are kept: past
/// the limit the oldest half goes.
constexpr std::size_t keptRecordsLimit = 8192;

/// Whether records are kept at all. On by default (tests and the runner's report read them);
/// a host with no report to write, as on the phone, turns them off. The log is still echoed.
void setRecordsKept(bool kept);
bool recordsKept();

/// Keeps `record`; returns how many of the oldest went to make room (0 mostly).
template <class T>
std::size_t keepRecord(std::vector<T>& records, T&& record) {
    if (!recordsKept())
        return 0;
    // Room for the whole limit at the first record, so that a record kept in the middle of
    // a frame never allocates (untouched room costs no memory until it is written).
    if (records.capacity() < keptRecordsLimit)
        records.reserve(keptRecordsLimit);
    std::size_t dropped = 0;
    if (records.size() >= keptRecordsLimit) {
        dropped = keptRecordsLimit / 2;
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
    records.push_back(std::forward<T>(record));
    return dropped;
}

}  // namespace engine
