#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "kiln/platform/Value.h"

namespace kiln {

// A dictionary from string to Value that remembers insertion order: a map
// read from a property list iterates in file order, so everything built from
// it is deterministic. Lookups are hashed.
//
// The interface follows std::unordered_map where it can. Two differences:
// `at` never throws (a missing key gives Value::Null), and iteration order is
// the order in which keys first arrived.
class ValueMap {
    using Entries = std::list<std::pair<const std::string, Value>>;

public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = Entries::value_type;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;
    using size_type = std::size_t;

    ValueMap() = default;
    ValueMap(std::initializer_list<value_type> init);
    ValueMap(const ValueMap& other);
    ValueMap(ValueMap&& other) noexcept;
    ValueMap& operator=(const ValueMap& other);
    ValueMap& operator=(ValueMap&& other) noexcept;
    ~ValueMap() = default;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const_iterator cbegin() const { return _entries.cbegin(); }
    const_iterator cend() const { return _entries.cend(); }

    size_type size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear();

    iterator find(const std::string& key);
    const_iterator find(const std::string& key) const;
    size_type count(const std::string& key) const { return _index.count(key); }
    bool contains(const std::string& key) const { return count(key) != 0; }

    // The value for `key`, or Value::Null when there is none.
    const Value& at(const std::string& key) const;
    // The value for `key`, added (as none, at the end) when missing.
    Value& operator[](const std::string& key);

    // Adds at the end unless the key is present; like std::map it never
    // replaces. Returns where the key is and whether it was added.
    std::pair<iterator, bool> insert(const value_type& entry);
    std::pair<iterator, bool> insert(const std::string& key, Value value);
    std::pair<iterator, bool> emplace(const std::string& key, Value value);
    // Adds at the end, or replaces the value in place (keeping its position).
    std::pair<iterator, bool> insert_or_assign(const std::string& key, Value value);

    size_type erase(const std::string& key);
    iterator erase(const_iterator pos);

    // Same keys with equal values in the same order.
    bool operator==(const ValueMap& other) const;
    bool operator!=(const ValueMap& other) const { return !(*this == other); }

private:
    void rebuildIndex();

    Entries _entries;
    // Keys point into the list nodes, which never move.
    std::unordered_map<std::string_view, iterator> _index;
};

}  // namespace kiln
