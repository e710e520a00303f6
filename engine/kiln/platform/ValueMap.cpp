/*
 * Keeps the entries in a linked list that fixes their order, and finds them through a hash index
 * whose string views and iterators point into the list nodes. A change has to keep both in step: a
 * node is linked before it is indexed, and its index entry goes before the node is freed.
 * Single-key insertions all end in emplace, which leaves a present value alone; insert_or_assign
 * overwrites it where it stands.
 */
#include "kiln/platform/ValueMap.h"

namespace kiln {

ValueMap::ValueMap(std::initializer_list<value_type> init)
{
    // With a repeated key the first one wins: {{"a", 1}, {"a", 2}} keeps a = 1.
    for (const auto& entry : init)
        insert(entry);
}

// The other map's index refers to the other map's nodes, so a copy needs views and iterators into
// its own list.
ValueMap::ValueMap(const ValueMap& other) : _entries(other._entries) { rebuildIndex(); }

ValueMap::ValueMap(ValueMap&& other) noexcept
    : _entries(std::move(other._entries)), _index(std::move(other._index))
{
    // List nodes move with the list, so the index stays valid.
    other._entries.clear();
    other._index.clear();
}

ValueMap& ValueMap::operator=(const ValueMap& other)
{
    if (this != &other) {
        // Keys are const, so the list is rebuilt rather than assigned.
        Entries copy(other._entries);
        // The copy is complete before anything here changes, so a throw while copying leaves the
        // map as it was. The old nodes live on in copy until the index has let go of them.
        _entries.swap(copy);
        rebuildIndex();
    }
    return *this;
}

ValueMap& ValueMap::operator=(ValueMap&& other) noexcept
{
    if (this != &other) {
        _entries = std::move(other._entries);
        _index = std::move(other._index);
        other._entries.clear();
        other._index.clear();
    }
    return *this;
}

void ValueMap::clear()
{
    _index.clear();
    _entries.clear();
}

void ValueMap::rebuildIndex()
{
    _index.clear();
    _index.reserve(_entries.size());
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        _index.emplace(std::string_view(it->first), it);
}

ValueMap::iterator ValueMap::find(const std::string& key)
{
    auto found = _index.find(key);
    return found == _index.end() ? _entries.end() : found->second;
}

ValueMap::const_iterator ValueMap::find(const std::string& key) const
{
    auto found = _index.find(key);
    return found == _index.end() ? _entries.cend() : const_iterator(found->second);
}

const Value& ValueMap::at(const std::string& key) const
{
    auto found = _index.find(key);
    return found == _index.end() ? Value::Null : found->second->second;
}

Value& ValueMap::operator[](const std::string& key) { return emplace(key, Value()).first->second; }

std::pair<ValueMap::iterator, bool> ValueMap::insert(const value_type& entry)
{
    return emplace(entry.first, entry.second);
}

std::pair<ValueMap::iterator, bool> ValueMap::insert(const std::string& key, Value value)
{
    return emplace(key, std::move(value));
}

std::pair<ValueMap::iterator, bool> ValueMap::emplace(const std::string& key, Value value)
{
    auto found = _index.find(key);
    if (found != _index.end())
        return {found->second, false};
    auto it = _entries.emplace(_entries.end(), key, std::move(value));
    // The view must be of the node's own key, since the caller's string may be gone after this
    // call.
    _index.emplace(std::string_view(it->first), it);
    return {it, true};
}

std::pair<ValueMap::iterator, bool> ValueMap::insert_or_assign(const std::string& key, Value value)
{
    auto found = _index.find(key);
    if (found != _index.end()) {
        found->second->second = std::move(value);
        return {found->second, false};
    }
    return emplace(key, std::move(value));
}

ValueMap::size_type ValueMap::erase(const std::string& key)
{
    auto found = _index.find(key);
    if (found == _index.end())
        return 0;
    // Taken out first, because erasing from the index invalidates found. The node goes last, as
    // the index entry's view reads its key.
    auto it = found->second;
    _index.erase(found);
    _entries.erase(it);
    return 1;
}

ValueMap::iterator ValueMap::erase(const_iterator pos)
{
    if (pos == _entries.cend())
        return _entries.end();
    _index.erase(std::string_view(pos->first));
    return _entries.erase(pos);
}

bool ValueMap::operator==(const ValueMap& other) const
{
    if (size() != other.size())
        return false;
    auto a = _entries.begin();
    auto b = other._entries.begin();
    for (; a != _entries.end(); ++a, ++b) {
        if (a->first != b->first || a->second != b->second)
            return false;
    }
    return true;
}

}  // namespace kiln
