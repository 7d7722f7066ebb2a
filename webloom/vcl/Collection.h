// Collection: an owned, ordered list of items of one item class, copied item by item.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "webloom/vcl/Persistent.h"

namespace vcl {

class TCollection;

/// One item of a collection. Items are created by their collection and die with it.
class TCollectionItem : public TPersistent {
 public:
  explicit TCollectionItem(TCollection* collection) : FCollection(collection) {}
  TCollection* Collection() const { return FCollection; }
  /// Position of the item in its collection.
  int Index() const;
  TPersistent* GetOwner() const override;

 private:
  TCollection* FCollection;  // a reference, not owned: the collection owns the item
};

/// An ordered list of items that the collection creates with its item factory and owns.
/// Assign from another collection replaces every item by a new one that Assigns the
/// source item.
class TCollection : public TPersistent {
 public:
  using ItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection*)>;

  explicit TCollection(ItemFactory factory) : FFactory(std::move(factory)) {}
  ~TCollection() override;

  int Count() const { return static_cast<int>(FItems.size()); }
  TCollectionItem* Items(int index) const;
  /// Creates a new item at the end and returns it.
  TCollectionItem* Add();
  void Delete(int index);
  void Clear();
  void Assign(const TPersistent& source) override;

 private:
  ItemFactory FFactory;
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
};

}  // namespace vcl
