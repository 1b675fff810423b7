#pragma once

#include <array>
#include <ostream>
#include <string>
#include <utility>

#include "model/MemberList.h"

class SectionFlyweight;

// A named axial-force/moment interaction surface of ten coefficients that
// frame sections may share. The kind (steel or reinforced concrete) is told
// by the class; each kind writes its own "InteractionSurface" line.
class InteractionSurface {
 public:
  virtual ~InteractionSurface() = default;
  InteractionSurface(const InteractionSurface&) = delete;
  InteractionSurface& operator=(const InteractionSurface&) = delete;

  // Writes the surface's line: the kind's keyword, the name, then the ten
  // coefficients, each after two blanks, and a line end.
  virtual std::ostream& Write(std::ostream& os) const = 0;
  // Attach appends a registration; detach removes all of that section.
  virtual void AttachSection(SectionFlyweight* section) { sections.Add(section); }
  virtual void DetachSection(SectionFlyweight* section) { sections.Remove(section); }
  bool IsInUse() const { return !sections.empty(); }
  const MemberList<SectionFlyweight>& Sections() const { return sections; }

  const std::string& GetName() const { return name; }
  // How the file reader's echo names the kind ("Wide-Flange Steel Type",
  // "RC Column Type").
  virtual const char* KindName() const = 0;

  // The kind's ten coefficients in its fixed order; dialogs edit them in place.
  std::array<double, 10> coefficients{};

 protected:
  InteractionSurface(std::string name, const std::array<double, 10>& coefficients)
      : coefficients(coefficients), name(std::move(name)) {}

  // The line shared by both kinds; `keyword` ends with two blanks.
  std::ostream& WriteLine(std::ostream& os, const char* keyword) const {
    os << keyword << name;
    for (double c : coefficients) os << "  " << c;
    return os << "\n";
  }

 private:
  friend class InteractionSurfaceDB;  // renames keep the registry's index true

  MemberList<SectionFlyweight> sections;
  std::string name;
};
