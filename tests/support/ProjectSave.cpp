/*
 * Closes the stream before reading the file back, so that text still buffered is not missed.
 */
#include "support/ProjectSave.h"

#include <fstream>

#include "files/ProjectFileWriter.h"
#include "support/TestFiles.h"

std::string SaveProjectText(const std::filesystem::path& path) {
  {
    std::ofstream out(path, std::ios::binary);
    ProjectFileWriter::Instance()->Write(out, path.string());
  }
  return Slurp(path);
}
