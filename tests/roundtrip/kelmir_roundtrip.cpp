// kelmir-roundtrip IN OUT
//
// Reads a project file or a SAP2000 version 7 file the way Open does and
// writes the model as a project file the way Save does. Messages go to
// standard error and every question is answered OK. Exit codes: 0 read and
// written, 1 the file could not be read, 2 wrong arguments, 3 the project
// file could not be written (or, as in the program, an imported file would
// be replaced).

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "editing/ToleranceReset.h"
#include "editing/UnitText.h"
#include "files/ModelSession.h"
#include "files/ProjectFileWriter.h"
#include "files/Sap2000FileReader.h"
#include "properties/LoadCaseFactory.h"
#include "util/UserPort.h"

namespace {

// Tells the user on standard error, answers every question with OK and every
// input box with its default text.
class StderrUserPort final : public UserPort {
 public:
  void Notify(const std::string& text) override { std::cerr << "kelmir-roundtrip: " << text << '\n'; }
  bool Confirm(const std::string& text, const std::string& title) override {
    std::cerr << "kelmir-roundtrip: [" << title << "] " << text << " -> OK\n";
    return true;
  }
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultText) override {
    std::cerr << "kelmir-roundtrip: [" << caption << "] " << prompt << " -> " << defaultText << '\n';
    return defaultText;
  }
  void ProgressBegin(const std::string&, int) override {}
  void ProgressStep(int) override {}
  void ProgressEnd() override {}
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: kelmir-roundtrip IN OUT\n";
    return 2;
  }
  const std::string in = argv[1];
  const std::string out = argv[2];

  // As in the program: a write past the file-size limit fails like a write
  // to a full disk instead of ending the tool.
  std::signal(SIGXFSZ, SIG_IGN);

  StderrUserPort port;
  UserPort::Install(&port);
  // The start-up state of the program, as the main window sets it up; the
  // project reader, the SAP2000 reader and the project writer sit in their
  // slots.
  ProjectSession session;
  session.StartUp();
  ProjectFileWriter::InstallProjectFileIO();
  static Sap2000FileReader sap2000Reader;
  ModelFileIO::InstallSap2000Reader(&sap2000Reader);

  // Open: the reader is chosen by the last three characters of the name; the
  // model is reset before reading.
  const ModelFileKind kind = ChooseModelFileKind(in);
  if (kind == ModelFileKind::Unknown) {
    port.Notify(kNotInputFile);
    return 1;
  }
  session.ResetModel();
  // As Open names the project: the file read, or for an import the project
  // beside it that it becomes.
  session.SetProjectPath(kind == ModelFileKind::Project ? in : ImportedProjectPath(in));
  ModelFileReader* reader =
      kind == ModelFileKind::Project ? ModelFileIO::ProjectReader() : ModelFileIO::Sap2000Reader();
  const ModelReadOutcome outcome = reader->Read(in);
  if (!outcome.opened) {
    port.Notify("Cannot read the file " + in);
    session.ResetModel();
    return 1;
  }
  SessionState& read = ModelSession::Instance()->state;
  // As Open goes on after reading: a project file's area-load mode becomes
  // the session's, the unit pair the file named becomes the model's (as the
  // unit selector applies it), and the tolerances are reset, which also
  // settles an unknown area-load mode as "BY_NODAL_LOAD". The quick model
  // generation that Open offers for a grid without nodes is an editing step
  // of the main window, not part of reading, and is not run here.
  if (kind == ModelFileKind::Project)
    session.areaLoadMode = LoadCaseFactory::Instance()->areaLoadMode;
  else
    session.importedFrom = in;
  UnitText::Apply(read.forceUnitWord + "-" + read.lengthUnitWord);
  ResetTolerances(session);
  if (!outcome.complete) read.readIncompletely = true;

  // Save: the same questions and notices, then the file is written through a
  // temporary file that replaces the target. As Save as asks, the questions
  // of a file read incompletely or changed on disk come only where OUT is
  // the file read, however its name is written.
  ModelFileWriter* writer = ModelFileIO::Writer();
  if (writer->HasFiberSections()) port.Notify("Fiber sections are written as their rectangular stand-in.");
  std::error_code sameError;
  const std::string target = std::filesystem::equivalent(in, out, sameError) ? in : out;
  if (!session.importedFrom.empty() && target == session.importedFrom) {
    port.Notify("The imported file is not replaced: " + out);
    return 3;
  }
  if (ReplacesFileRead(target, session) && !ConfirmSaveOfIncompleteRead(target)) return 3;
  std::string error;
  ListedText overlong;
  if (!WriteProjectFile(out, *writer, error, &overlong)) {
    port.Notify("The project was not saved. " + error);
    return 3;
  }
  if (!overlong.Empty()) port.NotifyWithDetails(overlong.Shown(), overlong.Details());
  ModelSession::Instance()->ClearReadMarks();
  UserPort::Install(nullptr);
  return 0;
}
