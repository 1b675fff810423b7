// The torsion constant the solver gets: a project whose sections have
// pieces shorter than they are thick is opened and saved with
// kelmir-roundtrip, as Open and Save do it, and the J of each saved solver
// line is the hand sum of TC(b, t)·b·t³ over the section's pieces, each with
// its longer side as b.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "properties/SectionFlyweight.h"
#include "support/RoundTripTool.h"
#include "support/TestFiles.h"

namespace {

class TorsionConstantSaveTest : public RoundTripToolTest {
 protected:
  TorsionConstantSaveTest() : RoundTripToolTest("kelmir_torsion_save") {}
};

double TC(double b, double t) {
  return SectionFlyweight::TorsionCoefficient(static_cast<float>(b), static_cast<float>(t));
}
double Piece(double b, double t) { return TC(b, t) * b * t * t * t; }

// A number as the project file writes it: six significant digits.
std::string Six(double value) {
  std::ostringstream os;
  os << value;
  return os.str();
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The J word of the saved solver line of `tag`, or why there is none.
std::string SavedJ(const std::string& saved, const std::string& tag) {
  std::istringstream in(saved);
  for (std::string line; std::getline(in, line);) {
    const auto w = Words(line);
    if (w.size() < 3 || w[0] != "Section" || w[2] != tag) continue;
    // "Section BCSection03 tag", nine materials, the surface, A Iz Iy J ...;
    // the double channel's "Section BCSection tag material surface A Iz Iy J".
    const std::size_t j = w[1] == "BCSection" ? 8 : 16;
    return w.size() > j ? w[j] : "(short line) " + line;
  }
  return "(no solver line)";
}

std::string SteelHead(const std::string& type, const std::string& tag) {
  return "GUI_Section " + type + " " + tag + " 0 0 0 0 0 0 0 0 0 0 ";
}

std::string ConcreteHead(const std::string& type, const std::string& tag) {
  std::string head = "GUI_Section " + type + " " + tag + " ";
  for (const char* suffix : {"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i", "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                             "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"})
    head += tag + suffix + " ";
  return head + "0 ";
}

std::string Factors(const std::string& tag) { return "GUI_SECTION_PROPERTY_FACTOR " + tag + " 1 1 1 1 1 1 1 1 \n"; }

struct Kind {
  const char* tag;
  std::string lines;
  double J;  // by hand, the longer side of every piece first
};

// Per kind a section with a stubby piece (shorter than thick), and a normal
// one beside it.
std::vector<Kind> Kinds() {
  const std::string rc = " 210 4200 2800 4 3 15 2 1 ";
  return {
      {"TEE_STUB", SteelHead("TEE_SECTION", "TEE_STUB") + "4 20 2 3 \n" + Factors("TEE_STUB"),
       Piece(20, 2) + Piece(3, 2)},
      {"TEE", SteelHead("TEE_SECTION", "TEE") + "10 6 1 1 \n" + Factors("TEE"), Piece(6, 1) + Piece(9, 1)},
      {"ANGLE_STUB", SteelHead("ANGLE_SECTION", "ANGLE_STUB") + "10 5 4 2\n" + Factors("ANGLE_STUB"),
       Piece(10, 2) + Piece(4, 3)},
      {"ANGLE", SteelHead("ANGLE_SECTION", "ANGLE") + "10 6 1 1\n" + Factors("ANGLE"), Piece(10, 1) + Piece(5, 1)},
      {"CHANNEL_STUB", SteelHead("CHANNEL_SECTION", "CHANNEL_STUB") + "20 5 3 3\n" + Factors("CHANNEL_STUB"),
       (2 * 3 * 8.0 + 0.91 * 20 * 27) / 3},
      {"CHANNEL", SteelHead("CHANNEL_SECTION", "CHANNEL") + "10 6 1 1\n" + Factors("CHANNEL"),
       (2 * 5 * 1.0 + 0.91 * 10 * 1) / 3},
      {"I_STUB", SteelHead("I_SHAPE_SECTION", "I_STUB") + "10 20 4 3 16 4 \n" + Factors("I_STUB"),
       Piece(20, 4) + Piece(3, 2) + Piece(16, 4)},
      {"I", SteelHead("I_SHAPE_SECTION", "I") + "30 20 2 1 16 3 \n" + Factors("I"),
       Piece(20, 2) + Piece(25, 1) + Piece(16, 3)},
      {"DC_STUB", "GUI_Section DbChannelSection DC_STUB 0 0 10 5 2 0.5 3\n",
       2 * Piece(8, 0.5) + 4 * Piece(2, 1)},
      {"DC", "GUI_Section DbChannelSection DC 0 0 10 6 1 0.5 1\n", 2 * Piece(9, 0.5) + 4 * Piece(2.5, 1)},
      {"RECT_WIDE", SteelHead("RECTANGULAR_SECTION", "RECT_WIDE") + "5 9\n" + Factors("RECT_WIDE"), Piece(9, 5)},
      // The two-wing school column: the column below the wall band is 30
      // long and 45 thick.
      {"TW_STUB", ConcreteHead("RC_TEE_SECTION", "TW_STUB") + "50 180 20 45" + rc + "GUI_PARENT_SECTION_NONE\n" +
                      Factors("TW_STUB"),
       Piece(180, 20) + Piece(45, 30)},
      {"TW", ConcreteHead("RC_TEE_SECTION", "TW") + "60 200 15 40" + rc + "GUI_PARENT_SECTION_NONE\n" + Factors("TW"),
       Piece(200, 15) + Piece(45, 40)},
      {"OW_STUB", ConcreteHead("RC_SW_SECTION", "OW_STUB") + "40 200 15 60" + rc + "1 GUI_PARENT_SECTION_NONE\n" +
                      Factors("OW_STUB"),
       Piece(60, 40) + Piece(140, 15)},
      {"OW", ConcreteHead("RC_SW_SECTION", "OW") + "60 200 15 40" + rc + "0 GUI_PARENT_SECTION_NONE\n" + Factors("OW"),
       Piece(60, 40) + Piece(160, 15)},
      {"SW_STUB", ConcreteHead("RC_SHEARWALL_SECTION", "SW_STUB") +
                      "300 40 60 20 30 50 280 300 280 0.17 #8 4200 #4 2800 2 #5 2800 2 GUI_PARENT_SECTION_NONE\n" +
                      Factors("SW_STUB"),
       Piece(60, 40) + Piece(190, 20) + Piece(50, 30)},
      {"SW", ConcreteHead("RC_SHEARWALL_SECTION", "SW") +
                 "300 60 40 20 50 30 280 300 280 0.17 #8 4200 #4 2800 2 #5 2800 2 GUI_PARENT_SECTION_NONE\n" +
                 Factors("SW"),
       Piece(60, 40) + Piece(230, 20) + Piece(50, 30)},
      {"RC_WIDE", ConcreteHead("RC_RECTANGULAR_SECTION", "RC_WIDE") + "30 50" + rc + "GUI_PARENT_SECTION_NONE\n" +
                      Factors("RC_WIDE"),
       Piece(50, 30)},
  };
}

TEST_F(TorsionConstantSaveTest, SavedSolverLinesCarryTheHandSum) {
  std::string text = "VORTAN\nTorsion\nkgf\ncm\n% SECTION DATA %\n";
  for (const Kind& k : Kinds()) text += k.lines;
  text += "STOP\n";
  Spit(dir / "torsion.ipt", text);
  const std::string said = RoundTrip("torsion.ipt", "saved.ipt");
  EXPECT_EQ(said, "") << said;
  const std::string saved = Slurp(dir / "saved.ipt");
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.tag);
    EXPECT_EQ(SavedJ(saved, k.tag), Six(k.J));
  }
  EXPECT_EQ(SavedJ(saved, "TW_STUB"), "684074");

  // The saved file opens and saves to its own bytes.
  RoundTrip("saved.ipt", "again.ipt");
  EXPECT_EQ(Slurp(dir / "again.ipt"), saved);
}

}  // namespace
