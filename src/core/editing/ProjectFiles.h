#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "util/ShortText.h"

class ModelFileWriter;

// Which reader a chosen file goes to, by the last three characters of its
// name compared without regard to case: "IPT" a project file, "S2K" a
// SAP2000 version 7 file, anything else neither.
enum class ModelFileKind { Project, Sap2000, Unknown };
ModelFileKind ChooseModelFileKind(const std::string& path);

inline constexpr const char* kNotInputFile = "It is not Input File of VORTAN";

// Copies `path` to `path` + "_COPY" unless a file of that name exists. A
// copy that cannot be written (a full disk, a folder the user may not
// write) leaves no file behind and gives false, with `error` (when given)
// saying why, as FileReplacement::Commit words it; a copy that exists, or a
// file that cannot be read or is no regular file (which the opening itself
// reports), gives true and nothing is written. With `keep` given, the copy
// takes its name only when `keep`, asked once the whole copy is written,
// answers true; otherwise it is removed and nothing is reported.
bool MakeBackupCopy(const std::string& path, std::string* error = nullptr,
                    const std::function<bool()>& keep = nullptr);
// Told after an opening whose backup copy could not be written, followed by
// why.
inline constexpr const char* kBackupCopyNotWritten = "The backup copy could not be written: ";

// The backup copy and the echo log of an opened file are named by its name
// followed by "_COPY" and "_echo". False when its name is too long for them
// (the longest name its folder takes less five bytes: 250 on most file
// systems).
bool LeavesRoomForCompanionFiles(const std::string& path);
// What the opening of a file of kind `kind` at `path` says, once, when the
// name leaves no room for them: the backup copy (and, for a project file,
// the echo log) is not written.
std::string NoRoomForCompanionFilesNotice(const std::string& path, ModelFileKind kind);

// `name` with ".ipt" appended unless it ends in ".ipt" (any case).
std::string WithIptExtension(const std::string& name);

// The project path that importing `s2kPath` gives: the name with ".ipt" in
// place of its last four characters (".s2k").
std::string ImportedProjectPath(const std::string& s2kPath);

struct ProjectSession;

// Writes the project file at `path` through `writer` and a FileReplacement:
// the text goes to a temporary file beside it, which is flushed to the disk
// and then replaces the file. On any failure (the temporary file cannot be
// created, a write or the close fails, the writer throws, the replacement
// fails) the temporary file is removed, the file at `path` is left as it
// was, `error` says what failed and why ("Cannot write the file P: No space
// left on device") and false is returned. Never throws.
// With `overlong` given, it receives, after a write, what to tell the user
// of command lines too long for a reader to take whole (empty when there
// are none): the file keeps them as written, and opening it would cut them.
bool WriteProjectFile(const std::string& path, ModelFileWriter& writer, std::string& error,
                      ListedText* overlong = nullptr);

// Writes the model by `writer` to `out`, which has a buffer, in the file
// number format and through a FileLineWatch; `out` goes bad when the buffer
// did not take everything. Returns what to tell the user of the lines a
// reader would cut (empty when there are none), as WriteProjectFile does.
ListedText WriteWatchingLines(std::ostream& out, ModelFileWriter& writer, const std::string& path);

// Save and Save as: writes the model to `path` through the installed writer.
// On success the model counts as read completely and no longer imported, and
// the command history is emptied; the user is told of lines that opening the
// file would cut (see WriteProjectFile). On failure the user is told why and the
// session, the read marks, the command history and the file at `path` are
// left as they were.
bool SaveProjectFile(const std::string& path, ProjectSession& session);

// The two saves before a gravity run ("Run Gravity Analysis" and its
// variant without braces): they rewrite the project file in place so that the
// solver's lines hold the enabled one-step gravity analyses alone, every
// analysis keeping its "GUI_" line; the variant without braces also leaves
// the braces that are beam-columns out of what the solver reads. Nothing is
// written (false) unless the project path is set, a file exists there, the
// model is not an import still to be saved under a name of its own, and the
// plane view is open. Then `freeResultReaders` runs, the incomplete-read
// question is asked (Cancel: false), and the file is written as Save writes
// it, path, stem and caption unchanged: on success the read marks and the
// command history are emptied; on failure the user is told why, and the
// file, the read marks and the history stay as they were.
bool SaveForGravityAnalysis(const ProjectSession& session, bool planeViewOpen,
                            const std::function<void()>& freeResultReaders);
bool SaveForGravityAnalysisWithoutBraces(const ProjectSession& session, bool planeViewOpen,
                                         const std::function<void()>& freeResultReaders);

// Asked before a save replaces the file that the model was read from: when
// the model was read incompletely or with losses, asks whether to replace it
// with what was read (kReadIncompletelyQuestion, Cancel the default button).
// True when the save may go on.
bool ConfirmSaveOfIncompleteRead();
inline constexpr const char* kReadIncompletelyQuestion =
    "The model was read incompletely. Saving replaces the file with what was read.";
// The same for a save that replaces the file at `path`: first, when `path`
// is the model's own file and another program changed it on disk since it
// was opened or last saved (ProjectFileStamp::ChangedOnDisk), asks whether
// to replace it all the same (ChangedOnDiskQuestion, Cancel the default).
bool ConfirmSaveOfIncompleteRead(const std::string& path);
std::string ChangedOnDiskQuestion(const std::string& path);
// Whether a save to `path` replaces the file the model was read from, the
// only file the two questions above are about: a file is there, it is the
// project path, and the model is no import still to be saved (an imported
// file is never written; the project it becomes does not exist yet).
bool ReplacesFileRead(const std::string& path, const ProjectSession& session);
