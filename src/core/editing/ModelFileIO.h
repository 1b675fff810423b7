#pragma once

#include <functional>
#include <ostream>
#include <string>


// What a model-file reader hands back to the main window once it is done.
// What was read beside the registries (title, nonlinearity code, unit words
// and the read marks) is in the model session (ModelSession), the output
// settings in their registry.
struct ModelReadOutcome {
  // False when the file could not be opened at all; nothing was read.
  bool opened = false;
  // False when a reading step failed or something was read with losses.
  bool complete = true;
};

// Reads one model file into the (already reset) registries.
class ModelFileReader {
 public:
  virtual ~ModelFileReader() = default;
  virtual ModelReadOutcome Read(const std::string& path) = 0;
};

// Writes the whole model as a project file onto an open stream; `targetPath`
// is the path of the file being written (the analyses resolve their record
// files against it).
class ModelFileWriter {
 public:
  virtual ~ModelFileWriter() = default;
  virtual void Write(std::ostream& os, const std::string& targetPath) = 0;
  // True when the model holds something that the file keeps only in a
  // reduced form (fiber sections with fibers are written as their
  // rectangular stand-in; one read back from that stand-in has none to lose).
  virtual bool HasFiberSections() const { return false; }
};

// The readers and the writer in use. Each slot is empty until the code
// that provides it installs itself; callers treat an empty slot as "cannot
// read" or "cannot write". Nothing is owned.
class ModelFileIO {
 public:
  static ModelFileReader* ProjectReader();
  static ModelFileReader* Sap2000Reader();
  static ModelFileWriter* Writer();
  // Each returns the previous occupant of its slot.
  static ModelFileReader* InstallProjectReader(ModelFileReader* reader);
  static ModelFileReader* InstallSap2000Reader(ModelFileReader* reader);
  static ModelFileWriter* InstallWriter(ModelFileWriter* writer);

  // A reader tells TakenFile once it holds the whole text of the file at
  // `path` and goes on to read the model from it; a file it refuses (one
  // it cannot open, no regular file, one too big for the memory) is never
  // told. The main window listens, to make the backup copy of an opened
  // file while the model is read, and of no other. Each returns the
  // previous listener.
  using FileListener = std::function<void(const std::string& path)>;
  static FileListener InstallTakenFileListener(FileListener listener);
  static void TakenFile(const std::string& path);
};
