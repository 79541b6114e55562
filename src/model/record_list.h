// An ordered list of records with stable addresses: a record found once stays
// valid while others are added or removed. Iterates over the records
// themselves, in list order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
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
        Iter& operator++() { ++it_; return *this; }
        Iter operator++(int) { Iter old = *this; ++it_; return old; }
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
        return *this;
    }
    RecordList(RecordList&&) noexcept = default;
    RecordList& operator=(RecordList&&) noexcept = default;

    T& pushBack(T record) { return *items_.emplace_back(std::make_unique<T>(std::move(record))); }
    T& pushFront(T record) {
        return **items_.insert(items_.begin(), std::make_unique<T>(std::move(record)));
    }
    // Removes the record at `record`'s address; false when it is not in the list.
    bool erase(const T* record) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == record; });
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    void clear() { items_.clear(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) { return *items_[i]; }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    T& front() { return *items_.front(); }
    T& back() { return *items_.back(); }

    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

    // The first record for which pred holds, or null.
    template <typename Pred>
    T* findIf(Pred pred) {
        for (auto& p : items_) if (pred(*p)) return p.get();
        return nullptr;
    }
    template <typename Pred>
    const T* findIf(Pred pred) const {
        for (const auto& p : items_) if (pred(*p)) return p.get();
        return nullptr;
    }

private:
    Store items_;
};

}  // namespace kestrin
