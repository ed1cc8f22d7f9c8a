// A small dictionary that lists its keys in the order they were first inserted, with constant-time
// lookup. The summary store keeps its ten dictionaries in it so that list windows show first-heard first.
#pragma once

#include <QHash>
#include <QList>

#include <utility>
#include <vector>

namespace ridod {

template <typename Key, typename Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    bool contains(const Key& key) const { return index_.contains(key); }
    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }

    Value* find(const Key& key)
    {
        const auto it = index_.constFind(key);
        return it == index_.cend() ? nullptr : &entries_[static_cast<size_t>(*it)].second;
    }

    const Value* find(const Key& key) const
    {
        const auto it = index_.constFind(key);
        return it == index_.cend() ? nullptr : &entries_[static_cast<size_t>(*it)].second;
    }

    // The value under key; a new key is appended at the end with `initial`. The flag tells whether the
    // key was new. Either both the entry and its index are added or neither is.
    std::pair<Value&, bool> tryEmplace(const Key& key, Value initial = Value{})
    {
        if (Value* existing = find(key))
            return {*existing, false};
        entries_.emplace_back(key, std::move(initial));
        try {
            index_.insert(key, static_cast<qsizetype>(entries_.size() - 1));
        } catch (...) {
            entries_.pop_back();
            throw;
        }
        return {entries_.back().second, true};
    }

    // Sets the value under key, appending the key when it is new; an existing key keeps its place.
    void insertOrAssign(const Key& key, Value value)
    {
        auto [slot, isNew] = tryEmplace(key, value);
        if (!isNew)
            slot = std::move(value);
    }

    QList<Key> keys() const
    {
        QList<Key> result;
        result.reserve(size());
        for (const Entry& entry : entries_)
            result.append(entry.first);
        return result;
    }

    void clear()
    {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

private:
    std::vector<Entry> entries_;
    QHash<Key, qsizetype> index_;
};

}  // namespace ridod
