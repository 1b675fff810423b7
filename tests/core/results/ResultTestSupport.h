#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"

// A model of nodes numbered as a save numbers them, and a folder for the
// solver's files of the project "<folder>/frame.ipt".
class ResultTest : public ModelFixture {
 protected:
  // Adds `count` prime nodes 10 apart along X, numbered 1 to count.
  void AddNodes(int count) {
    for (int i = 0; i < count; ++i) {
      Node* n = NodeDB::Instance()->FindOrAddNodeAt(10.0f * static_cast<float>(i), 0, 0);
      n->number = static_cast<int>(NodeDB::Instance()->GetNodeCount());
    }
  }
  // Options of the generator for the upper-cased result stem.
  resultgen::Options Files() const {
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    return o;
  }
  void Generate(const resultgen::Options& o) {
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  }
  std::string Name(const std::string& suffix) const { return (folder / "FRAME").string() + suffix; }
  // The double stored at byte `offset` of the file STEM + `suffix`, read
  // straight from the file.
  double DoubleAt(const std::string& suffix, std::streamoff offset) const {
    std::ifstream raw(Name(suffix), std::ios::binary);
    raw.seekg(offset);
    char bytes[8] = {};
    raw.read(bytes, 8);
    double v;
    std::memcpy(&v, bytes, 8);
    return v;
  }

  TempFolder folder{"kelmir-results"};
  std::string inputStem = (folder / "frame").string();
};
