/*
 * Saves the project, makes its backup copy and decides what to ask before a file is replaced. Both
 * the normal save and the gravity run go through WriteProjectFile, which writes by way of
 * WriteFileReplacing, and only after success do they clear the read marks, take a new file stamp
 * and empty the command history. The normal save also passes its output through a line watch to
 * report lines a reader would cut. The ConfirmSave functions rely on those marks and that stamp.
 */
#include "editing/ProjectFiles.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editing/FileReplacement.h"
#include "editing/ModelFileIO.h"
#include "editing/ProjectFileStamp.h"
#include "editing/ProjectSession.h"
#include "editing/SavePredicate.h"
#include "editing/SolverOmissions.h"
#include "files/FileLineWatch.h"
#include "files/ModelSession.h"
#include "files/ProjectWriter.h"
#include "model/CommandHistoryCenter.h"
#include "util/NumberText.h"
#include "util/CancelFirstQuestion.h"
#include "util/UserPort.h"

namespace fs = std::filesystem;

namespace {

std::string UpperTail(const std::string& text, std::size_t count) {
  std::string tail = text.size() >= count ? text.substr(text.size() - count) : text;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail;
}

// The project file as a gravity run needs it.
class GravityRunWriter final : public ModelFileWriter {
 public:
  explicit GravityRunWriter(ProjectWriter::Mode mode) : mode(mode) {}
  void Write(std::ostream& os, const std::string& targetPath) override {
    ProjectWriter::Write(os, mode, targetPath);
  }

 private:
  ProjectWriter::Mode mode;
};

bool SaveForGravityRun(ProjectWriter::Mode mode, const ProjectSession& session, bool planeViewOpen,
                       const std::function<void()>& freeResultReaders) {
  // A gravity run saves only over an existing project file; an imported model or a closed plane
  // view ends it here without a notice.
  if (!planeViewOpen || !session.importedFrom.empty() || !ProjectFileExists(session.projectPath)) return false;
  // The readers are freed before the question, so they are gone even when the user then cancels.
  if (freeResultReaders) freeResultReaders();
  if (!ConfirmSaveOfIncompleteRead(session.projectPath)) return false;
  SolverOmissions::Find(mode == ProjectWriter::Mode::kGravityWithoutBraces ? SolverOmissions::Run::kGravityWithoutBraces
                                                                         : SolverOmissions::Run::kGravity,
                        session.areaLoadMode)
      .Tell();
  GravityRunWriter writer(mode);
  std::string error;
  if (!WriteProjectFile(session.projectPath, writer, error)) {
    UserPort::Current().Notify("The project was not saved. " + error);
    return false;
  }
  // The file now holds the model as it is: the next save asks nothing.
  ModelSession::Instance()->ClearReadMarks();
  // Without a new stamp the next save could take this write for a change by another program.
  ProjectFileStamp::Take(session.projectPath);
  CommandHistoryCenter::Instance()->Clear();
  return true;
}

}  // namespace

ModelFileKind ChooseModelFileKind(const std::string& path) {
  // Three characters are compared, without the dot and without regard to case: "frame.s2k" gives
  // "S2K".
  const std::string tail = UpperTail(path, 3);
  if (tail == "IPT") return ModelFileKind::Project;
  if (tail == "S2K") return ModelFileKind::Sap2000;
  return ModelFileKind::Unknown;
}

// False means that a copy was begun and failed. The cases with nothing to copy, or no copy wanted,
// answer true so that the opening can go on.
bool MakeBackupCopy(const std::string& path, std::string* error, const std::function<bool()>& keep) {
  // The copy is written like any replaced file, so that a full disk leaves
  // no half copy, which would stay as the backup from then on.
  // A name with no room for "_COPY" has no copy; the opening says so.
  if (!LeavesRoomForCompanionFiles(path)) return true;
  const std::string copy = path + "_COPY";
  std::error_code ec;
  // An existing copy is left alone, so later openings do not overwrite the first backup; a failed
  // look at it ends the attempt as well.
  if (fs::exists(fs::u8path(copy), ec) || ec) return true;
  // Only a regular file is copied, and its type is looked at before it is
  // opened: a pipe would wait for a writer. What cannot be read, the
  // opening itself reports.
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return true;
  // O_NONBLOCK keeps the open from waiting should a pipe have taken the file's place since the
  // stat, and the fstat below checks the file actually opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return true;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return true;
  }
  std::string failure;
  bool kept = true;
  const bool written = WriteFileReplacing(
      copy,
      [fd, &keep, &kept](std::ostream& out) {
        std::vector<char> buffer(64 * 1024);
        while (out) {
          const ssize_t got = ::read(fd, buffer.data(), buffer.size());
          // A read broken off by a signal is simply repeated.
          if (got < 0 && errno == EINTR) continue;
          // A read error is put on the output stream, since otherwise a shortened copy would look
          // like one that reached the end of the file.
          if (got < 0) out.setstate(std::ios_base::badbit);
          if (got <= 0) break;
          out.write(buffer.data(), got);
        }
        // A copy not to be kept ends its write: the replacement removes it.
        if (out && keep && !keep()) {
          kept = false;
          throw std::runtime_error("not kept");
        }
      },
      failure);
  ::close(fd);
  // The exception also makes the write report a failure; this flag tells a copy given up on
  // purpose from one that went wrong.
  if (!kept) return true;
  if (!written && error) *error = failure;
  return written;
}

bool LeavesRoomForCompanionFiles(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A bare name lies in the working directory, and "/a.ipt" needs "/" itself, as the text before
  // its slash is empty.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::size_t name = slash == std::string::npos ? path.size() : path.size() - slash - 1;
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  // When pathconf gives no limit, 255 is assumed, which leaves 250 bytes for the name. "_echo" is
  // as long as "_COPY", so one test serves both.
  const std::size_t room = longest > 0 ? static_cast<std::size_t>(longest) : 255;
  return name + std::char_traits<char>::length("_COPY") <= room;
}

std::string NoRoomForCompanionFilesNotice(const std::string& path, ModelFileKind kind) {
  if (kind == ModelFileKind::Project)
    return "The name of the file " + path +
           " is too long to add \"_COPY\" or \"_echo\" to it: no backup copy and no echo log are written.";
  return "The name of the file " + path + " is too long to add \"_COPY\" to it: no backup copy is made.";
}

// What a save tells of the lines a reader would cut: their first words.
static ListedText OverlongLinesNotice(const FileLineWatch& watch) {
  if (watch.OverlongCount() == 0) return {};
  ListedText text(
      "The project was saved, but some of its lines are longer than a model file's line may be (1999 characters "
      "or 500 words). Opening the file will cut them:");
  constexpr ListStyle kLinesUnindented{"\n", "\n", "\n", "\nand "};
  return text.AddNames(watch.NamedLines(), FileLineWatch::kNamedLines, kLinesUnindented);
}

std::string WithIptExtension(const std::string& name) {
  // "A.IPT" stays as it is, while "A.s2k" becomes "A.s2k.ipt".
  return UpperTail(name, 4) == ".IPT" ? name : name + ".ipt";
}

std::string ImportedProjectPath(const std::string& s2kPath) {
  // The last four characters are dropped whatever they are, so "frame.s2k" gives "frame.ipt"; a
  // shorter name is kept whole.
  if (s2kPath.size() < 4) return s2kPath + ".ipt";
  return s2kPath.substr(0, s2kPath.size() - 4) + ".ipt";
}

bool WriteProjectFile(const std::string& path, ModelFileWriter& writer, std::string& error,
                      ListedText* overlong) {
  // The notice is emptied first, so a write that fails early does not leave the text of a previous
  // one.
  if (overlong) *overlong = ListedText();
  return WriteFileReplacing(
      path,
      [&](std::ostream& out) {
        // A file that could not be made has no buffer to pass on to; the
        // replacement reports it.
        if (!overlong || !out.rdbuf()) {
          UseFileLocale(out);
          writer.Write(out, path);
          return;
        }
        *overlong = WriteWatchingLines(out, writer, path);
      },
      error);
}

ListedText WriteWatchingLines(std::ostream& out, ModelFileWriter& writer, const std::string& path) {
  // The watch sits between the writer and the real buffer: the writer fills a second stream whose
  // characters pass through the watch into `out`.
  FileLineWatch watch(out.rdbuf());
  std::ostream watched(&watch);
  // A locale belongs to its stream, so it is set on the one the writer uses.
  UseFileLocale(watched);
  writer.Write(watched, path);
  // The two streams keep separate error states. A failure on the watched one has to be copied to
  // `out`, or the replacement would not see it. Finish comes before the notice is made from the
  // watch.
  if (!watch.Finish() || !watched) out.setstate(std::ios_base::badbit);
  return OverlongLinesNotice(watch);
}

bool SaveProjectFile(const std::string& path, ProjectSession& session) {
  ModelFileWriter* writer = ModelFileIO::Writer();
  if (!writer) {
    UserPort::Current().Notify("Project files cannot be written yet: " + path);
    return false;
  }
  if (writer->HasFiberSections())
    UserPort::Current().Notify("Fiber sections are written as their rectangular stand-in.");
  // What the solver will not get is told before the write, and so even when the write then fails.
  SolverOmissions::Find(SolverOmissions::Run::kAll, session.areaLoadMode).Tell();
  std::string error;
  ListedText overlong;
  if (!WriteProjectFile(path, *writer, error, &overlong)) {
    UserPort::Current().Notify("The project was not saved. " + error);
    return false;
  }
  overlong.Notify();
  // These steps follow a successful write only; after a failed one the marks, the stamp and the
  // history still describe the unsaved state.
  ModelSession::Instance()->ClearReadMarks();
  ProjectFileStamp::Take(path);
  // From here on the model counts as a project of its own: SaveForGravityRun and ReplacesFileRead
  // both answer false while importedFrom is set.
  session.importedFrom.clear();
  CommandHistoryCenter::Instance()->Clear();
  return true;
}

bool ConfirmSaveOfIncompleteRead() {
  // A complete read gives true at once and asks nothing.
  return !ModelSession::Instance()->ReadIncompleteOrWithLosses() ||
         ConfirmCancelFirst(kReadIncompletelyQuestion, kPleaseNote);
}

bool ConfirmSaveOfIncompleteRead(const std::string& path) {
  // The user may get two questions, the one about the disk first; declining it skips the second.
  if (ProjectFileStamp::ChangedOnDisk(path) &&
      !ConfirmCancelFirst(ChangedOnDiskQuestion(path), kPleaseNote))
    return false;
  return ConfirmSaveOfIncompleteRead();
}

bool ReplacesFileRead(const std::string& path, const ProjectSession& session) {
  // A save under another name, or the first save of an imported model, does not count as replacing
  // the file read.
  return session.importedFrom.empty() && path == session.projectPath && ProjectFileExists(path);
}

std::string ChangedOnDiskQuestion(const std::string& path) {
  return "The file " + path +
         " was changed by another program since it was opened or last saved. Saving replaces it with the model "
         "as it is here.";
}

bool SaveForGravityAnalysis(const ProjectSession& session, bool planeViewOpen,
                            const std::function<void()>& freeResultReaders) {
  return SaveForGravityRun(ProjectWriter::Mode::kGravity, session, planeViewOpen, freeResultReaders);
}

bool SaveForGravityAnalysisWithoutBraces(const ProjectSession& session, bool planeViewOpen,
                                         const std::function<void()>& freeResultReaders) {
  return SaveForGravityRun(ProjectWriter::Mode::kGravityWithoutBraces, session, planeViewOpen, freeResultReaders);
}
