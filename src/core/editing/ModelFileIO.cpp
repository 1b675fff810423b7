/*
 * Keeps the readers, the writer and one listener in file-wide slots, through which the main window
 * and the file code meet. Installing swaps the slot and returns the former occupant, so a caller
 * can put it back later.
 */
#include "editing/ModelFileIO.h"

#include <utility>

#include "editing/ProjectFileStamp.h"

namespace {
// Null before any dynamic initialisation runs, so a static initialiser elsewhere may already
// install itself.
ModelFileReader* projectReader = nullptr;
ModelFileReader* sap2000Reader = nullptr;
ModelFileWriter* writer = nullptr;
ModelFileIO::FileListener takenFileListener;
}  // namespace

ModelFileReader* ModelFileIO::ProjectReader() { return projectReader; }
ModelFileReader* ModelFileIO::Sap2000Reader() { return sap2000Reader; }
ModelFileWriter* ModelFileIO::Writer() { return writer; }

ModelFileReader* ModelFileIO::InstallProjectReader(ModelFileReader* reader) {
  return std::exchange(projectReader, reader);
}
ModelFileReader* ModelFileIO::InstallSap2000Reader(ModelFileReader* reader) {
  return std::exchange(sap2000Reader, reader);
}
ModelFileWriter* ModelFileIO::InstallWriter(ModelFileWriter* w) { return std::exchange(writer, w); }

ModelFileIO::FileListener ModelFileIO::InstallTakenFileListener(FileListener listener) {
  return std::exchange(takenFileListener, std::move(listener));
}
void ModelFileIO::TakenFile(const std::string& path) {
  // The file as it is now is the one the model comes from.
  ProjectFileStamp::Take(path);
  // Calling an empty std::function would throw; the stamp is taken before the listener runs.
  if (takenFileListener) takenFileListener(path);
}
