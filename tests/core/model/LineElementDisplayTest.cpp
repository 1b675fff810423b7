#include <gtest/gtest.h>
#include <memory>

#include "model/LineElement.h"
#include "model/Node.h"
#include "support/ModelFixture.h"

namespace {

class LineElementDisplayTest : public ModelFixture {};

using Ends = std::array<std::array<float, 3>, 2>;

TEST_F(LineElementDisplayTest, ShrunkEndsLieAtATenthFromEachEndAndFollowTheNodes) {
  auto i = std::make_unique<Node>(1, 0.0f, 0.0f, 0.0f);
  auto j = std::make_unique<Node>(2, 10.0f, 20.0f, -5.0f);
  {
    LineElement beam(kBeamColumn, i.get(), j.get());
    EXPECT_EQ(beam.ShrunkEndPoints(), (Ends{{{1, 2, -0.5f}, {9, 18, -4.5f}}}));
    // A moved node moves the shrunk line with it.
    j->SetPosition(0, 0, 10);
    EXPECT_EQ(beam.ShrunkEndPoints(), (Ends{{{0, 0, 1}, {0, 0, 9}}}));
    // A line of no length shrinks to its point, without NaN.
    j->SetPosition(0, 0, 0);
    EXPECT_EQ(beam.ShrunkEndPoints(), (Ends{{{0, 0, 0}, {0, 0, 0}}}));
  }
  LineElement loose(kBeamColumn, nullptr, nullptr);
  EXPECT_EQ(loose.ShrunkEndPoints(), Ends{});
}

}  // namespace
