#pragma once
// SlotList: a registry of live engine objects (the components a frame hook calls, animators,
// particle systems, agents, obstacles, bodies, colliders). Each entry keeps its own index in a
// std::size_t member that the list names, so adding and removing never search.
//
// The list does not own its entries; an entry must be removed before it dies. Two orders, chosen
// per registry:
//
//   SlotOrder::Stable  Remove leaves a hole (a null entry) and nothing moves until Compact(), which
//                      keeps the order in which entries were added. A pass written as
//                        for (std::size_t i = 0, n = list.Extent(); i < n; ++i)
//                          if (T* t = list[i]) ...
//                      therefore visits, in that order, every entry that was there when the pass
//                      began and was not removed before its turn, even when the pass itself adds
//                      or removes entries; entries added during the pass come after n and wait for
//                      the next pass (read Extent() each time round to visit them too).
//                      Compact() must not run inside a pass.
//   SlotOrder::Swap    Remove moves the last entry into the gap: no holes and O(1), but the order
//                      changes, so nothing may be removed while a pass runs over the list.
//
// Range-for visits the entries and skips holes; it is for passes that neither add nor remove.

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

enum class SlotOrder { Stable, Swap };

// The index an entry holds while it is in no list.
inline constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

template <class T, std::size_t T::*Slot, SlotOrder Order = SlotOrder::Stable>
class SlotList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;

    Iterator() = default;
    Iterator(T* const* at, T* const* end) : at_(at), end_(end) { SkipHoles(); }
    T* operator*() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      SkipHoles();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void SkipHoles() {
      while (at_ != end_ && !*at_) ++at_;
    }
    T* const* at_ = nullptr;
    T* const* end_ = nullptr;
  };

  // Adding an entry that is already in the list changes nothing.
  void Add(T& item) {
    if (Contains(item)) return;
    item.*Slot = entries_.size();
    entries_.push_back(&item);
  }

  // False when the item was not in the list.
  bool Remove(T& item) {
    if (!Contains(item)) return false;
    const std::size_t slot = item.*Slot;
    item.*Slot = kNoSlot;
    if constexpr (Order == SlotOrder::Stable) {
      entries_[slot] = nullptr;
      ++holes_;
    } else {
      if (slot + 1 != entries_.size()) {
        entries_[slot] = entries_.back();
        entries_[slot]->*Slot = slot;
      }
      entries_.pop_back();
    }
    return true;
  }

  bool Contains(const T& item) const {
    const std::size_t slot = item.*Slot;
    return slot < entries_.size() && entries_[slot] == &item;
  }

  // Entries in the list, holes not counted.
  std::size_t Count() const { return entries_.size() - holes_; }
  bool Empty() const { return Count() == 0; }
  // Where an index pass ends: entries and holes.
  std::size_t Extent() const { return entries_.size(); }
  // Null for a hole.
  T* operator[](std::size_t index) const { return entries_[index]; }

  Iterator begin() const { return {entries_.data(), entries_.data() + entries_.size()}; }
  Iterator end() const {
    T* const* last = entries_.data() + entries_.size();
    return {last, last};
  }

  // Closes the holes, keeping the order. Not inside a pass.
  void Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (T* entry : entries_) {
      if (!entry) continue;
      entry->*Slot = out;
      entries_[out++] = entry;
    }
    entries_.resize(out);
    holes_ = 0;
  }

  // Compacts once holes make up more than a quarter of a list of some size, so that a steady
  // trickle of removals costs no more than the passes themselves. Not inside a pass.
  void CompactWhenSparse() {
    if (holes_ > kSparseMinimumHoles && holes_ * 4 > entries_.size()) Compact();
  }

 private:
  static constexpr std::size_t kSparseMinimumHoles = 64;

  std::vector<T*> entries_;
  std::size_t holes_ = 0;  // always 0 for SlotOrder::Swap
};

}  // namespace engine
