// Every fixture project file, changed one line at a time the way files are
// damaged by other tools and other hands: the line's end made a lone CR, the
// file cut after the line, a number of the line replaced by a huge, a
// float-overflowing, a hugely negative or an exponent-written value, the line
// deleted, the line doubled. Each such file is opened and saved as Open and
// Save do. Of each one, either the save keeps every record that the file
// holds (counted per record kind, the first word of a line) and saves to the
// same bytes once read back, or the Open report names something and the
// read counts as incomplete, so that Save asks before it replaces the file.
// Solver records made from other lines may go with a deleted line they are
// made from, and where the Open told the user why the solver gets fewer.
//
// The mutants are many; a fixed-seed sample of them runs unless
// KELMIR_ALL_MUTANTS is set in the environment (KELMIR_MUTANT_SAMPLE=N sets
// the sample's size). The sample is smaller in a build without
// optimisation (the sanitizer build of the core tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "editing/ModelFileIO.h"
#include "editing/ProjectSession.h"
#include "editing/ToleranceReset.h"
#include "editing/UnitText.h"
#include "files/ModelSession.h"
#include "files/ProjectFileWriter.h"
#include "properties/LoadCaseFactory.h"
#include "support/InstalledProjectFileIO.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

#ifdef NDEBUG
constexpr std::size_t kDefaultSample = 6000;  // about 10 s in memory
#else
constexpr std::size_t kDefaultSample = 600;
#endif

struct Mutant {
  std::string fixture;
  std::string how;  // what was changed, for the failure message
  std::string text;
};

// The lines of a text, each with its end ('\n', "\r\n" or a lone '\r'), so
// that joining them gives the text back.
std::vector<std::string> LinesWithEnds(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    lines.push_back(text.substr(start, end + 1 - start));
    start = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// Where the numbers of a line start and end: words (split at blanks, tabs
// and commas) that begin with a digit, a sign or a point followed by a digit.
std::vector<std::pair<std::size_t, std::size_t>> NumberWords(const std::string& line) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t i = 0;
  const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
  while (i < line.size()) {
    while (i < line.size() && separator(line[i])) ++i;
    const std::size_t begin = i;
    while (i < line.size() && !separator(line[i])) ++i;
    if (begin == i) break;
    std::size_t k = begin;
    if (line[k] == '+' || line[k] == '-') ++k;
    if (k < i && line[k] == '.') ++k;
    if (k < i && line[k] >= '0' && line[k] <= '9') spans.emplace_back(begin, i);
  }
  return spans;
}

std::vector<Mutant> MutantsOf(const std::string& fixture, const std::string& text) {
  std::vector<Mutant> mutants;
  const std::vector<std::string> lines = LinesWithEnds(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::string where = "line " + std::to_string(n + 1);
    std::vector<std::string> changed = lines;
    // The line's end a lone CR.
    std::string body = line;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    if (n + 1 < lines.size()) {
      changed[n] = body + "\r";
      mutants.push_back({fixture, where + " ends in a lone CR", Joined(changed)});
      changed[n] = line;
    }
    // The file cut after the line.
    if (n + 1 < lines.size())
      mutants.push_back({fixture, "cut after " + where,
                         Joined(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n) + 1))});
    // Each number of the line replaced.
    for (const auto& [begin, end] : NumberWords(line))
      for (const char* value : {"1e308", "3.5e38", "-1e308", "1e1"}) {
        changed[n] = line.substr(0, begin) + value + line.substr(end);
        mutants.push_back({fixture, where + " word \"" + line.substr(begin, end - begin) + "\" made " + value,
                           Joined(changed)});
      }
    changed[n] = line;
    // The line deleted, and doubled.
    changed.erase(changed.begin() + static_cast<long>(n));
    mutants.push_back({fixture, where + " deleted", Joined(changed)});
    changed = lines;
    changed.insert(changed.begin() + static_cast<long>(n), line);
    mutants.push_back({fixture, where + " doubled", Joined(changed)});
  }
  return mutants;
}

// Lines per record kind (the first word of a line, any line end counting).
std::map<std::string, int> RecordCounts(const std::string& text) {
  std::map<std::string, int> counts;
  for (const std::string& line : LinesWithEnds(text)) {
    const std::size_t begin = line.find_first_not_of(" \t,");
    if (begin == std::string::npos) continue;
    const std::size_t end = line.find_first_of(" \t,\r\n", begin);
    const std::string word = line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (!word.empty()) ++counts[word];
  }
  return counts;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProjectMutantsTest : public ModelFixture {
 protected:
  struct Opened {
    bool named = false;  // the read counts as incomplete and the user was told
    bool told = false;   // the Open told the user something
    std::string saved;
  };

  // Open as the program opens a project file, then the save's text.
  Opened OpenAndSave(const std::string& text) {
    session.ResetModel();
    user.Reset();
    const std::string path = folder.Write("model.ipt", text);
    const ModelReadOutcome outcome = ModelFileIO::ProjectReader()->Read(path);
    Opened opened;
    const SessionState& read = ModelSession::Instance()->state;
    session.areaLoadMode = LoadCaseFactory::Instance()->areaLoadMode;
    UnitText::Apply(read.forceUnitWord + "-" + read.lengthUnitWord);
    ResetTolerances(session);
    opened.named = !outcome.complete && ModelSession::Instance()->ReadIncompleteOrWithLosses() &&
                   !user.Notices().empty();
    if (!outcome.opened) opened.named = true;
    opened.told = !user.Notices().empty();
    std::ostringstream os;
    ProjectFileWriter::Instance()->Write(os, "model.ipt");
    opened.saved = os.str();
    return opened;
  }

  // What is wrong with the mutant: empty when it is kept or named.
  std::string Check(const Mutant& mutant, const std::map<std::string, int>& originalCounts,
                    const std::map<std::string, int>& originalHeld, bool& named) {
    const Opened first = OpenAndSave(mutant.text);
    named = first.named;
    if (named) return {};
    const std::map<std::string, int> held = RecordCounts(mutant.text);
    const std::map<std::string, int> saved = RecordCounts(first.saved);
    const bool deleted = mutant.how.ends_with(" deleted");
    const auto countIn = [](const std::map<std::string, int>& counts, const std::string& kind) {
      const auto it = counts.find(kind);
      return it == counts.end() ? 0 : it->second;
    };
    std::string lost;
    for (const auto& [kind, count] : originalCounts) {
      // Of the original's save, the records of a kind up to the number of
      // lines of that kind in the file are the file's own; any more are
      // made from other lines (the solver lines of the "GUI_" lines).
      const int own = std::min(count, countIn(originalHeld, kind));
      const int made = count - own;
      // The file's own come back but for the lines of their kind that the
      // mutant no longer holds (a line deleted, the file cut). Those made
      // from others go with a deleted line they are made from, and the
      // solver may get fewer of them where the Open told the user why (an
      // area whose loads reach no beam).
      const int removed = std::max(0, countIn(originalHeld, kind) - countIn(held, kind));
      const int expected = std::max(0, own - removed) + (deleted || first.told ? 0 : made);
      const int got = countIn(saved, kind);
      if (got < expected) lost += " " + kind + " " + std::to_string(got) + "/" + std::to_string(expected);
    }
    if (!lost.empty()) return "records lost without a word:" + lost;
    const Opened second = OpenAndSave(first.saved);
    if (second.saved != first.saved) return "the save is not a fixpoint";
    return {};
  }

  // A folder of the test's own in memory where there is one (/dev/shm):
  // each mutant is written, read, its echo log written, thousands of times.
  struct MutantFolder : fs::path {
    MutantFolder() {
      std::error_code ec;
      const fs::path shm = "/dev/shm";
      if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) {
        fs::path::operator=(shm / ("kelmir_mutants_" + std::to_string(::getpid())));
        fs::remove_all(*this, ec);
        if (fs::create_directories(*this, ec)) return;
      }
      fs::path::operator=(MakeTempFolder("kelmir_mutants"));
    }
    ~MutantFolder() { RemoveTempFolder(*this); }
    MutantFolder(const MutantFolder&) = delete;
    MutantFolder& operator=(const MutantFolder&) = delete;
    std::string Write(const std::string& name, const std::string& text) const {
      Spit(*this / name, text);
      return (*this / name).string();
    }
  };

  ProjectSession session;
  InstalledProjectFileIO io;
  MutantFolder folder;
};

TEST_F(ProjectMutantsTest, EveryDamagedLineIsKeptOrNamed) {
  session.StartUp();
  std::vector<Mutant> all;
  std::map<std::string, std::map<std::string, int>> originalCounts, originalHeld;
  std::vector<fs::path> fixtures;
  for (const auto& entry : fs::directory_iterator(KELMIR_FILES_TEST_DATA))
    if (entry.path().extension() == ".ipt") fixtures.push_back(entry.path());
  std::sort(fixtures.begin(), fixtures.end());
  ASSERT_FALSE(fixtures.empty());
  for (const fs::path& fixture : fixtures) {
    const std::string name = fixture.filename().string();
    const std::string text = Slurp(fixture);
    const Opened original = OpenAndSave(text);
    originalCounts[name] = RecordCounts(original.saved);
    originalHeld[name] = RecordCounts(text);
    std::vector<Mutant> mutants = MutantsOf(name, text);
    all.insert(all.end(), std::make_move_iterator(mutants.begin()), std::make_move_iterator(mutants.end()));
  }

  std::size_t sample = kDefaultSample;
  if (const char* size = std::getenv("KELMIR_MUTANT_SAMPLE")) sample = std::strtoul(size, nullptr, 10);
  if (std::getenv("KELMIR_ALL_MUTANTS")) sample = all.size();
  const std::size_t total = all.size();
  if (sample < all.size()) {
    std::mt19937 random(20261215u);
    std::shuffle(all.begin(), all.end(), random);
    all.resize(sample);
  }

  std::size_t kept = 0, namedCount = 0;
  std::vector<std::string> failures;
  for (const Mutant& mutant : all) {
    bool named = false;
    const std::string fault = Check(mutant, originalCounts[mutant.fixture], originalHeld[mutant.fixture], named);
    if (!fault.empty())
      failures.push_back(mutant.fixture + " " + mutant.how + ": " + fault);
    else if (named)
      ++namedCount;
    else
      ++kept;
  }
  std::cout << "[ mutants  ] " << all.size() << " of " << total << " mutants run: " << kept << " kept, "
            << namedCount << " named, " << failures.size() << " failed\n";
  // Every failure, one to a line, in one message.
  std::sort(failures.begin(), failures.end());
  std::string listed;
  for (const std::string& failure : failures) listed += "\n  " + failure;
  EXPECT_TRUE(failures.empty()) << failures.size() << " mutants neither kept nor named:" << listed;
}

}  // namespace
