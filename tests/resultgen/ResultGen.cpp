/*
 * Generates solver result files whose numbers encode their own position, so a reader's mistake
 * shows up in the value it returns. ParseArguments fills an Options from the command line, or a
 * test sets one directly, and Generate turns it into files in a fixed order: header, histories,
 * mode shapes, text files. Every file passes through WriteFile, where the omit and cut settings
 * take effect by suffix. The first failure stops the run with the error text set, and files
 * written before it stay on disk.
 */
#include "resultgen/ResultGen.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace resultgen {

namespace {

// Goes through the unsigned type so that negative values shift as plain bit patterns. The low byte
// comes first whatever the host's byte order: 258 gives the bytes 2, 1, 0, 0.
void PutInt32(std::string& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutDouble(std::string& out, double value) {
  std::uint64_t v;
  // Copies the bit pattern, since a cast would convert the number to an integer instead.
  std::memcpy(&v, &value, sizeof v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Compares the whole suffix, so omitting ".showNode" still leaves ".showNode1" to be written.
bool Omitted(const Options& o, const std::string& suffix) {
  return std::find(o.omit.begin(), o.omit.end(), suffix) != o.omit.end();
}

// Writes one file piece by piece: `fill` appends the bytes of piece i to
// the buffer; pieces are written as they are made.
template <class Fill>
bool WriteFile(const Options& o, const std::string& suffix, std::int64_t pieces, Fill fill,
               std::string& error) {
  // An omitted file counts as success and is not touched, so one left by an earlier run stays as
  // it was.
  if (Omitted(o, suffix)) return true;
  const std::string path = o.stem + suffix;
  {
    // The enclosing block closes the stream before the cut below, so that the size is taken with
    // all buffered bytes on disk.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot create " + path;
      return false;
    }
    std::string buffer;
    for (std::int64_t i = 0; i < pieces; ++i) {
      buffer.clear();
      fill(i, buffer);
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    }
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
  }
  auto cut = o.cut.find(suffix);
  if (cut != o.cut.end()) {
    std::error_code ec;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, ec));
    // A cut larger than the file leaves it empty rather than giving a negative size.
    if (!ec) std::filesystem::resize_file(path, static_cast<std::uintmax_t>(std::max<std::int64_t>(0, size - cut->second)), ec);
    if (ec) {
      error = "cannot cut " + path;
      return false;
    }
  }
  return true;
}

bool WriteText(const Options& o, const std::string& suffix, const std::string& text,
               std::string& error) {
  return WriteFile(o, suffix, 1, [&text](std::int64_t, std::string& b) { b = text; }, error);
}

// One history: `count` records of `columns` doubles per step.
bool WriteHistory(const Options& o, const std::string& extension, int count, int steps,
                  int columns, double (*value)(int, int, int), std::string& error) {
  if (count <= 0 || steps < 0) return true;
  // The bytes of the steps after `first`, one step per piece.
  auto stepsAfter = [&](int first) {
    return [=](std::int64_t i, std::string& b) {
      const int s = first + static_cast<int>(i) + 1;
      b.reserve(static_cast<std::size_t>(count) * columns * 8);
      for (int k = 1; k <= count; ++k)
        for (int j = 0; j < columns; ++j) PutDouble(b, j == 0 ? 0.5 * s : value(s, k, j));
    };
  };
  // The unnumbered file holds all steps; it is written when there is no budget, or beside the
  // parts on request.
  if (o.budgetKiB <= 0 || o.alsoUnnumbered) {
    if (!WriteFile(o, extension, steps, stepsAfter(0), error)) return false;
  }
  if (o.budgetKiB > 0) {
    const std::int64_t stepBytes = static_cast<std::int64_t>(count) * columns * 8;
    // Only whole steps go into a part. With 2 nodes a step takes 2 * 19 * 8 = 304 bytes, so 1 KiB
    // holds 3 steps, and 7 steps give parts of 3, 3 and 1.
    std::int64_t perPart = static_cast<std::int64_t>(o.budgetKiB) * 1024 / stepBytes;
    if (perPart <= 0) perPart = std::max(steps, 1);
    // Part 1 is written even for a history of no steps.
    int part = 1;
    std::int64_t first = 0;
    do {
      const std::int64_t n = std::min<std::int64_t>(perPart, steps - first);
      if (!WriteFile(o, extension + std::to_string(part), n, stepsAfter(static_cast<int>(first)),
                     error))
        return false;
      first += perPart;
      ++part;
    } while (first < steps);
  }
  return true;
}

std::string Number(double v) {
  std::ostringstream s;
  // The default of 6 digits would print 1000001 as 1e+06 and lose the column number.
  s.precision(15);
  s << v;
  return s.str();
}

// `columns` includes the leading time column, so row 2 of 3 columns reads 1, 201, 202.
std::string TextRows(int rows, int columns) {
  std::string text;
  for (int r = 1; r <= rows; ++r) {
    text += Number(0.5 * r);
    for (int c = 1; c < columns; ++c) text += "  " + Number(r * 100.0 + c);
    text += "\n";
  }
  return text;
}

}  // namespace

// The factors keep the indices apart as decimal digits: step 3, node 2, column 5 gives 300000205.
// Columns stay below 100 here and below 1000 for elements, so they don't run into the node or
// element number.
double NodeValue(int s, int k, int j) { return s * 1e8 + k * 100.0 + j; }
double ElementValue(int s, int a, int c) { return s * 1e9 + a * 1000.0 + c; }
double ModeValue(int m, int k, int d) { return m * 1e8 + k * 10.0 + d; }

bool Generate(const Options& o, std::string& error) {
  if (o.stem.empty()) {
    error = "no STEM";
    return false;
  }
  if (o.writeHeader) {
    std::string header;
    PutInt32(header, o.nodeSteps);
    PutInt32(header, o.elementSteps);
    PutInt32(header, o.energyRows);
    PutInt32(header, o.groupRows);
    // The cut may fall inside a value: 6 bytes keep the first value and the low half of the
    // second. The histories still follow the step counts in the options.
    header.resize(static_cast<std::size_t>(std::clamp(o.headerBytes, 0, 16)));
    if (!WriteText(o, ".ZEMLOR", header, error)) return false;
  }
  if (!WriteHistory(o, ".showNode", o.nodes, o.nodeSteps, 19, NodeValue, error)) return false;
  if (!WriteHistory(o, ".showElem", o.elements, o.elementSteps, 200, ElementValue, error))
    return false;

  if (o.modes > 0 && o.nodes > 0) {
    std::string modes;
    PutInt32(modes, o.modes);
    for (int m = 1; m <= o.modes; ++m) PutDouble(modes, 1.0 / m);
    for (int m = 1; m <= o.modes; ++m)
      for (int k = 1; k <= o.nodes; ++k)
        for (int d = 1; d <= 6; ++d) PutDouble(modes, ModeValue(m, k, d));
    if (!WriteText(o, ".showMode", modes, error)) return false;
  }

  if (o.text) {
    std::string energy = "ENERGY HISTORY\n";
    energy += "Time/  Unbalanced  Input  Kinetic  Damping  Strain";
    for (std::size_t g = 0; g < o.energyGroups.size(); ++g) energy += "  ElementGroup-";
    energy += "\nStep  EnergyRatio  Energy  Energy  Energy  Energy";
    for (const std::string& g : o.energyGroups) energy += "  " + g;
    energy += "\n";
    // Six fixed columns, time to strain, precede the groups; this count must match the titles
    // above.
    energy += TextRows(o.energyRows, 6 + static_cast<int>(o.energyGroups.size()));
    if (!WriteText(o, ".ENERGY", energy, error)) return false;

    const char* directions[] = {"X", "Y", "Z"};
    for (const char* d : directions) {
      std::string group = std::string("FORCE GROUP HISTORY ") + d + "\nTime/Step";
      for (const std::string& g : o.forceGroups) group += "  Group-" + g;
      group += "\n" + TextRows(o.groupRows, 1 + static_cast<int>(o.forceGroups.size()));
      if (!WriteText(o, std::string(".Section") + d, group, error)) return false;
    }
    const std::string eigen = "Mode  Period\n1  1\nAlpha  Beta\n" + Number(o.alpha) + "  " +
                              Number(o.beta) + "\n";
    if (!WriteText(o, ".EIGEN", eigen, error)) return false;
  }
  return true;
}

namespace {

bool ToInt(const std::string& text, std::int64_t& value) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    // stoll stops quietly at the first character that is no digit, so the final comparison of
    // lengths is what rejects "12x". It throws on text without digits or out of range.
    value = std::stoll(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

// An empty text gives no parts, and a trailing comma adds none, but "1,,2" has an empty middle
// part, which ToInt refuses.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream s(text);
  std::string part;
  while (std::getline(s, part, ',')) parts.push_back(part);
  return parts;
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& args, Options& o, std::string& error) {
  std::size_t i = 0;
  auto next = [&](std::string& value) {
    if (i + 1 >= args.size()) {
      error = args[i] + " needs a value";
      return false;
    }
    // Moves the shared index onto the value, so the main loop does not read it as an option. A
    // value may therefore begin with a minus sign.
    value = args[++i];
    return true;
  };
  auto integer = [&](std::int64_t& value) {
    std::string text;
    if (!next(text)) return false;
    if (!ToInt(text, value)) {
      error = "not an integer: " + text;
      return false;
    }
    return true;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::int64_t v = 0;
    std::string text;
    if (a == "--nodes") {
      if (!integer(v)) return false;
      o.nodes = static_cast<int>(v);
    } else if (a == "--elements") {
      if (!integer(v)) return false;
      o.elements = static_cast<int>(v);
    } else if (a == "--header") {
      if (!next(text)) return false;
      const std::vector<std::string> parts = SplitCommas(text);
      std::int32_t* fields[] = {&o.nodeSteps, &o.elementSteps, &o.energyRows, &o.groupRows};
      if (parts.size() > 4) {
        error = "--header takes at most four values";
        return false;
      }
      // Values fill the fields in order, and fields not given keep what they had: "3,2" sets only
      // the two step counts.
      for (std::size_t p = 0; p < parts.size(); ++p) {
        if (!ToInt(parts[p], v)) {
          error = "not an integer: " + parts[p];
          return false;
        }
        *fields[p] = static_cast<std::int32_t>(v);
      }
    } else if (a == "--header-bytes") {
      if (!integer(v)) return false;
      o.headerBytes = static_cast<int>(v);
    } else if (a == "--no-header") {
      o.writeHeader = false;
    } else if (a == "--budget") {
      if (!integer(v)) return false;
      o.budgetKiB = static_cast<int>(v);
    } else if (a == "--both") {
      o.alsoUnnumbered = true;
    } else if (a == "--modes") {
      if (!integer(v)) return false;
      o.modes = static_cast<int>(v);
    } else if (a == "--text") {
      o.text = true;
    } else if (a == "--energy-groups") {
      if (!next(text)) return false;
      o.energyGroups = SplitCommas(text);
    } else if (a == "--force-groups") {
      if (!next(text)) return false;
      o.forceGroups = SplitCommas(text);
    } else if (a == "--alpha" || a == "--beta") {
      if (!next(text)) return false;
      try {
        (a == "--alpha" ? o.alpha : o.beta) = std::stod(text);
      } catch (...) {
        error = "not a number: " + text;
        return false;
      }
    } else if (a == "--omit") {
      if (!next(text)) return false;
      o.omit.push_back(text);
    } else if (a == "--cut") {
      if (!next(text)) return false;
      // Splits at the last colon, so the suffix may itself contain one.
      const std::size_t colon = text.rfind(':');
      if (colon == std::string::npos || !ToInt(text.substr(colon + 1), v)) {
        error = "--cut takes SUFFIX:BYTES";
        return false;
      }
      o.cut[text.substr(0, colon)] = v;
    } else if (!a.empty() && a[0] == '-') {
      // Reached only after the known options have been tried, so a mistyped option is reported
      // instead of becoming the STEM.
      error = "unknown option " + a;
      return false;
    } else if (o.stem.empty()) {
      o.stem = a;
    } else {
      error = "more than one STEM";
      return false;
    }
  }
  if (o.stem.empty()) {
    error = "no STEM";
    return false;
  }
  return true;
}

}  // namespace resultgen
