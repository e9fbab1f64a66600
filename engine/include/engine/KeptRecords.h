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

template <class T>
void keepRecord(std::vector<T>& records, T&& record) {
    if (!recordsKept())
        return;
    // Room for the whole limit at the first record, so that a record kept in the middle of
    // a frame never allocates (untouched room costs no memory until it is written).
    if (records.capacity() < keptRecordsLimit)
        records.reserve(keptRecordsLimit);
    if (records.size() >= keptRecordsLimit)
        records.erase(records.begin(), records.begin() + keptRecordsLimit / 2);
    records.push_back(std::forward<T>(record));
}

}  // namespace engine
