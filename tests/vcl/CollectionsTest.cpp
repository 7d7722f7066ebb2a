/*
 * Tests for the string list, the pointer list, collections of items made by a factory, assignment
 * between persistent objects and the replaceable message dialog handler.
 */
#include <gtest/gtest.h>

#include "webloom/vcl/Collection.h"
#include "webloom/vcl/Dialogs.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/List.h"
#include "webloom/vcl/Strings.h"

namespace vcl {
namespace {

// Assign copies the lines, so later edits and additions to a leave b with its original two.
TEST(Strings, AssignCopiesLines) {
  TStringList a({"one", "two"});
  TStringList b;
  b.Assign(a);
  a.SetStrings(0, "changed");
  a.Add("three");
  EXPECT_EQ(b.Count(), 2);
  EXPECT_EQ(b[0], "one");
}

TEST(Strings, BadIndicesRaiseListErrors) {
  TStringList list({"a"});
  EXPECT_THROW(list.Strings(1), EListError);
  EXPECT_THROW(list.Strings(-1), EListError);
  EXPECT_THROW(list.Delete(3), EListError);
  try {
    list.Strings(5);
  } catch (const EListError& e) {
    // The message carries the offending index.
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
}

TEST(List, ReferencesWithSortAndRemove) {
  int a = 3, b = 1, c = 2;
  TList<int> list;
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  // The comparator returns negative, zero or positive like a subtraction, giving ascending order
  // 1, 2, 3.
  list.Sort([](int* x, int* y) { return *x - *y; });
  EXPECT_EQ(*list[0], 1);
  EXPECT_EQ(*list[2], 3);
  // Remove returns the index the pointer held after sorting: c points at 2, which sat at index 1.
  EXPECT_EQ(list.Remove(&c), 1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_THROW(list.Items(2), EListError);
}

class Item : public TCollectionItem {
 public:
  using TCollectionItem::TCollectionItem;
  int Value = 0;
  void Assign(const TPersistent& source) override {
    // Copies Value only from another Item; any other source falls through to the base class.
    if (auto* other = dynamic_cast<const Item*>(&source)) {
      Value = other->Value;
      return;
    }
    TCollectionItem::Assign(source);
  }
};

// The collection builds its items through this factory, which is why the static_cast to Item is
// valid.
TCollection::ItemFactory ItemFactory() {
  return
      [](TCollection* c) -> std::unique_ptr<TCollectionItem> { return std::make_unique<Item>(c); };
}

TEST(Collection, AssignMakesIndependentCopies) {
  TCollection a(ItemFactory()), b(ItemFactory());
  static_cast<Item*>(a.Add())->Value = 7;
  static_cast<Item*>(a.Add())->Value = 8;
  b.Add();
  // Assign replaces b's one item with copies of a's two, owned by b and renumbered.
  b.Assign(a);
  ASSERT_EQ(b.Count(), 2);
  static_cast<Item*>(a.Items(0))->Value = 0;
  EXPECT_EQ(static_cast<Item*>(b.Items(0))->Value, 7);
  EXPECT_EQ(b.Items(1)->Index(), 1);
  EXPECT_EQ(b.Items(1)->GetOwner(), &b);
  // Assigning a collection to itself keeps its items.
  b.Assign(b);
  EXPECT_EQ(b.Count(), 2);
}

TEST(Persistent, AssignBetweenUnrelatedClassesRaises) {
  TStringList list;
  TCollection collection(ItemFactory());
  EXPECT_THROW(list.Assign(collection), Exception);
}

TEST(Dialogs, InstalledHandlerSeesTheMessage) {
  std::string seen;
  // The previous handler is kept and put back at the end so other tests see the original
  // behaviour.
  auto previous = SetMessageDlgHandler([&](const std::string& m, TMsgDlgType, unsigned, long) {
    seen = m;
    return TModalResult::mrOk;
  });
  EXPECT_EQ(MessageDlg("hello", TMsgDlgType::mtWarning, mbOK, 0), TModalResult::mrOk);
  EXPECT_EQ(seen, "hello");
  SetMessageDlgHandler(previous);
}

}  // namespace
}  // namespace vcl
