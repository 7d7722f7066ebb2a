/*
 * Tests TWlScanList, the sorted lists of edges from which a container builds its grid. A member
 * records a component, or null for the container's border, along with a start or end flag, a
 * position and a cross position. Sorting, edge numbering, counting distinct positions, spans and
 * band sizes are all checked on one worked layout. Other tests cover overflow-free comparison and
 * a child destroyed while still listed.
 */
#include <gtest/gtest.h>

#include <random>

#include "WlLayoutFixtures.h"
#include "webloom/core/WlContainer.h"
#include "webloom/core/WlScanList.h"
#include "webloom/vcl/Exception.h"

namespace webloom {
namespace {

using wltest::TFixedElement;

// The edge lists of a 200 x 100 container holding T (10,10 80x20) and I (100,10 50x60),
// built and sorted the way the container builds them.
struct ExampleLists {
  // For each child, a start edge takes the other axis's start as its cross position, and an end
  // edge takes the other axis's far edge.
  ExampleLists() {
    T.SetBounds(10, 10, 80, 20);
    I.SetBounds(100, 10, 50, 60);
    auto add = [](TWlScanList& list, TWlComponent* c, bool start, int p, int cross) {
      list.Add(std::make_unique<TWlScanListMember>(c, start, p, cross));
    };
    // The border adds start 0 and end 200 to X, with cross 100, the height. Y gets end 100 with
    // cross 200.
    add(X, nullptr, true, 0, 0);
    add(X, nullptr, false, 200, 100);
    add(Y, nullptr, true, 0, 0);
    add(Y, nullptr, false, 100, 200);
    for (TFixedElement* c : {&I, &T}) {
      add(X, c, true, c->Left(), c->Top());
      add(X, c, false, c->Left() + c->Width(), c->Top() + c->Height());
      add(Y, c, true, c->Top(), c->Left());
      add(Y, c, false, c->Top() + c->Height(), c->Left() + c->Width());
    }
    X.Sort(ScanListSort);
    Y.Sort(ScanListSort);
  }
  TFixedElement T, I, Other;
  TWlScanList X{XLISTTYPE}, Y{YLISTTYPE};
};

TEST(TWlScanList, SortsByPositionThenCrossPosition) {
  ExampleLists e;
  std::vector<std::pair<int, int>> y;
  for (int i = 0; i < e.Y.Count(); ++i)
    y.emplace_back(e.Y.Items(i).Position, e.Y.Items(i).CrossPosition);
  // T's top and I's top both lie at 10; cross positions 10 and 100 put T first.
  EXPECT_EQ(y, (std::vector<std::pair<int, int>>{
                   {0, 0}, {10, 10}, {10, 100}, {30, 90}, {70, 150}, {100, 200}}));
  EXPECT_EQ(e.Y.Items(1).Component.Get(), &e.T);
  EXPECT_THROW(e.Y.Items(6), vcl::EListError);
  // The difference 2000000000 - (-2000000000) overflows int, so the expected 4000000000 shows that
  // the comparison is done in a wider type.
  TWlScanListMember low(nullptr, true, -2000000000, 0), high(nullptr, true, 2000000000, 0);
  EXPECT_LT(ScanListSort(low, high), 0) << "no overflow on distant positions";
  EXPECT_EQ(ScanListSort(high, low), 4000000000LL);
}

TEST(TWlScanList, NumbersChildEdgesWithoutTheBorders) {
  ExampleLists e;
  e.X.NotifyComponents();
  e.Y.NotifyComponents();
  EXPECT_EQ((std::vector<int>{e.T.GridLeft, e.T.GridRight, e.T.GridTop, e.T.GridBottom}),
            (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ((std::vector<int>{e.I.GridLeft, e.I.GridRight, e.I.GridTop, e.I.GridBottom}),
            (std::vector<int>{3, 4, 1, 3}));
  EXPECT_EQ(e.I.CalcRowSpan(), 2);
}

TEST(TWlScanList, PositionsSizesSpansAndBands) {
  ExampleLists e;
  // The sizes count distinct positions: six in X and five in Y.
  EXPECT_EQ(e.X.CalculateSize(), 6);
  EXPECT_EQ(e.Y.CalculateSize(), 5);
  EXPECT_EQ(TWlScanList(XLISTTYPE).CalculateSize(), 0);

  // GetElementPosition gives the index of the element's start among the distinct positions, and -1
  // for an element that is not listed.
  EXPECT_EQ(e.X.GetElementPosition(&e.T), 1);
  EXPECT_EQ(e.X.GetElementPosition(&e.I), 3);
  EXPECT_EQ(e.Y.GetElementPosition(&e.I), 1);
  EXPECT_EQ(e.X.GetElementPosition(nullptr), 0) << "the border counts";
  EXPECT_EQ(e.X.GetElementPosition(&e.Other), -1);

  // FindElementStart gives the index of the element's start member in the list itself. It matches
  // here because no two X edges share a position.
  EXPECT_EQ(e.X.FindElementStart(&e.T), 1);
  EXPECT_EQ(e.X.FindElementStart(&e.I), 3);
  EXPECT_EQ(e.X.FindElementStart(&e.Other), -1);

  e.X.CalculateSpanValues();
  e.Y.CalculateSpanValues();
  auto span = [](const TWlScanList& list, const TWlComponent* c) {
    return list.Items(list.FindElementStart(c)).Span;
  };
  EXPECT_EQ(span(e.X, &e.T), 1);
  EXPECT_EQ(span(e.X, &e.I), 1);
  EXPECT_EQ(span(e.Y, &e.T), 1);
  EXPECT_EQ(span(e.Y, &e.I), 2);
  // The border runs from the first distinct position to the last: 5 steps in X and 4 in Y.
  EXPECT_EQ(span(e.X, nullptr), 5) << "the border start spans to the border end";
  EXPECT_EQ(span(e.Y, nullptr), 4);

  auto sizes = [](const TWlScanList& list) {
    std::vector<int> result;
    for (const TWlSize& band : list.Bands()) {
      EXPECT_FALSE(band.Used);
      result.push_back(band.Size);
    }
    return result;
  };
  // Bands are the gaps between consecutive distinct positions, for example 90 - 10 = 80. None is
  // marked used before layout.
  EXPECT_EQ(sizes(e.X), (std::vector<int>{10, 80, 10, 50, 50}));
  EXPECT_EQ(sizes(e.Y), (std::vector<int>{10, 20, 40, 30}));
}

TEST(TWlScanList, SortByPositionOrdersLikeScanListSort) {
  // The fixed seed repeats the same 200 rounds on every run.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> pick(-3, 3);
  for (int round = 0; round < 200; ++round) {
    TWlScanList a(XLISTTYPE), b(XLISTTYPE);
    for (int k = 0; k < 12; ++k) {
      // Positions are multiples of 700000000 up to 2100000000, so differences overflow int. Values
      // repeat often, which makes the cross position decide many ties.
      int p = pick(random) * 700000000, cross = pick(random) * 700000000 + pick(random);
      a.Add(std::make_unique<TWlScanListMember>(nullptr, true, p, cross));
      b.Add(std::make_unique<TWlScanListMember>(nullptr, true, p, cross));
    }
    a.Sort(ScanListSort);
    b.SortByPosition();
    for (int i = 0; i < a.Count(); ++i) {
      ASSERT_EQ(a.Items(i).Position, b.Items(i).Position) << round;
      ASSERT_EQ(a.Items(i).CrossPosition, b.Items(i).CrossPosition) << round;
    }
  }
}

TEST(TWlScanList, ForgetsADestroyedChild) {
  auto child = std::make_unique<TFixedElement>();
  TWlScanList list(XLISTTYPE);
  list.Add(std::make_unique<TWlScanListMember>(child.get(), true, 5, 5));
  // Component tracks the child's lifetime and reads null once the child is destroyed.
  child.reset();
  EXPECT_EQ(list.Items(0).Component.Get(), nullptr);
  list.NotifyComponents();  // skips the member like a border
}

}  // namespace
}  // namespace webloom
