/*
 * Checks the inclined-plane dialog: its start state, the plane it computes from three points, and
 * the domain sliders that limit each other. There is no common SetUp for the dialog; a test first
 * puts the planes or grid lines it needs into GridDB and then calls Open. Results are compared as
 * the texts of the edit fields, so the number format is pinned along with the value.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "GeometryDialogFixture.h"
#include "dialogs/TEditInclinedPlaneForm.h"

namespace {

class TEditInclinedPlaneFormTest : public GeometryDialogFixture {
 protected:
  TEditInclinedPlaneForm* Open() {
    form->EditInclinedPlane1->trigger();
    return form->EditInclinedPlaneForm;
  }
  // The nine texts run point by point, X Y Z of point 1 first, in the order of PointEdits.
  static void TypePoints(TEditInclinedPlaneForm* d, std::array<const char*, 9> texts) {
    for (int i = 0; i < 9; ++i) d->PointEdits[i]->setText(texts[static_cast<std::size_t>(i)]);
  }
  static std::vector<QString> Coefficients(TEditInclinedPlaneForm* d) {
    return {d->AEdit->text(), d->BEdit->text(), d->CEdit->text(), d->DEdit->text()};
  }
};

}  // namespace

TEST_F(TEditInclinedPlaneFormTest, StartTextsAndControlsWithoutEffectDisabled) {
  GridDB::Instance()->AddInclinedPlane(std::make_unique<InclinedPlane>("Roof", 1, 1, 1, -1));
  TEditInclinedPlaneForm* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Edit Inclined Plane");
  const char* starts[9] = {"0", "9000", "9000", "9000", "0", "0", "9000", "9000", "9000"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(d->PointEdits[i]->text(), starts[i]) << i;  // X1 Y1 Z1 X2 …
  for (int i = 0; i < 6; ++i) {
    // Even indexes are the lower bounds and odd ones the upper bounds, a pair for each axis.
    EXPECT_EQ(d->DomainEdits[i]->text(), i % 2 ? "1000" : "0");
    EXPECT_EQ(d->DomainBars[i]->maximum(), 10);
  }
  EXPECT_FALSE(d->DeleteButton->isEnabled());
  EXPECT_FALSE(d->ModifyButton->isEnabled());
  EXPECT_FALSE(d->SolveButton->isEnabled());
  EXPECT_FALSE(d->ComboBox1->isEnabled());
  ASSERT_EQ(d->ListBox1->count(), 1);
  d->ListBox1->setCurrentRow(0);
  // The handler is called directly and works on the current row, so the row must be set first.
  d->ListBox1DblClick();
  EXPECT_EQ(d->ComboBox1->currentText(), "Roof");
}

TEST_F(TEditInclinedPlaneFormTest, CountGivesThePlaneInEitherPointOrderAndErrorForCollinearPoints) {
  TEditInclinedPlaneForm* d = Open();
  ASSERT_NE(d, nullptr);
  // All three points satisfy x + y + z - 1 = 0; the second gives 2 + 0 - 1 - 1 = 0. The
  // coefficient of z is scaled to 1.
  TypePoints(d, {"1", "0", "0", "2", "0", "-1", "1", "1", "-1"});
  d->Button1->click();
  EXPECT_EQ(Coefficients(d), (std::vector<QString>{"1", "1", "1", "-1"}));
  // Swapping points 2 and 3 turns the normal from (1, 1, 1) to (-1, -1, -1); scaling z back to 1
  // must give the same four texts. A is cleared first so that a leftover result cannot pass.
  TypePoints(d, {"1", "0", "0", "1", "1", "-1", "2", "0", "-1"});
  d->AEdit->clear();
  d->Button1->click();
  EXPECT_EQ(Coefficients(d), (std::vector<QString>{"1", "1", "1", "-1"}));
  EXPECT_TRUE(user.entries.empty());

  TypePoints(d, {"0", "0", "0", "1", "1", "1", "2", "2", "2"});
  d->Button1->click();
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{
                "Error: the points 1, 2 and 3 give no plane a x + b y + z + d = 0: they lie on one "
                "line, or in a plane parallel to the Z axis."});
  // The failed count leaves the earlier coefficients in place.
  EXPECT_EQ(d->AEdit->text(), "1");
}

TEST_F(TEditInclinedPlaneFormTest, DomainBarsSpanTheGridAndPushTheOppositeBar) {
  // The X lines span 0 to 12 and a bar has 10 steps, so one step is 1.2: position 5 gives 6 and
  // position 3 gives 3.6.
  GridDB::Instance()->gridLines[kPlaneX] = {0, 6, 12};
  TEditInclinedPlaneForm* d = Open();
  ASSERT_NE(d, nullptr);
  d->DomainBars[0]->setValue(5);
  EXPECT_EQ(d->DomainEdits[0]->text(), "6.");
  EXPECT_EQ(d->DomainBars[1]->value(), 0);  // 1000 stays above
  d->DomainBars[1]->setValue(3);             // 3.6 is not above 6: the minimum follows
  EXPECT_EQ(d->DomainEdits[1]->text(), "3.6");
  EXPECT_EQ(d->DomainBars[0]->value(), 3);
  EXPECT_EQ(d->DomainEdits[0]->text(), "3.6");
}
