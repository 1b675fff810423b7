#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/MemberList.h"

class LineElement;
class SectionFlyweight;
class VelocityDepPropertiesFactory;

// A named, shared description of damper line elements (a velocity-dependent
// element property): the model type that combines a spring component and a
// damping force ("KELVIN_MODEL" or "MAXWELL_MODEL"), the spring given by a
// frame section ("DEFINED_By_SECTION") or by a stiffness
// ("DEFINED_By_STIFFNESS"), and the damping force given by a damper law
// ("DEFINED_By_DAMPER": coefficient and exponent) or a bilinear damper law
// ("DEFINED_By_BILINEAR_DAMPER": Fr, C1, C2). Every value is stored whatever
// the definitions say; they only choose what is written and used.
//
// Damper elements register with the set they use; a set with registrations is
// in use. A section-defined set registers with its section.
class VelocityDepProperties {
 public:
  // No section, every number 0, colour (1, 0.5, 0.5).
  VelocityDepProperties(std::string tag, std::string model, std::string springDefinition,
                        std::string damperDefinition);
  // Leaves the section link alone: sections are destroyed before damper
  // property sets at a model reset. Call RemoveSection first to destroy a set
  // whose section lives on.
  virtual ~VelocityDepProperties() = default;
  VelocityDepProperties(const VelocityDepProperties&) = delete;
  VelocityDepProperties& operator=(const VelocityDepProperties&) = delete;

  // Registrations by damper elements: attach appends one, detach removes
  // every registration of that element.
  virtual void AttachElement(LineElement* element);
  virtual void DetachElement(LineElement* element);
  // The "GUI_DAPMER_PROPERTIES" line and its display-colour line.
  virtual void Write(std::ostream& os) const;

  bool IsInUse() const { return !elements.empty(); }
  const MemberList<LineElement>& Elements() const { return elements; }

  const std::string& GetTag() const { return tag; }

  // Releases the current section, then registers with `section` (none
  // leaves the link empty).
  void SetSection(SectionFlyweight* section);
  void RemoveSection();
  // What the registry releases before it removes the set.
  void ReleaseLinks() { RemoveSection(); }
  SectionFlyweight* GetSection() const { return section; }
  // A section tag a file named that no section has, kept while the set has
  // no section: written where the section's tag would stand until a
  // section, or none, is set again. With it the material word and area its
  // dampers' solver lines gave (e.g. "M1 0.12"), written back in those
  // lines in place of the section's material and area.
  void KeepSectionWord(std::string word);
  void KeepAxialWords(std::string words);
  const std::string& KeptSectionWord() const { return keptSectionWord; }
  const std::string& KeptAxialWords() const { return keptAxialWords; }

  // --- values edited directly by the dialog and the readers ----------------
  std::string model;
  std::string springDefinition;
  std::string damperDefinition;
  float stiffness = 0.0f;
  // The damper law's C and eta.
  float coefficient = 0.0f;
  float exponent = 0.0f;
  // The bilinear damper law.
  float Fr = 0.0f;
  float C1 = 0.0f;
  float C2 = 0.0f;
  // Display colour red, green, blue, each 0 to 1.
  std::array<float, 3> color{1.0f, 0.5f, 0.5f};

 private:
  template <class> friend class PropertySetRegistry;  // renames keep the registry's index true

  std::string tag;
  MemberList<LineElement> elements;
  SectionFlyweight* section = nullptr;
  std::string keptSectionWord;
  std::string keptAxialWords;
};
