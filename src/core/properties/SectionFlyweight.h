#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/LengthUnit.h"
#include "model/MemberList.h"
#include "properties/SectionProperties.h"
#include "util/NumberText.h"

class LineElement;
class VelocityDepProperties;
class MaterialFlyweight;
class MaterialFlyweightFactory;
class InteractionSurface;
class Rebar;
class SectionFlyweightFactory;

// What an evaluation of a reinforced-concrete section reports back. Kinds
// without an evaluation answer NotEvaluated.
enum class SectionEvaluation { NotEvaluated, Evaluated, Failed };

// The abstract base of every frame-section kind: the eight section
// properties with their modification factors, the main and nine hinge
// materials, the interaction surface, the drawn outline and the users (line
// elements and damper property sets). Links to materials and to the surface
// are two-sided: a slot that holds a material is registered with it.
class SectionFlyweight {
 public:
  virtual ~SectionFlyweight();
  SectionFlyweight(const SectionFlyweight&) = delete;
  SectionFlyweight& operator=(const SectionFlyweight&) = delete;

  // ---- users ---------------------------------------------------------------
  // Attach appends without a duplicate check; detach removes every entry of
  // that user. A section with any user is in use.
  virtual void AttachLineElement(LineElement* element);
  virtual void DetachLineElement(LineElement* element);
  // Detaches at once every element of `sorted` (ordered by address), as
  // closing a model does for all its elements.
  void DetachLineElements(const std::vector<const LineElement*>& sorted);
  virtual void AttachDamperProperties(VelocityDepProperties* properties);
  virtual void DetachDamperProperties(VelocityDepProperties* properties);
  bool IsInUse() const { return !LineElements.empty() || !DamperProperties.empty(); }
  const MemberList<LineElement>& GetLineElements() const { return LineElements; }
  const MemberList<VelocityDepProperties>& GetDamperProperties() const { return DamperProperties; }

  // ---- materials and surface -----------------------------------------------
  // Every setter first unlinks what its slot holds (the old material forgets
  // one registration of this section), then links the new one; null leaves
  // the slot empty.
  virtual void SetMaterial(MaterialFlyweight* material);
  virtual void RemoveMaterial();
  virtual void SetInteractionSurface(InteractionSurface* surface);
  virtual void RemoveInteractionSurface();
  // An interaction-surface name a file gave that no surface has, kept while
  // the section has no surface: written where the surface's name would
  // stand until a surface, or none, is set again.
  void KeepSurfaceWord(std::string word);

  void SetMaterialMzI(MaterialFlyweight* material);
  void SetMaterialMzJ(MaterialFlyweight* material);
  void SetMaterialMyI(MaterialFlyweight* material);
  void SetMaterialMyJ(MaterialFlyweight* material);
  void SetMaterialVyI(MaterialFlyweight* material);
  void SetMaterialVyJ(MaterialFlyweight* material);
  void SetMaterialVzI(MaterialFlyweight* material);
  void SetMaterialVzJ(MaterialFlyweight* material);
  void SetMaterialPT(MaterialFlyweight* material);
  void RemoveMaterialMzI();
  void RemoveMaterialMzJ();
  void RemoveMaterialMyI();
  void RemoveMaterialMyJ();
  void RemoveMaterialVyI();
  void RemoveMaterialVyJ();
  void RemoveMaterialVzI();
  void RemoveMaterialVzJ();
  void RemoveMaterialPT();

  MaterialFlyweight* GetMaterial() const { return Material; }
  MaterialFlyweight* GetMaterialMzI() const { return MaterialMzI; }
  MaterialFlyweight* GetMaterialMzJ() const { return MaterialMzJ; }
  MaterialFlyweight* GetMaterialMyI() const { return MaterialMyI; }
  MaterialFlyweight* GetMaterialMyJ() const { return MaterialMyJ; }
  MaterialFlyweight* GetMaterialVyI() const { return MaterialVyI; }
  MaterialFlyweight* GetMaterialVyJ() const { return MaterialVyJ; }
  MaterialFlyweight* GetMaterialVzI() const { return MaterialVzI; }
  MaterialFlyweight* GetMaterialVzJ() const { return MaterialVzJ; }
  MaterialFlyweight* GetMaterialPT() const { return MaterialPT; }
  // The nine hinge materials in the order Mz-i, Mz-j, My-i, My-j, Vy-i,
  // Vy-j, Vz-i, Vz-j, P-T.
  std::array<MaterialFlyweight*, 9> GetHingeMaterials() const;
  InteractionSurface* GetInteractionSurface() const { return Surface; }

  // The material a truss or a section-defined damper takes for its axial
  // behaviour: the P-T material, else the main material (kinds may differ).
  virtual MaterialFlyweight* GetAxialMaterial() const;
  // A material tag a file gave a slot that no material has. The reader
  // links the slot to none, then keeps the file's word for the slot it
  // linked last, so that a save writes the word back where the material
  // would stand (the solver gets the line the file had). Linking the slot
  // again (a material or none) drops the word.
  void KeepWordOfEmptySlot(std::string word);
  // The word a truss or a section-defined damper writes for the axial
  // material: its tag, else the word kept for that slot, else empty.
  virtual std::string AxialMaterialWord() const;
  // Unlinks the main material, the nine hinge materials and the surface;
  // the users stay registered.
  virtual void DetachAll();
  // Unlinks the main and the nine hinge materials and offers each of them,
  // in slot order, to the material registry for removal. The surface stays.
  virtual void ReleaseMaterials();

  // ---- the kind's own parts ------------------------------------------------
  // Preset of the properties before they are computed; nothing by default.
  virtual void InitProperties() {}
  // Fills OutlineV and OutlineH from the dimensions.
  virtual void BuildOutline() = 0;
  // Fills the eight Properties from the dimensions.
  virtual void ComputeProperties() = 0;
  // Writes the section's lines of the project file.
  virtual void Write(std::ostream& os) const = 0;

  // ---- hooks of the reinforced-concrete kinds (nothing by default) --------
  virtual void ConvertLengthUnit(double /*factor*/) {}
  virtual void ConvertDisplayLengthUnit(double /*factor*/) {}
  virtual void ComputeDriftCapacities(float /*mn*/, std::ostream& /*report*/) {}
  virtual void ComputeBeamHingeParameters(float /*moment*/, std::ostream& /*report*/) {}
  virtual SectionEvaluation EvaluateColumnHinges(float /*length*/, float /*axialLoad*/,
                                                 std::ostream& /*report*/) {
    return SectionEvaluation::NotEvaluated;
  }
  virtual SectionEvaluation EvaluateBeamHinges(float /*length*/, float /*axialLoad*/,
                                               std::ostream& /*report*/) {
    return SectionEvaluation::NotEvaluated;
  }
  virtual SectionEvaluation EvaluateBrickWallHinges(float /*width*/, float /*height*/,
                                                    std::ostream& /*report*/) {
    return SectionEvaluation::NotEvaluated;
  }
  virtual SectionEvaluation EvaluateShearWallHinges(float /*axialLoad*/, std::ostream& /*report*/) {
    return SectionEvaluation::NotEvaluated;
  }
  // A new, unregistered section of the same kind under `tag`, owned by the
  // caller; none for kinds that cannot be copied.
  virtual std::unique_ptr<SectionFlyweight> Clone(const std::string& /*tag*/) const {
    return nullptr;
  }
  virtual void SetOutlineDepth(float /*depth*/) {}
  virtual void MakeElastic() {}
  virtual void RemoveShearFailure() {}

  // ---- registry, unit, observers -------------------------------------------
  // Appends this section to the registry unless its tag is empty or taken.
  bool AddToFactory(SectionFlyweightFactory* factory);
  // Takes ownership of the unit (a label; nothing is converted).
  void SetLengthUnit(std::unique_ptr<LengthUnit> unit);
  const LengthUnit* GetLengthUnit() const { return Unit.get(); }
  // Shows the number and names of the line elements that use this section.
  void ShowObservers() const;
  // The text ShowObservers shows.
  std::string ObserversText() const;

  const std::string& GetTag() const { return Tag; }
  const std::string& GetType() const { return Type; }

  // Whether every property, and every property times its factor (what the
  // solver line carries), is a finite number. Dimensions too large for
  // their properties (a depth of 1e120 cubed) give infinities, which the
  // project file cannot hold: such properties are written as 0, and the
  // readers and the section dialog tell the user of them.
  bool HasFiniteProperties() const;

  // ---- calculation helpers (single precision) ------------------------------
  // (1 - 0.63 r + 0.052 r^5) / 3 with r = t / b; 0 when b is 0 or when t / b
  // is so large that the value overflows.
  static float TorsionCoefficient(float b, float t);
  // The sides of one rectangle piece of a torsion sum, `length` along the
  // section's outline and `thickness` across it, ordered as
  // TorsionCoefficient wants them: b the longer side, t the shorter.
  // Sides are compared by size, so that a piece with a negative side (parts
  // that overlap) keeps t / b within -1 and 1: its coefficient stays in
  // range and the piece adds to J with the sign of length x thickness, as
  // it adds to the area. A tie keeps the given order.
  struct TorsionSides {
    double b;
    double t;
  };
  static TorsionSides OrderedTorsionSides(double length, double thickness);
  // TC(b, t)·b·t³ of one rectangle piece, its sides ordered as above; the
  // product is taken from the left, one factor at a time. A rectangle
  // section is one such piece.
  static double RectangleTorsion(double length, double thickness);
  static float MaxOf(float a, float b) { return a > b ? a : b; }
  static float MinOf(float a, float b) { return a < b ? a : b; }
  // Bar area (cm^2) and diameter (cm) of bar number n; 0 for numbers
  // without a size.
  static float BarArea(int n);
  static float BarDiameter(int n);
  // BarDiameter of the number after the leading character ("#10" gives
  // BarDiameter(10)); 0 when that tail is not all digits.
  static float BarDiameterOf(const std::string& designation);

  // ---- data read and edited in place by dialogs, readers and views ---------
  // The eight properties, A first (see SectionProperty::Index).
  SectionProperties Properties;
  // A second list of eight properties kept by the reinforced-concrete kinds.
  SectionProperties DisplayProperties;
  // The eight modification factors, same order; always eight entries.
  std::vector<double> Factors;
  // The eight properties were given, not computed from the dimensions (a
  // SAP2000 frame section with a shape and its own A, J, I or AS). A kind
  // built from dimensions then keeps them in a "GUI_SECTION_PROPERTY" line
  // of its project records, so that the project read back gives the solver
  // the same section line; without the line (older files) the properties
  // are computed from the dimensions.
  bool EnteredProperties = false;
  // Display colour, red, green, blue from 0 to 1.
  std::array<float, 3> Color{0.0f, 0.0f, 0.0f};
  // Reinforcing bars of a reinforced-concrete section, owned by the section.
  std::vector<std::unique_ptr<Rebar>> Rebars;
  // Tag of the section this one was derived from.
  std::string ParentSection;
  // Drawn outline: coordinates along the depth and along the width, points
  // taken in pairs as segment ends; origin at mid-depth and mid-width.
  std::vector<float> OutlineV;
  std::vector<float> OutlineH;
  // Summary results that the reinforced-concrete evaluation stores.
  std::array<float, 5> Results{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

 protected:
  SectionFlyweight();

  void SetTag(std::string tag) { Tag = std::move(tag); }
  void SetType(std::string type) { Type = std::move(type); }
  // Links `material` into `slot`, first unlinking what it holds.
  void LinkMaterial(MaterialFlyweight*& slot, MaterialFlyweight* material);
  // Tag of a material or "0".
  static std::string TagOrZero(const MaterialFlyweight* material);
  // What a slot writes: its material's tag, the word kept for it, or "0".
  std::string MaterialWord(MaterialFlyweight* const& slot) const;
  // The main material's slot.
  MaterialFlyweight* const& MainMaterialSlot() const { return Material; }
  // The word kept for an empty slot; empty when there is none.
  const std::string& KeptWord(MaterialFlyweight* const& slot) const;
  // Name of the surface or "0".
  std::string SurfaceNameOrZero() const;
  // Writes the nine hinge-material tags (or "0"), each followed by " ".
  void WriteHingeMaterials(std::ostream& os) const;
  // Writes "GUI_Section ", the type, the tag, the nine hinge-material tags
  // and the surface name, each followed by one blank.
  void WriteLineHead(std::ostream& os) const;
  // The "GUI_SECTION_PROPERTY_FACTOR" line with the eight factors.
  void WriteFactorLine(std::ostream& os) const;
  // The "GUI_SECTION_PROPERTY" line with the eight properties, unfactored.
  void WritePropertyLine(std::ostream& os) const;
  // The colour line, then the "Section  BCSection03 " line with the
  // factored properties.
  void WriteColorAndSolverLines(std::ostream& os) const;

  // The kind's construction steps after its dimensions are stored: the
  // outline, eight zero properties, the preset, then the computed values.
  void BuildSection();
  // The construction of a steel shape or fiber kind after its dimensions
  // are stored: type and tag, the constructed colour (cyan), BuildSection.
  void BuildShape(std::string type, std::string tag);
  // numerator / divisor, or 0 when the divisor is 0, so that degenerate
  // dimensions never produce infinite or undefined properties.
  static double Quotient(double numerator, double divisor);
  // Property k, or 0 when the list is shorter; factor k, or 1.
  double PropertyAt(std::size_t k) const;
  double FactorAt(std::size_t k) const;
  // A property as the project file holds it: 0 for a value that is not a
  // finite number (see HasFiniteProperties).
  static double Written(double value) { return FiniteForFile(value); }
  // Outline pieces: a closed polygon of (width, depth) corners, each edge
  // appended as its two end points, and the 21-chord circle of radius r.
  void ClearOutline();
  void AppendPolygon(const std::vector<std::pair<double, double>>& corners);
  void AppendCircle(double radius);
  // The four records of a kind built from dimensions: "GUI_Section" with
  // the dimensions (one blank after the last when `blankAfterDimensions`),
  // the factor line, the colour line and the "Section  BCSection03 " line
  // with the factored properties; with EnteredProperties, the property line
  // after the factor line.
  void WriteShapeRecords(std::ostream& os, const std::vector<double>& dimensions,
                         bool blankAfterDimensions) const;

  MaterialFlyweightFactory* MaterialRegistry;

 private:
  // Unlinks the main material and the nine hinge materials.
  void RemoveAllMaterials();
  friend class SectionFlyweightFactory;  // renames keep the registry's index true

  MemberList<LineElement> LineElements;
  MemberList<VelocityDepProperties> DamperProperties;
  std::unique_ptr<LengthUnit> Unit;
  std::string Tag;
  std::string Type;
  MaterialFlyweight* Material = nullptr;
  MaterialFlyweight* MaterialMzI = nullptr;
  MaterialFlyweight* MaterialMzJ = nullptr;
  MaterialFlyweight* MaterialMyI = nullptr;
  MaterialFlyweight* MaterialMyJ = nullptr;
  MaterialFlyweight* MaterialVyI = nullptr;
  MaterialFlyweight* MaterialVyJ = nullptr;
  MaterialFlyweight* MaterialVzI = nullptr;
  MaterialFlyweight* MaterialVzJ = nullptr;
  MaterialFlyweight* MaterialPT = nullptr;
  InteractionSurface* Surface = nullptr;
  std::string KeptSurfaceWord;
  // Words kept for empty slots (see KeepWordOfEmptySlot), and the slot
  // linked last.
  std::vector<std::pair<MaterialFlyweight* const*, std::string>> KeptMaterialWords;
  MaterialFlyweight* const* LastLinkedSlot = nullptr;
};
