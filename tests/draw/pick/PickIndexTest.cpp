#include "pick/PickIndex.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "pick/PickEngine.h"
#include "support/gl/GLFixture.h"

namespace {

// Segments scattered through a box of ±100, as a 3D view's line elements.
std::vector<std::array<float, 6>> Scatter(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> at(-100, 100), step(-15, 15);
  std::vector<std::array<float, 6>> out;
  for (int k = 0; k < count; ++k) {
    const float x = at(random), y = at(random), z = at(random);
    out.push_back({x, y, z, x + step(random), y + step(random), z + step(random)});
  }
  return out;
}

// In the pick passes of a perspective view and of a flat (plane view)
// model, the index finds every item the engine's own test on its points
// would keep, in rising order, and leaves out most of the rest.
TEST(PickIndexTest, QueryKeepsEveryItemThePointTestKeeps) {
  GLContext gl(400, 300);
  ASSERT_TRUE(gl.Valid()) << "no compatibility-profile OpenGL context (run under Xvfb)";
  for (const bool flat : {false, true}) {
    std::vector<std::array<float, 6>> items = Scatter(3000, flat ? 7u : 3u);
    if (flat)
      for (auto& s : items) s[2] = s[5] = 0;
    PickIndex index;
    for (const auto& s : items) index.Add(s.data(), 2);
    index.Build();
    ASSERT_EQ(index.Size(), items.size());

    PickEngine engine;
    std::vector<int> found, expected;
    PickEngine::Pass pass;
    pass.projection = [flat] {
      if (flat)
        glOrtho(-120, 120, -90, 90, -10, 10);
      else
        gluPerspective(40, 400.0 / 300.0, 1, 1000);
    };
    pass.modelview = [flat] {
      if (!flat) gluLookAt(150, 120, 260, 0, 0, 0, 0, 1, 0);
    };
    pass.model = [&] {
      index.Query(engine, found);
      expected.clear();
      for (std::size_t k = 0; k < items.size(); ++k)
        if (!engine.OutsidePickRegion(items[k].data(), 2)) expected.push_back(static_cast<int>(k));
    };
    for (const auto& [x, y, w, h] : std::vector<std::array<int, 4>>{
             {200, 150, 5, 5}, {37, 260, 5, 5}, {390, 10, 7, 7}, {120, 90, 80, 40}, {200, 150, 400, 300}}) {
      SCOPED_TRACE(testing::Message() << (flat ? "flat " : "perspective ") << x << ", " << y << " " << w << " x " << h);
      engine.PickInRectangle(x - w / 2, y - h / 2, x + w / 2, y + h / 2, pass);
      EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
      EXPECT_TRUE(std::includes(found.begin(), found.end(), expected.begin(), expected.end()));
      // Boxes are looser than segments, never by much in number.
      EXPECT_LE(found.size(), 2 * expected.size() + 20);
    }
  }
}

TEST(PickIndexTest, EmptyIndexAndMerging) {
  PickIndex index;
  index.Build();
  EXPECT_EQ(index.Size(), 0u);
  std::vector<int> out{9};
  PickIndex::MergeSorted({1, 4, 7}, {2, 4, 9}, out);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 4, 7, 9}));
  PickIndex::MergeSorted({}, {}, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
