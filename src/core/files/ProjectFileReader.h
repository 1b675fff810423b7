#pragma once

#include <string>

#include "editing/ModelFileIO.h"

// The project reader the main window uses: reads a project or plain solver
// file with ReadVORTAN into the (reset) registries, hands the session state
// to the model session (which carries the read marks the Save question
// asks about); the reader has spread the area loads in the mode the file
// gave. A file that cannot be opened answers "not opened".
class ProjectFileReader : public ModelFileReader {
 public:
  static ProjectFileReader* Instance();
  ModelReadOutcome Read(const std::string& path) override;
};
