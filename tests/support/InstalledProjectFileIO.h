#pragma once

#include "editing/ModelFileIO.h"
#include "files/ProjectFileWriter.h"

// Installs the program's project reader and writer for the object's life
// and puts back those installed before, for tests that open and save real
// project files.
class InstalledProjectFileIO {
 public:
  InstalledProjectFileIO() : writer(ModelFileIO::Writer()), reader(ModelFileIO::ProjectReader()) {
    ProjectFileWriter::InstallProjectFileIO();
  }
  ~InstalledProjectFileIO() {
    ModelFileIO::InstallWriter(writer);
    ModelFileIO::InstallProjectReader(reader);
  }
  InstalledProjectFileIO(const InstalledProjectFileIO&) = delete;
  InstalledProjectFileIO& operator=(const InstalledProjectFileIO&) = delete;

 private:
  ModelFileWriter* writer;
  ModelFileReader* reader;
};
