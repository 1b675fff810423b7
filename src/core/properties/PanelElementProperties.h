#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/MemberList.h"

class PanelElement;
class MaterialFlyweight;
class PanelElementPropertiesFactory;

// A named, shared description of panel elements: a material, a thickness and
// a display colour. Panels register with the set they use; a set with
// registrations is in use. The set registers with its material.
class PanelElementProperties {
 public:
  // No material, thickness 0, colour (1, 0.5, 0.5).
  explicit PanelElementProperties(std::string tag);
  // Releases the set's material registration (materials outlive the property
  // sets that use them).
  virtual ~PanelElementProperties();
  PanelElementProperties(const PanelElementProperties&) = delete;
  PanelElementProperties& operator=(const PanelElementProperties&) = delete;

  // Registrations by panels: attach appends one, detach removes every
  // registration of that panel.
  virtual void AttachPanel(PanelElement* panel);
  virtual void DetachPanel(PanelElement* panel);
  // The "GUI_PANEL_ELEMENT_PROPERTIES" line and its display-colour line.
  virtual void Write(std::ostream& os) const;

  bool IsInUse() const { return !panels.empty(); }
  const MemberList<PanelElement>& Panels() const { return panels; }

  const std::string& GetTag() const { return tag; }

  // Releases the current material, then registers with `material` (none
  // leaves the link empty).
  void SetMaterial(MaterialFlyweight* material);
  void ReleaseMaterial();
  // What the registry releases before it removes the set.
  void ReleaseLinks() { ReleaseMaterial(); }
  MaterialFlyweight* GetMaterial() const { return material; }
  // A material tag a file named that no material has, kept while the set
  // has no material: written where the material's tag would stand (the
  // solver gets the panel lines the file had) until a material, or none, is
  // set again.
  void KeepMaterialWord(std::string word);
  // The word written for the material: its tag, the kept word, or
  // "GUI_UNDEFINED!".
  const std::string& MaterialWord() const;
  // A material, or a kept word standing for one: the panels' solver lines
  // are written.
  bool NamesMaterial() const { return material || !keptMaterialWord.empty(); }

  // --- values edited directly by the dialog and the readers ----------------
  float thickness = 0.0f;
  // Display colour red, green, blue, each 0 to 1.
  std::array<float, 3> color{1.0f, 0.5f, 0.5f};

 private:
  template <class> friend class PropertySetRegistry;  // renames keep the registry's index true

  std::string tag;
  MemberList<PanelElement> panels;
  MaterialFlyweight* material = nullptr;
  std::string keptMaterialWord;
};
