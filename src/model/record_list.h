// An ordered list of records with stable addresses: a record found once stays
// valid while others are added or removed. Iterates over the records
// themselves, in list order. Records with a name are found by it through an
// index the list keeps.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrin {

template <typename T>
class RecordList {
    using Store = std::vector<std::unique_ptr<T>>;

    template <typename Ref, typename BaseIt>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::remove_reference_t<Ref>*;
        using reference = Ref;
        Iter() = default;
        explicit Iter(BaseIt it) : it_(it) {}
        Ref operator*() const { return **it_; }
        pointer operator->() const { return it_->get(); }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++it_;
            return old;
        }
        bool operator==(const Iter& other) const { return it_ == other.it_; }
        BaseIt base() const { return it_; }

    private:
        BaseIt it_{};
    };

public:
    using iterator = Iter<T&, typename Store::iterator>;
    using const_iterator = Iter<const T&, typename Store::const_iterator>;

    RecordList() = default;
    RecordList(const RecordList& other) { *this = other; }
    RecordList& operator=(const RecordList& other) {
        if (this == &other) return *this;
        items_.clear();
        items_.reserve(other.items_.size());
        for (const auto& item : other.items_) items_.push_back(std::make_unique<T>(*item));
        forgetIndex();
        return *this;
    }
    // Records keep their addresses when the list moves, and so does the index.
    RecordList(RecordList&& other) noexcept
        : items_(std::move(other.items_)), byName_(std::move(other.byName_)), indexed_(other.indexed_) {
        other.items_.clear();
        other.forgetIndex();
    }
    RecordList& operator=(RecordList&& other) noexcept {
        if (this == &other) return *this;
        items_ = std::move(other.items_);
        byName_ = std::move(other.byName_);
        indexed_ = other.indexed_;
        other.items_.clear();
        other.forgetIndex();
        return *this;
    }

    T& pushBack(T record) {
        T& added = *items_.emplace_back(std::make_unique<T>(std::move(record)));
        if constexpr (kNamed) {
            if (indexed_) byName_.emplace(added.name, &added);  // an earlier record of the name stays first
        }
        return added;
    }
    T& pushFront(T record) {
        T& added = **items_.insert(items_.begin(), std::make_unique<T>(std::move(record)));
        if constexpr (kNamed) {
            if (indexed_) byName_.insert_or_assign(added.name, &added);  // now the first of its name
        }
        return added;
    }
    // Removes the record at `record`'s address; false when it is not in the list.
    bool erase(const T* record) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == record; });
        if (it == items_.end()) return false;
        items_.erase(it);
        forgetIndex();
        return true;
    }
    void clear() {
        items_.clear();
        forgetIndex();
    }

    // The first record of the name, through an index kept right by every
    // insert, removal and rename() of this list (built on first use). A name
    // changed behind the list's back is still found: the index is then built
    // again. An empty name never matches.
    const T* findByName(std::string_view name) const {
        if (name.empty()) return nullptr;
        if (!indexed_) buildIndex();
        if (auto it = byName_.find(std::string(name)); it != byName_.end() && it->second->name == name)
            return it->second;
        const T* found = findIf([&](const T& r) { return r.name == name; });
        if (found) buildIndex();
        return found;
    }
    T* findByName(std::string_view name) {
        return const_cast<T*>(static_cast<const RecordList*>(this)->findByName(name));
    }
    // Whether a record has the name, by the index alone: the cheap test before
    // an insert, for lists whose names change only through rename().
    bool hasIndexedName(std::string_view name) const {
        if (name.empty()) return false;
        if (!indexed_) buildIndex();
        const auto it = byName_.find(std::string(name));
        return it != byName_.end() && it->second->name == name;
    }
    // Gives a record of this list a new name.
    void rename(T& record, std::string_view newName) {
        record.name = std::string(newName);
        forgetIndex();
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) { return *items_[i]; }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    T& front() { return *items_.front(); }
    T& back() { return *items_.back(); }
    // Same records in the same order, compared by value.
    bool operator==(const RecordList& other) const {
        return std::equal(items_.begin(), items_.end(), other.items_.begin(), other.items_.end(),
                          [](const auto& a, const auto& b) { return *a == *b; });
    }

    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

    // The first record for which pred holds, or null.
    template <typename Pred>
    T* findIf(Pred pred) {
        for (auto& p : items_)
            if (pred(*p)) return p.get();
        return nullptr;
    }
    template <typename Pred>
    const T* findIf(Pred pred) const {
        for (const auto& p : items_)
            if (pred(*p)) return p.get();
        return nullptr;
    }

private:
    static constexpr bool kNamed = requires(const T& r) {
        { r.name } -> std::convertible_to<std::string>;
    };

    void buildIndex() const {
        if constexpr (kNamed) {
            byName_.clear();
            byName_.reserve(items_.size());
            for (const auto& p : items_) byName_.emplace(p->name, p.get());
            indexed_ = true;
        }
    }
    void forgetIndex() {
        byName_.clear();
        indexed_ = false;
    }

    Store items_;
    // Name → first record of that name; rebuilt lazily after a removal or rename.
    mutable std::unordered_map<std::string, T*> byName_;
    mutable bool indexed_ = false;
};

}  // namespace kestrin
