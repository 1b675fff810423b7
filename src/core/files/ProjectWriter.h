#pragma once

#include <functional>
#include <ostream>
#include <string>

// Writes the whole model as a project file, in the fixed order of its
// records from "VORTAN" to "STOP": the header (title, units, control data),
// the analyses, grids, nodes, constraints, elements, materials, sections,
// rigid end zones, interaction surfaces, load cases and groups, output
// settings and output nodes, response histories and the three kinds of
// element property sets. The title and the nonlinearity code come from the
// model session.
class ProjectWriter {
 public:
  enum class Mode {
    kFull,                  // Save and Save as: every analysis with its solver lines
    kGravity,               // gravity run: solver lines of the gravity analyses only
    kGravityWithoutBraces,  // the same, braces in their reduced form
  };

  // `targetPath` is handed to the analysis queue before the analyses are
  // written (Save and Save as); the gravity modes leave the queue's path as
  // it was. `progress` (when set) is told 6, 12, ... 100 after each stage.
  static void Write(std::ostream& os, Mode mode, const std::string& targetPath,
                    const std::function<void(int)>& progress = {});
};
