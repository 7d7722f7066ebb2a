// AddressTable: sets and maps keyed by addresses, held in one open-addressed table.
//
// Walks over many components (the scripts a list has taken, the components of a dependency
// graph, the properties a reader has set) need a set or a map keyed by object addresses. A
// node-based hash table allocates one block per entry; this one keeps its entries in one
// array, so a table of n entries costs a few blocks, not n.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vcl {

/// A map from keys made of one or two addresses to values. A key holding only null
/// addresses marks an empty slot: it is never found, and must not be inserted. The table is at most
/// half full, so every probe ends soon at an empty slot; it grows by doubling.
template <class Key, class Value>
class TAddressTable {
 public:
  /// The value stored under key, or none.
  Value* Find(const Key& key) {
    const std::size_t slot = Index(key);
    return slot == kAbsent ? nullptr : &FSlots[slot].second;
  }
  const Value* Find(const Key& key) const {
    const std::size_t slot = Index(key);
    return slot == kAbsent ? nullptr : &FSlots[slot].second;
  }
  bool Contains(const Key& key) const { return Find(key) != nullptr; }
  /// Stores value under key unless key is present; returns the stored value and whether it
  /// was added.
  std::pair<Value*, bool> Insert(const Key& key, Value value = Value()) {
    if (2 * (FCount + 1) > FSlots.size()) Grow();
    TSlot& slot = FSlots[Probe(key)];
    if (slot.first == key) return {&slot.second, false};
    slot = TSlot(key, std::move(value));
    ++FCount;
    return {&slot.second, true};
  }
  std::size_t Count() const { return FCount; }
  /// Empties the table and keeps its size: adding back no more than it held allocates
  /// nothing.
  void Clear() {
    std::fill(FSlots.begin(), FSlots.end(), TSlot());
    FCount = 0;
  }
  /// Makes room for count entries at once.
  void Reserve(std::size_t count) {
    while (2 * count > FSlots.size()) Grow();
  }

 private:
  using TSlot = std::pair<Key, Value>;
  static constexpr std::size_t kAbsent = ~std::size_t(0);

  std::size_t Index(const Key& key) const {
    if (FSlots.empty() || key == Key()) return kAbsent;
    const std::size_t slot = Probe(key);
    return FSlots[slot].first == key ? slot : kAbsent;
  }

  static std::uintptr_t Bits(const void* address) {
    return reinterpret_cast<std::uintptr_t>(address);
  }
  static std::uint64_t Hash(const void* address) { return Bits(address) >> 3; }
  template <class A, class B>
  static std::uint64_t Hash(const std::pair<A, B>& pair) {
    return Hash(pair.first) * 31 + Hash(pair.second);
  }
  /// The slot holding key, or the empty slot where it would go (Fibonacci hashing).
  std::size_t Probe(const Key& key) const {
    const TSlot* slots = FSlots.data();
    const std::size_t mask = FSlots.size() - 1;
    const Key empty{};
    std::size_t slot =
        static_cast<std::size_t>((Hash(key) * UINT64_C(0x9E3779B97F4A7C15)) >> 32) & mask;
    while (!(slots[slot].first == empty) && !(slots[slot].first == key)) slot = (slot + 1) & mask;
    return slot;
  }
  void Grow() {
    std::vector<TSlot> old(FSlots.empty() ? 16 : 2 * FSlots.size());
    old.swap(FSlots);
    for (TSlot& entry : old)
      if (!(entry.first == Key())) FSlots[Probe(entry.first)] = std::move(entry);
  }

  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
};

/// A set of keys made of one or two addresses.
template <class Key>
class TAddressSet {
 public:
  bool Contains(const Key& key) const { return FTable.Contains(key); }
  /// Adds key; false when it was present already.
  bool Insert(const Key& key) { return FTable.Insert(key).second; }
  std::size_t Count() const { return FTable.Count(); }
  /// Empties the set and keeps its table: adding back no more than it held allocates
  /// nothing.
  void Clear() { FTable.Clear(); }

 private:
  struct TNone {};
  TAddressTable<Key, TNone> FTable;
};

}  // namespace vcl
