/*
 * Checks the record written by the shared output settings and their return to defaults on a model
 * reset. Written() captures the text of the one settings instance, which the tests change directly
 * through its public members. The reset test also fills the analysis queue and the recorder list
 * first, so that finding them empty afterwards means something.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/ModelReset.h"
#include "properties/AnalysisFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/OutputSettings.h"
#include "properties/RecorderDB.h"
#include "support/ModelFixture.h"

namespace {

class OutputSettingsTest : public ModelFixture {
 protected:
  OutputSettings* settings = OutputSettings::Instance();
  std::string Written() const {
    std::ostringstream os;
    settings->Write(os);
    return os.str();
  }
};

TEST_F(OutputSettingsTest, WritesTheSevenValuesInRecordOrder) {
  // With solver output on, the same values are written twice, as GUI_Output and as Output;
  // switching it off leaves only the GUI_Output line.
  EXPECT_EQ(Written(),
            "GUI_Output  OutFlag  1  1  0  2  2  1  1\n"
            "Output  OutFlag  1  1  0  2  2  1  1\n");
  settings->nodeInterval = 5;
  settings->elementInterval = 6;
  settings->envelopeInterval = 7;
  settings->energyGroupInterval = 8;
  settings->forceGroupInterval = 9;
  settings->nodeCode = 0;
  settings->elementCode = 1;
  settings->solverOutputOn = false;
  // The two codes, 0 and 1, sit between the envelope interval 7 and the energy group interval 8,
  // so the record order differs from the order of the assignments above.
  EXPECT_EQ(Written(), "GUI_Output  OutFlag  5  6  7  0  1  8  9\n");
}

TEST_F(OutputSettingsTest, ModelResetEmptiesQueueAndRecordersAndRestoresTheSettings) {
  settings->nodeInterval = 4;
  settings->solverOutputOn = false;
  auto* g = new OneStepNLSAnalysisCommand();
  g->SetTag("G");
  g->caseFactors = {{"DL", 1}};
  AnalysisFactory::Instance()->AddAnalysisCommand(g);
  RecorderDB::Instance()->AddRecorder(new Recorder("P1", kNodeResponse));

  ModelReset::ClearRegistries();

  EXPECT_TRUE(AnalysisFactory::Instance()->IsEmpty());
  EXPECT_TRUE(AnalysisFactory::Instance()->GravityCaseFactors().empty());
  EXPECT_TRUE(AnalysisFactory::Instance()->IsNameFree("G"));
  EXPECT_TRUE(RecorderDB::Instance()->IsEmpty());
  EXPECT_EQ(settings->nodeInterval, 1);
  EXPECT_TRUE(settings->solverOutputOn);
}

}  // namespace
