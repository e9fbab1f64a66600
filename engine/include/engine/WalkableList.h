#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// Entries that callbacks may add and remove while the list is being walked, as actions and
/// schedules are. During a walk, new entries wait in a side list and removals only mark the
/// entry (`Entry::removed`), so the vector being walked never moves; `compact` then drops the
/// marked ones and takes in the waiting ones.
template <class Entry>
class WalkableList {
  public:
    /// Added during a walk, the entry is first visited by the next one.
    void add(Entry entry) { (walking_ ? added_ : entries_).push_back(std::move(entry)); }

    /// The first live entry that `match` accepts, or null.
    template <class Match>
    Entry* findLive(Match match) {
        for (std::vector<Entry>* list : {&entries_, &added_}) {
            for (Entry& e : *list) {
                if (!e.removed && match(e))
                    return &e;
            }
        }
        return nullptr;
    }
    template <class Match>
    const Entry* findLive(Match match) const {
        return const_cast<WalkableList*>(this)->findLive(match);
    }

    template <class Match>
    int countLive(Match match) const {
        int n = 0;
        for (const std::vector<Entry>* list : {&entries_, &added_}) {
            for (const Entry& e : *list)
                n += (!e.removed && match(e)) ? 1 : 0;
        }
        return n;
    }
    int countLive() const {
        return countLive([](const Entry&) { return true; });
    }

    /// Marks every live entry that `match` accepts as removed.
    template <class Match>
    void markRemoved(Match match) {
        for (std::vector<Entry>* list : {&entries_, &added_}) {
            for (Entry& e : *list) {
                if (!e.removed && match(e))
                    e.removed = true;
            }
        }
    }

    /// Calls `visit` on every live entry the list held when the walk began; false, visiting
    /// nothing, when a walk is already under way (an update called from a callback).
    template <class Visit>
    bool walk(Visit visit) {
        if (walking_)
            return false;
        walking_ = true;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!entries_[i].removed)
                visit(entries_[i]);
        }
        walking_ = false;
        return true;
    }
    bool walking() const { return walking_; }

    /// Outside a walk: hands each removed entry to `dropped`, lets it go and takes in the
    /// entries added during the last walk. During a walk it waits for the walk's own call.
    template <class Dropped>
    void compact(Dropped dropped) {
        if (walking_)
            return;
        for (std::vector<Entry>* list : {&entries_, &added_}) {
            for (Entry& e : *list) {
                if (e.removed)
                    dropped(e);
            }
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [](const Entry& e) { return e.removed; }),
                        list->end());
        }
        for (Entry& e : added_)
            entries_.push_back(std::move(e));
        added_.clear();
    }
    void compact() {
        compact([](Entry&) {});
    }

  private:
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool walking_ = false;
};

}  // namespace engine
