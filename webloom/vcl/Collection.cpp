// Collection: an owned, ordered list of items of one item class, copied item by item.
#include "webloom/vcl/Collection.h"

#include "webloom/vcl/Exception.h"

namespace vcl {

int TCollectionItem::Index() const {
  for (int i = 0; i < FCollection->Count(); ++i)
    if (FCollection->Items(i) == this) return i;
  return -1;
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

TCollection::~TCollection() { Clear(); }

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

TCollectionItem* TCollection::Add() {
  FItems.push_back(FFactory(this));
  return FItems.back().get();
}

void TCollection::Delete(int index) {
  if (index < 0 || index >= Count()) ListIndexError(index);
  FItems.erase(FItems.begin() + index);
}

void TCollection::Clear() {
  // Free items from the back so an item's destructor never sees a half-cleared list.
  while (!FItems.empty()) FItems.pop_back();
}

void TCollection::Assign(const TPersistent& source) {
  auto* other = dynamic_cast<const TCollection*>(&source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  if (other == this) return;
  // Build the copies first, so a failing item copy leaves this collection unchanged.
  std::vector<std::unique_ptr<TCollectionItem>> copies;
  for (int i = 0; i < other->Count(); ++i) {
    copies.push_back(FFactory(this));
    copies.back()->Assign(*other->Items(i));
  }
  Clear();
  FItems = std::move(copies);
}

}  // namespace vcl
