/*
 * Checks the energy window by what it displays: the pixels of its picture, its three percentage
 * captions and its two tick boxes. Each test builds a map of columns, opens a form of its own on
 * it through Open and then clicks boxes or reads pixels, so no test depends on another. The pixel
 * positions assume a 500 × 500 picture with value 0 at y = 450, and in the stacking and group
 * tests a total of 3 spans 368 pixels upwards.
 */
#include "results/TShowEnergyForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

#include "support/EnergyColumns.h"

#include <memory>

namespace {

using Columns = std::map<int, std::vector<float>>;


// The number of rows comes from column 0 unless given, so the map must hold key 0 even when that
// column is empty. The form has no parent and belongs to the returned pointer; a test must not
// close it, since WA_DeleteOnClose would delete it a second time.
std::unique_ptr<TShowEnergyForm> Open(const Columns& c, int rows = -1) {
  if (rows < 0) rows = static_cast<int>(c.at(0).size());
  return std::make_unique<TShowEnergyForm>(nullptr, rows, static_cast<int>(c.size()), c);
}

// Counts exact matches only, so a pixel blended at a smoothed edge is left out; hence the tests
// compare with lower bounds, or with 0.
int CountPixels(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) ++count;
  return count;
}

std::vector<std::string> Captions(const TShowEnergyForm& f) {
  return {f.Kinematic_Panel->text().toStdString(), f.Damping_Panel->text().toStdString(),
          f.Strain_Panel->text().toStdString()};
}

TEST(TShowEnergyFormTest, TheWindowShowsItsCaptionGroupAndUntickedBoxes) {
  auto f = Open(MakeEnergyColumns({0, 10}, 1, 1, 1, 1));
  EXPECT_EQ(f->windowTitle(), "Energy Distribution");
  EXPECT_EQ(f->EnergyGroupBox->title(), "Energy Distribution");
  EXPECT_EQ(f->InputEnergy_CheckBox->text(), "Show Input Energy");
  EXPECT_EQ(f->Group_CheckBox->text(), "Show Group Energy");
  EXPECT_FALSE(f->InputEnergy_CheckBox->isChecked());
  EXPECT_FALSE(f->Group_CheckBox->isChecked());
  EXPECT_EQ(f->Picture().size(), QSize(500, 500));
  EXPECT_TRUE(f->testAttribute(Qt::WA_DeleteOnClose));
}

TEST(TShowEnergyFormTest, TheBandsAreStackedAndFilledInTheirColours) {
  auto f = Open(MakeEnergyColumns({0, 10, 20, 30, 40}, 1, 1, 1, 1));
  const QImage& p = f->Picture();
  // With energies 1, 1 and 1 the band edges lie at 450 − 368 ÷ 3 ≈ 327, then about 205, then 82.
  // The probes at y = 390, 270 and 150 fall well inside the bands, and y = 70 lies above the
  // stack.
  EXPECT_EQ(p.pixelColor(234, 390), QColor(0, 255, 255));
  EXPECT_EQ(p.pixelColor(234, 270), QColor(255, 0, 255));
  EXPECT_EQ(p.pixelColor(234, 150), QColor(255, 255, 0));
  EXPECT_EQ(p.pixelColor(234, 70), QColor(0, 0, 0));
  // Beyond the last time nothing is filled.
  EXPECT_EQ(p.pixelColor(430, 390), QColor(0, 0, 0));
  EXPECT_EQ(Captions(*f), (std::vector<std::string>{"33.3%", "33.3%", "33.3%"}));
  // The axis and the labels are white.
  EXPECT_EQ(p.pixelColor(300, 450), QColor(255, 255, 255));
  EXPECT_GT(CountPixels(p, Qt::white), 800);
}

TEST(TShowEnergyFormTest, ThePanelsShowTheSharesOfTheWholeHistory) {
  // The shares are of 30 + 15 + 5 = 50, so 30 gives 60.0%.
  auto f = Open(MakeEnergyColumns({0, 1}, 0, 30, 15, 5));
  EXPECT_EQ(Captions(*f), (std::vector<std::string>{"60.0%", "30.0%", "10.0%"}));
}

TEST(TShowEnergyFormTest, TheInputEnergyIsDrawnRedOnlyWhileTicked) {
  auto f = Open(MakeEnergyColumns({0, 10, 20, 30, 40}, 2, 1, 1, 1));
  // A copy, not a reference, so that it keeps the unticked picture when the clicks redraw the
  // form's own.
  const QImage before = f->Picture();
  EXPECT_EQ(CountPixels(before, QColor(255, 0, 0)), 0);
  f->InputEnergy_CheckBox->click();
  EXPECT_GT(CountPixels(f->Picture(), QColor(255, 0, 0)), 100);
  f->InputEnergy_CheckBox->click();
  // Each click draws the whole picture anew.
  EXPECT_EQ(f->Picture(), before);
}

TEST(TShowEnergyFormTest, GroupCurvesInTheirColoursWhileTicked) {
  // Group 6 holds 0.5, group 7 holds 1: group 7's curve is at 1.5.
  auto f = Open(MakeEnergyColumns({0, 10, 20, 30, 40}, 0, 1, 1, 1,
                            {std::vector<float>(5, 0.5f), std::vector<float>(5, 1.0f)}));
  const QColor six(253, 2, 197), seven(124, 131, 76);
  EXPECT_EQ(CountPixels(f->Picture(), six), 0);
  f->Group_CheckBox->click();
  const QImage& p = f->Picture();
  EXPECT_GT(CountPixels(p, six), 50);
  EXPECT_GT(CountPixels(p, seven), 50);
  // The curves run along y = trunc(450 − value × 368 ÷ 3).
  int onSix = 0, onSeven = 0;
  // Value 0.5 gives 450 − 61.3, cut to 388, and 1.5 gives 450 − 184 = 266. The scan starts to the
  // right of the vertical axis at x = 50.
  for (int x = 60; x < 410; ++x) {
    onSix += p.pixelColor(x, 388) == six;
    onSeven += p.pixelColor(x, 266) == seven;
  }
  EXPECT_GT(onSix, 50);
  EXPECT_GT(onSeven, 50);
}

TEST(TShowEnergyFormTest, SixColumnsDrawNoGroupCurveEvenWhenTicked) {
  auto f = Open(MakeEnergyColumns({0, 10, 20}, 1, 1, 1, 1));
  const QImage before = f->Picture();
  f->Group_CheckBox->click();
  EXPECT_EQ(f->Picture(), before);
}

TEST(TShowEnergyFormTest, WithoutTimeSpanOrEnergyOnlyTheAxesAreDrawn) {
  struct Case {
    const char* name;
    Columns columns;
  };
  const std::vector<Case> cases = {
      {"no row", MakeEnergyColumns({}, 0, 0, 0, 0)},
      {"one row", MakeEnergyColumns({0}, 1, 1, 1, 1)},
      {"zero time span", MakeEnergyColumns({0, 0}, 1, 1, 1, 1)},
      {"all energies 0", MakeEnergyColumns({0, 1, 2}, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = Open(c.columns);
    // Ticked so that the check for red also covers the input energy curve.
    f->InputEnergy_CheckBox->click();
    const QImage& p = f->Picture();
    for (const QColor& colour : {QColor(255, 255, 0), QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 0, 0)})
      EXPECT_EQ(CountPixels(p, colour), 0);
    // The vertical axis is there.
    EXPECT_EQ(p.pixelColor(50, 300), QColor(255, 255, 255));
  }
  // In these two cases the energies sum to 0, so the captions must read 0.0% and not the result of
  // a division by zero.
  for (const Case& c : {cases[0], cases[3]}) {
    SCOPED_TRACE(c.name);
    auto f = Open(c.columns);
    EXPECT_EQ(Captions(*f), (std::vector<std::string>{"0.0%", "0.0%", "0.0%"}));
  }
}

}  // namespace
