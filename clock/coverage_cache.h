// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/coverage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

// Coverages kept by what they were drawn from, within a budget of bytes: the
// least recently used go first. A coverage handed out stays valid while it is
// held, even after the cache has let it go.
template <typename Key> class CoverageCache {
public:
    explicit CoverageCache(std::size_t budgetBytes = 0)
        : budget_(budgetBytes) {}

    void setBudget(std::size_t budgetBytes) { budget_ = budgetBytes; }

    // The coverage kept for `key`, or none.
    std::shared_ptr<const Coverage> find(const Key &key) {
        const auto it = entries_.find(key);
        if (it == entries_.end())
            return nullptr;
        it->second.used = ++clock_;
        return it->second.coverage;
    }

    std::shared_ptr<const Coverage> insert(const Key &key, Coverage coverage) {
        auto kept = std::make_shared<const Coverage>(std::move(coverage));
        const auto old = entries_.find(key);
        if (old != entries_.end()) {
            bytes_ -= old->second.coverage->bytes();
            entries_.erase(old);
        }
        bytes_ += kept->bytes();
        entries_.emplace(key, Entry{kept, ++clock_});
        // The newest stays even when it alone is over the budget.
        while (bytes_ > budget_ && entries_.size() > 1)
            evictOldest();
        return kept;
    }

    void clear() {
        entries_.clear();
        bytes_ = 0;
    }

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::shared_ptr<const Coverage> coverage;
        std::uint64_t used;
    };

    void evictOldest() {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.used < oldest->second.used)
                oldest = it;
        }
        bytes_ -= oldest->second.coverage->bytes();
        entries_.erase(oldest);
    }

    std::map<Key, Entry> entries_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
};
