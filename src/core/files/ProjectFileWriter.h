#pragma once

#include <string>

#include "editing/ModelFileIO.h"

// The project writer the main window uses for Save and Save as: the whole
// model in the fixed record order (ProjectWriter, full mode), with the
// progress of each stage reported to the user port.
class ProjectFileWriter : public ModelFileWriter {
 public:
  static ProjectFileWriter* Instance();
  void Write(std::ostream& os, const std::string& targetPath) override;
  bool HasFiberSections() const override;

  // Installs the project reader and this writer into their slots.
  static void InstallProjectFileIO();
};
