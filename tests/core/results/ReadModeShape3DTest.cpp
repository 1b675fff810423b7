/*
 * Checks the mode-shape reader against a generated file whose layout is a 4-byte mode count, one
 * 8-byte period per mode, then six doubles per node, mode after mode. ResultState opens the reader
 * from the project path and keeps it; the tests then set its mode and scale before asking for the
 * shape. A shape pass writes displacements and deformed positions into the nodes and curves into
 * the line elements. The refusal tests change the file or the model and expect no movement.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "results/ReadModeShape3D.h"
#include "results/ResultState.h"
#include "ResultTestSupport.h"

namespace {

using resultgen::ModeValue;

class ReadModeShape3DTest : public ResultTest {
 protected:
  // Ten nodes and a mode-shape file of four modes.
  void WriteFourModes() {
    AddNodes(10);
    auto o = Files();
    o.nodes = 10;
    o.modes = 4;
    Generate(o);
  }
  std::string project() const { return (folder / "frame.ipt").string(); }

  ResultState state;
};

TEST_F(ReadModeShape3DTest, PeriodsAndValuesLieAtTheirOffsets) {
  WriteFourModes();
  // The size follows from the layout: 4 + 4 * 8 + 4 * 10 * 6 * 8 = 1956 bytes.
  EXPECT_EQ(std::filesystem::file_size(Name(".showMode")), 1956u);
  ASSERT_TRUE(state.OpenModeShape(project()));
  ReadModeShape3D* reader = state.ModeShapeReader.get();
  EXPECT_EQ(reader->GetModeCount(), 4);
  // A fresh reader shows mode 1 at scale 20.
  EXPECT_EQ(reader->mode, 1);
  EXPECT_EQ(reader->scale, 20.0);

  auto at = [this](std::streamoff offset) { return DoubleAt(".showMode", offset); };
  EXPECT_EQ(at(4), 1.0);
  EXPECT_EQ(reader->ReadPeriod(1), 1.0);
  EXPECT_EQ(reader->ReadPeriod(4), 0.25);
  // Mode 2, node 3, degree of freedom 2 lies after 36 bytes of count and periods, 60 values of
  // mode 1, 12 of nodes 1 and 2 and one more: 36 + 73 * 8 = 620.
  EXPECT_EQ(at(620), 200000032.0);
  EXPECT_EQ(reader->ReadModeValue(2, 2, 3), 200000032.0);
  EXPECT_EQ(reader->ReadModeValue(1, 1, 1), ModeValue(1, 1, 1));
  // The argument orders differ: the reader takes mode, degree of freedom, node, while ModeValue
  // takes mode, node, degree of freedom.
  EXPECT_EQ(reader->ReadModeValue(4, 6, 10), ModeValue(4, 10, 6));
  EXPECT_FALSE(reader->LastReadFailed());
  // Modes run from 1 to 4, degrees of freedom from 1 to 6 and nodes from 1 to 10. A value of 0.0
  // alone does not tell a failed read, so LastReadFailed has to be asked.
  for (auto args : {std::array<int, 3>{5, 1, 1}, {0, 1, 1}, {1, 7, 1}, {1, 0, 1}, {1, 1, 11}, {1, 1, 0}}) {
    EXPECT_EQ(reader->ReadModeValue(args[0], args[1], args[2]), 0.0);
    EXPECT_TRUE(reader->LastReadFailed());
  }
  EXPECT_EQ(reader->ReadPeriod(5), 0.0);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ReadModeShape3DTest, TheFileNameComesFromTheProjectPath) {
  WriteFourModes();
  ReadModeShape3D reader((folder / "frame.IPT").string());
  // FilePath is the name derived from the project path, FileName the one found on disk; the two
  // may differ in letter case.
  EXPECT_EQ(reader.FilePath(), (folder / "frame.showMode").string());
  EXPECT_EQ(reader.FileName(), Name(".showMode"));
  // The solver's own name is found too, whatever its letter case.
  std::filesystem::rename(Name(".showMode"), folder / "frame.showMode");
  ReadModeShape3D renamed(project());
  EXPECT_TRUE(renamed.IsUsable());
  // A project path longer than 99 characters is kept whole.
  const std::filesystem::path deep = folder / std::string(120, 'd');
  std::filesystem::create_directory(deep);
  std::filesystem::copy_file(folder / "frame.showMode", deep / "FRAME.showMode");
  ReadModeShape3D far((deep / "frame.ipt").string());
  EXPECT_TRUE(far.IsUsable());
  EXPECT_EQ(far.FileName(), (deep / "FRAME.showMode").string());
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ReadModeShape3DTest, AFileThatDoesNotFitTheModelIsRefused) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  // Some spoilers break the size, others keep it plausible. An eleventh node would need 36 + 4 *
  // 11 * 48 = 2148 bytes, whereas a number used twice leaves the size right but gives two nodes
  // the same record.
  const std::vector<Case> cases = {
      {"one byte short", [this] { std::filesystem::resize_file(Name(".showMode"), 1955); }},
      {"one byte long",
       [this] { std::ofstream(Name(".showMode"), std::ios::binary | std::ios::app).put('x'); }},
      {"no modes",
       [this] {
         // With no modes the layout formula gives exactly these 4 bytes, so the size fits and the
         // count itself must be refused.
         std::ofstream out(Name(".showMode"), std::ios::binary | std::ios::trunc);
         const std::int32_t none = 0;
         out.write(reinterpret_cast<const char*>(&none), 4);
       }},
      {"a negative mode count",
       [this] {
         // Opening for both input and output keeps the contents, so the count changes while the
         // length stays 1956.
         std::fstream out(Name(".showMode"), std::ios::binary | std::ios::in | std::ios::out);
         const std::int32_t negative = -4;
         out.write(reinterpret_cast<const char*>(&negative), 4);
       }},
      {"a node more in the model", [] { NodeDB::Instance()->FindOrAddNodeAt(500, 0, 0)->number = 11; }},
      {"a node numbered twice", [] { NodeDB::Instance()->GetPrimaryNodes()[3]->number = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreStartupState();
    user.Reset();
    WriteFourModes();
    c.spoil();
    EXPECT_FALSE(state.OpenModeShape(project()));
    // A refused file still leaves a reader behind, so a caller must go by the return value or
    // IsUsable, not by the pointer.
    ASSERT_NE(state.ModeShapeReader, nullptr);
    EXPECT_FALSE(state.ModeShapeReader->IsUsable());
    EXPECT_EQ(state.ModeShapeReader->GetModeCount(), 0);
    EXPECT_FALSE(state.ModeShapeReader->ComputeModeShape());
    EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".showMode") + "  does not match the model!"});
  }
}

TEST_F(ReadModeShape3DTest, AMissingFileIsToldBeforeAnyReaderIsMade) {
  AddNodes(2);
  EXPECT_FALSE(state.OpenModeShape(project()));
  EXPECT_EQ(state.ModeShapeReader, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".showMode") + "  does not exist!"});
  // A reader made on it all the same cannot open it.
  user.Reset();
  ReadModeShape3D reader(project());
  EXPECT_FALSE(reader.IsUsable());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{" v3dEigenFile fail "});
}

TEST_F(ReadModeShape3DTest, TheModeShapeMovesTheNodesByTheScaledValuesAndBendsTheElements) {
  WriteFourModes();
  std::vector<Node*> nodes = NodeDB::Instance()->GetPrimaryNodes();
  auto* beam = new LineElement(kBeamColumn, nodes[0], nodes[1]);
  ElementDB::Instance()->AddLineElement(beam);
  ASSERT_TRUE(state.OpenModeShape(project()));
  ReadModeShape3D* reader = state.ModeShapeReader.get();
  reader->mode = 3;
  reader->scale = 2;
  ASSERT_TRUE(reader->ComputeModeShape());
  for (const Node* n : nodes) {
    for (int d = 1; d <= 6; ++d)
      EXPECT_EQ(n->displacements[d - 1], static_cast<float>(2 * ModeValue(3, n->number, d)));
    // The first three displacements shift the position; the other three are stored on the node but
    // do not enter it.
    EXPECT_EQ(n->deformedX, n->X() + n->displacements[0]);
    EXPECT_EQ(n->deformedY, n->Y() + n->displacements[1]);
    EXPECT_EQ(n->deformedZ, n->Z() + n->displacements[2]);
  }
  ASSERT_EQ(beam->curve.size(), 11u);
  EXPECT_FLOAT_EQ(beam->curve[0][0], nodes[0]->deformedX);
  EXPECT_FLOAT_EQ(beam->curve[0][1], nodes[0]->deformedY);

  // A mode the file does not hold writes nothing.
  const float before = nodes[0]->deformedX;
  for (int mode : {0, 5}) {
    reader->mode = mode;
    EXPECT_FALSE(reader->ComputeModeShape());
    EXPECT_EQ(nodes[0]->deformedX, before);
  }
  // Nor does a file cut by a new run while it is shown.
  reader->mode = 4;
  // Mode 4 starts at byte 1476 and node 10 of it at 1908, so the cut hits the last two nodes. Node
  // 1 could still be read, yet it must not move, or the model would show a mix of two shapes.
  std::filesystem::resize_file(Name(".showMode"), 1900);
  EXPECT_FALSE(reader->ComputeModeShape());
  EXPECT_EQ(nodes[0]->deformedX, before);

  state.FreeResultReaders();
  EXPECT_EQ(state.ModeShapeReader, nullptr);
}

}  // namespace
