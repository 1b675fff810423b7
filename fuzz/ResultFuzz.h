#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editing/ModelFileIO.h"
#include "files/ProjectFileWriter.h"
#include "FuzzInput.h"
#include "results/ModelNumbering.h"
#include "support/RecordingUserPort.h"
#include "support/ModelFixture.h"
#include "support/TestFiles.h"
#include "util/UserPort.h"

// What the fuzz targets of the solver's result files share.
//
// An input is a bundle of result files with a few choices in front:
//
//   8 bytes   the choices (what a dialog would set: a step, a scale, a
//             state, a budget; bytes missing at the end read as 0)
//   then, repeated to the end of the input:
//   1 byte    which file (an index into the target's list of file
//             extensions, taken modulo its length)
//   4 bytes   its length, little-endian (cut to what the input still holds)
//   n bytes   its contents
//
// The files are written beside the project "frame.ipt" of a private folder,
// under the result stem "FRAME" and the extension, as the solver leaves
// them; a file named twice takes the later contents. After the input the
// files it wrote are removed and nothing else is touched.
//
// The readers write into a small fixed model of every element kind: it is
// read once per process from the text below with the program's project
// reader and numbered as a save numbers it. The readers overwrite the
// result fields of the nodes and elements on every pass and add nothing to
// the model, so the model stays as it is from one input to the next.
class ResultFuzz {
 public:
  explicit ResultFuzz(std::vector<std::string> extensions) : extensions(std::move(extensions)) {
    folder = MakeTempFolder("kelmir_fuzz_results");
    UserPort::Install(&port);
    RestoreStartupState();
    BuildModel();
    port.Reset();
  }
  ~ResultFuzz() {
    RemoveWritten();
    RestoreStartupState();
    UserPort::Install(nullptr);
    RemoveTempFolder(folder);
  }
  ResultFuzz(const ResultFuzz&) = delete;
  ResultFuzz& operator=(const ResultFuzz&) = delete;

  // Writes the files of one input and takes its choices.
  void Prepare(const std::uint8_t* data, std::size_t size) {
    std::memset(choices, 0, sizeof choices);
    const std::size_t taken = size < sizeof choices ? size : sizeof choices;
    std::memcpy(choices, data, taken);
    std::size_t at = taken;
    while (at < size) {
      const std::size_t which = data[at++] % extensions.size();
      std::uint32_t length = 0;
      for (int b = 0; b < 4 && at < size; ++b) length |= static_cast<std::uint32_t>(data[at++]) << (8 * b);
      const std::size_t count = length < size - at ? length : size - at;
      const std::string path = ResultStemPath() + extensions[which];
      WriteInputFile(path, data + at, count);
      written.push_back(path);
      at += count;
    }
  }

  // Removes what the input wrote and forgets what the user was told.
  void Finish() {
    RemoveWritten();
    port.Reset();
  }

  // The choices: byte i, or the little-endian 16-bit value at byte i.
  std::uint8_t Byte(int i) const { return choices[i]; }
  int Word(int i) const { return choices[i] | choices[i + 1] << 8; }
  // A signed choice around 0: the 16-bit value at byte i less 32768.
  int Signed(int i) const { return Word(i) - 32768; }
  // The result chunk budget in KiB a choice byte gives: 0 is the program's
  // own 700000, any other value that many KiB (small budgets split short
  // histories into numbered parts).
  int Budget(int i) const { return Byte(i) == 0 ? 700000 : Byte(i); }

  // The project path and its input stem (the path less ".ipt").
  std::string ProjectPath() const { return (folder / "frame.ipt").string(); }
  std::string InputStem() const { return (folder / "frame").string(); }

  RecordingUserPort port;

 private:
  std::string ResultStemPath() const { return (folder / "FRAME").string(); }

  void RemoveWritten() {
    for (const std::string& path : written) std::filesystem::remove(path);
    written.clear();
  }

  // Reads the model and gives it the numbers a save gives: the nodes 1 to
  // N, the elements their solver numbers 1 to E.
  void BuildModel() {
    ProjectFileWriter::InstallProjectFileIO();
    const std::string path = (folder / "model.ipt").string();
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << kModelText;
    }
    const ModelReadOutcome outcome = ModelFileIO::ProjectReader()->Read(path);
    std::filesystem::remove(path);
    std::ostringstream saved;
    ModelFileIO::Writer()->Write(saved, path);
    if (!outcome.opened || !outcome.complete || !NodeNumbersMatch() || !ElementNumbersMatch())
      __builtin_trap();  // the fixed model must read and number cleanly
  }

  // Six nodes on two levels; two beam-columns (a column and a beam), a truss
  // and a damper as braces, a panel and a joint: every kind the element
  // histories and the hinge display read.
  static constexpr const char* kModelText =
      "VORTAN\n"
      "results model\n"
      "kN\n"
      "m\n"
      "GUI_GRID  XDIR  0  6\n"
      "GUI_GRID  YDIR  0  3\n"
      "GUI_GRID  ZDIR  0  4\n"
      "Node  N1  0  0  0\n"
      "Node  N2  6  0  0\n"
      "Node  N3  0  3  0\n"
      "Node  N4  6  3  0\n"
      "Node  N5  6  3  4\n"
      "Node  N6  0  3  4\n"
      "DOF  N1  -1 -1 -1 -1 -1 -1\n"
      "DOF  N2  -1 -1 -1 -1 -1 -1\n"
      "Material  Elastic  M1  2e8  0.3\n"
      "Material  Bilinear  s1  2.04e6  0.02  2400\n"
      "InteractionSurface  Steel  W1  1  0.15  -1  0.15\n"
      "GUI_Section  PIPE_SECTION  P1  s1 s1 s1 s1 s1 s1 s1 s1 s1  0  0.3  0.01\n"
      "Section  BCSection  S1  s1  W1  0.02  2e-4  1e-4  1e-6  1e-3  5e-4  0.01  0.01\n"
      "GUI_DAPMER_PROPERTIES  V1  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  5  0.5\n"
      "GUI_JOINT_ELEMENT_PROPERTIES  JP1  JOINT_ELEMENT  M1  2000  RZ  0  0  0\n"
      "GUI_PANEL_ELEMENT_PROPERTIES  PP1  M1  0.2\n"
      "Element  BeamColumn  E1  N1  N3  S1  0  0  0  0  0  0  0  0\n"
      "Element  BeamColumn  E2  N3  N4  S1  0  0  0  0  0  0  0  0\n"
      "GUI_Element  Truss  E3  N2  N3  P1  1  0  0  0  0  0\n"
      "GUI_Element  VD_Element  E4  N1  N4  V1  0  0  0\n"
      "GUI_Element  Panel  P1  N1  N2  N4  N3  PP1  1  0  0\n"
      "GUI_Element  Joint  J1  N4  N5  JP1  1  0\n"
      "STOP\n";

  std::vector<std::string> extensions;
  std::filesystem::path folder;
  std::vector<std::string> written;
  std::uint8_t choices[8] = {};
};
