// Define > Define Frame Sections, "Edit/Show Section": a section of an
// entered page (its eight properties typed) or of a concrete page (its
// dimensions) picked from the List and given numbers that make no section
// the solver can use is refused by the field's name after "Modify ...?",
// in a box above the dialog; the section keeps what it had, the field keeps
// what the user typed, and F12 then writes the project's bytes unchanged.
// Checked with the window manager running; keys go to the widget that has
// the focus.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/sections/TSectionDefineForm.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "ui/dialogs/sections/SectionListChoice.h"

namespace {

namespace fs = std::filesystem;
using namespace ConcretePage;

// A section of every concrete kind (the rectangle C1, the circle D1, the
// single wing W1, the two wings T1, the shear wall S1, the brick wall B1),
// with a section of each entered page beside them: G1 (one material), G2
// (five) and G3 (nine).
const char* const kConcreteProject = KELMIR_FILES_TEST_DATA "/rc_every_kind_saved.ipt";
const char* const kEntered =
    "Material  Elastic  M1  2e+08  0.3\n"
    "Section  BCSection  G1  M1  0  0.02  0.0002  0.0001  1e-06  0.001  0.0005  0.01  0.01\n"
    "Section  BCSection02  G2  M1  M1  M1  M1  M1  0  0.02  0.0002  0.0001  1e-06  0.001  0.0005  0.01  0.01\n"
    "Section  BCSection03  G3  M1  M1  M1  M1  M1  M1  M1  M1  M1  0  0.02  0.0002  0.0001  1e-06  0.001  0.0005  "
    "0.01  0.01\n";

class SectionEditShapeRefusalsTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    std::string text = Slurp(kConcreteProject);
    const std::string surface = "InteractionSurface  RC  IS1";
    ASSERT_NE(text.find(surface), std::string::npos);
    text.insert(text.find(surface), kEntered);
    Spit(project, text);
    form->resize(1280, 800);
    OpenProject(project.string());
    ASSERT_NE(sections->GetSection("G3"), nullptr);
  }

  TSectionDefineForm* OpenSections() {
    QAction* item = ItemAt(MenuOf(*form, "Define"), {"Define Frame Sections"});
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->trigger();
    auto* dialog = Shown<TSectionDefineForm>();
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog && WaitUntilActive(dialog));
    return dialog;
  }

  fs::path project = folder / "sections.ipt";
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
};

TEST_F(SectionEditShapeRefusalsTest, EditShowOfAnEnteredOrConcreteSectionRefusesANoShapeByTheFieldsName) {
  struct Typed {
    int field;
    const char* text;
  };
  struct Case {
    int page;
    const char* tag;
    std::vector<Typed> typed;
    // How the refusal begins (a dimension not typed is quoted as the field
    // shows it).
    const char* why;
  };
  const Case cases[] = {
      {0, "G1", {{0, "-0.02"}}, "The Area \"-0.02\" is not above 0."},
      {1,
       "G2",
       {{3, "0"}},
       "The J \"0\" is not above 0 (only a section for trusses and dampers alone may give Iz, Iy and J all as 0)."},
      {2, "G3", {{1, "1e39"}}, "The Iz \"1e39\" is too large: at most 3.40282e+38."},
      {Rectangle, "C1", {{1, "0"}}, "The Width (t2) \"0\" is not above 0."},
      {Tee, "T1", {{3, "300"}}, "The Stem Thickness (tw) \"300\" is more than the Outside Flange (t2) \"200"},
      {SingleWing, "W1", {{2, "70"}}, "The Flange Thickness (tf) \"70\" is more than the Outside Stem (t3) \"60"},
      {Circle, "D1", {{0, "-40"}}, "The Diameter (t3) \"-40\" is not above 0."},
      {BrickWall, "B1", {{0, "0"}}, "The Thickness \"0\" is not above 0."},
      {ShearWall,
       "S1",
       {{2, "200"}, {5, "150"}},
       "The tf \"200\" and the tfb \"150\" together are more than the lw \"300"},
  };
  // The project as the program writes it, before anything is tried.
  Save();
  const std::string before = Slurp(project);
  ASSERT_NE(before.find("Section BCSection02 G2 "), std::string::npos) << before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    TSectionDefineForm* dialog = OpenSections();
    ASSERT_NE(dialog, nullptr);
    const SectionFlyweight* section = sections->GetSection(c.tag);
    ASSERT_NE(section, nullptr);
    const std::vector<double> properties = section->Properties;
    ChooseSection(dialog, 2, c.tag);
    ASSERT_EQ(dialog->PageControl1->currentIndex(), c.page);
    for (const Typed& t : c.typed) TypeInto(dialog->FieldEdits[c.page][t.field], QString::fromLatin1(t.text));

    const auto seen = Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); });
    ExpectBoxes(seen,
                {QStringLiteral("Modify %1?").arg(QString::fromLatin1(c.tag)),
                 QStringLiteral("Please define a section completely! ") + QString::fromLatin1(c.why)},
                dialog);
    // The section is as it was; the field keeps what the user typed.
    EXPECT_EQ(sections->GetSection(c.tag), section);
    EXPECT_EQ(section->Properties, properties);
    EXPECT_EQ(dialog->FieldEdits[c.page][c.typed.back().field]->text().toStdString(), c.typed.back().text);
    CloseDefinitionForms();
  }
  // F12 writes the project as it was.
  ASSERT_TRUE(WaitUntilActive(form.get()));
  const auto seenSave = Answer([&] {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : form.get(), Qt::Key_F12);
  });
  EXPECT_TRUE(seenSave.empty());
  EXPECT_EQ(Slurp(project), before);
}

}  // namespace
