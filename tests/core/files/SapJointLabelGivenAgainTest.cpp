// A SAP2000 file whose joint label is given again makes two joints of one
// name, which the saved project's Open names: the import tells the label
// with its line, at the same place as at another, and is then not taken
// for a whole model (a save over the file read asks first, as after any
// import that lost something). The same file with each label once imports
// whole and without a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "files/ModelSession.h"
#include "files/Sap2000FileReader.h"
#include "model/NodeDB.h"

namespace {

// Three joints, a material, a rectangle and two frames: nothing the import
// leaves out.
const char* const kWhole =
    "SYSTEM\n  LENGTH=M  FORCE=KN\n"
    "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=4\n  3  X=6  Y=0  Z=4\n"
    "MATERIAL\n  NAME=STEEL  IDES=S\n    T=0  E=29000  U=.3  A=6.5E-06  FY=36\n"
    "FRAME SECTION\n  NAME=R1  MAT=STEEL  SH=R  T=0.5,0.3\n"
    "FRAME\n  1  J=1,2  SEC=R1  NSEG=1  ANG=0\n  2  J=2,3  SEC=R1  NSEG=1  ANG=0\n"
    "END\n";

class SapJointLabelGivenAgainTest : public ReaderTest {};

TEST_F(SapJointLabelGivenAgainTest, TheImportIsWholeOnlyWithEachJointLabelOnce) {
  const std::string third = "  3  X=6  Y=0  Z=4\n";
  struct Case {
    const char* what;
    std::string joints;  // the JOINT block's lines after joint 3
    const char* told;    // what the import's report says, from its start
    int nodes;
  };
  const Case cases[] = {
      {"each label once", "", nullptr, 3},
      {"joint 3 given again at the same place", third,
       "1 joint label is given again at the same place (both joints are kept): 3 (line 7)", 4},
      {"joint 3 given again written otherwise at the same place", "  3  X=6.0  Y=0  Z=4E0\n",
       "1 joint label is given again at the same place (both joints are kept): 3 (line 7)", 4},
      {"joint 3 given again at another place", "  3  X=6  Y=0  Z=5\n",
       "1 joint label is given again at another place (both joints are kept): 3 (line 7)", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreStartupState();
    user.Reset();
    std::string text = kWhole;
    text.insert(text.find(third) + third.size(), c.joints);
    const std::string path = WriteFile(text, "model.s2k");

    Sap2000FileReader importer;
    const ModelReadOutcome outcome = importer.Read(path);
    ASSERT_TRUE(outcome.opened);
    EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), static_cast<std::size_t>(c.nodes));
    std::string told;
    for (const std::string& notice : user.Notices()) told += notice + "\n";
    if (!c.told) {
      EXPECT_TRUE(outcome.complete);
      EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
      EXPECT_EQ(told, "");
      continue;
    }
    EXPECT_FALSE(outcome.complete);
    EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
  }
}

}  // namespace
