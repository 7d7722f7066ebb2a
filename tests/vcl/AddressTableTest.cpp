#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "webloom/vcl/AddressTable.h"

namespace vcl {
namespace {

TEST(AddressTable, KeepsEveryEntryThroughGrowth) {
  // Neighbouring addresses, as objects allocated one after another have, through many
  // doublings: every key keeps its value and is found again; an absent key is not.
  std::vector<int> objects(50000);
  TAddressTable<const int*, int> table;
  for (int i = 0; i < static_cast<int>(objects.size()); ++i)
    ASSERT_TRUE(table.Insert(&objects[static_cast<size_t>(i)], i).second) << i;
  EXPECT_EQ(table.Count(), objects.size());
  for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
    const int* key = &objects[static_cast<size_t>(i)];
    const auto [value, added] = table.Insert(key, -1);
    EXPECT_FALSE(added);
    ASSERT_EQ(*value, i);
    ASSERT_EQ(*table.Find(key), i);
  }
  const int other = 0;
  EXPECT_EQ(table.Find(&other), nullptr);
  const TAddressTable<const int*, int> empty;
  EXPECT_EQ(empty.Find(&other), nullptr);
}

TEST(AddressSet, PairsOfAddressesAndClearing) {
  int a = 0, b = 0, c = 0;
  TAddressSet<std::pair<const void*, const void*>> set;
  EXPECT_TRUE(set.Insert({&a, &b}));
  EXPECT_TRUE(set.Insert({&b, &a}));  // the order of the two addresses counts
  EXPECT_TRUE(set.Insert({&a, nullptr}));
  EXPECT_FALSE(set.Insert({&a, &b}));
  EXPECT_TRUE(set.Contains({&b, &a}));
  EXPECT_FALSE(set.Contains({&a, &c}));
  EXPECT_EQ(set.Count(), 3u);
  set.Clear();
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_FALSE(set.Contains({&a, &b}));
  EXPECT_TRUE(set.Insert({&a, &b}));
}

}  // namespace
}  // namespace vcl
