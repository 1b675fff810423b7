#pragma once

#include <string>

#include "editing/ModelFileIO.h"

// The main window's reader of SAP2000 version 7 files: imports one file with
// a fresh ReadSAP7XX and hands back what the window takes over (the title
// "SAP7XX" and the unit words as the file writes them).
class Sap2000FileReader final : public ModelFileReader {
 public:
  ModelReadOutcome Read(const std::string& path) override;
};
