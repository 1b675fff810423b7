/*
 * Turns model elements into the title and value texts that the viewer grids show. There is one
 * entry point for line elements, one for joints and one for panels, and each fills a fresh
 * ElementData through the small text helpers and the end-node rows at the top. Line elements
 * branch on their kind, and dampers take their own path with rows drawn from their property set. A
 * missing property, node or group becomes a blank or a placeholder text, not an error. The
 * fixed-end forces of one load case are looked up separately, by case name.
 */
#include "editing/ElementDataRows.h"

#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "properties/AbsGroup.h"
#include "properties/ElementLoad.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "properties/JointElementProperties.h"
#include "properties/MaterialFlyweight.h"
#include "properties/PanelElementProperties.h"
#include "properties/REZ.h"
#include "properties/SectionFlyweight.h"
#include "properties/VelocityDepProperties.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

// Narrows to single precision before formatting, so a double shows as its nearest float.
std::string Num(double value) { return FormatNumber(static_cast<float>(value)); }
std::string Flag(bool set) { return set ? "Yes" : "No"; }
std::string GroupName(const AbsGroup* group) { return group ? group->Name() : "Undefined"; }
// `n` must not be negative: the cast would turn it into a huge length.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// "[n] End X Node Tag" and the three coordinate rows of one end.
void AddEnd(std::vector<DataRow>& rows, int number, char end, const Node* node, const std::array<float, 3>& origin) {
  // Adds four rows even when `node` is null, with blank values, so the rows that follow keep their
  // places.
  std::string title = "[";
  title.append(std::to_string(number)).append("] End ").push_back(end);
  title.append(" Node Tag");
  rows.push_back({title, node ? node->Name() : ""});
  const char axes[3] = {'X', 'Y', 'Z'};
  for (int k = 0; k < 3; ++k) {
    std::string value;
    if (node) {
      const float c = k == 0 ? node->X() : k == 1 ? node->Y() : node->Z();
      // Coordinates are shown relative to `origin`: X = 12 with an origin of 2 shows 10.
      value = Num(c - origin[k]);
    }
    std::string coordinate = Blanks(7);
    coordinate.append("End ").push_back(end);
    coordinate.append(" Node ").push_back(axes[k]);
    rows.push_back({coordinate, value});
  }
}

// Gives nine rows: the length, then four for each end. The length comes in as text because a joint
// passes a fixed "0".
std::vector<DataRow> TwoEndLocation(const std::string& length, const Node* i, const Node* j,
                                    const std::array<float, 3>& origin) {
  std::vector<DataRow> rows{{"[1] Length", length}};
  AddEnd(rows, 2, 'I', i, origin);
  AddEnd(rows, 3, 'J', j, origin);
  return rows;
}

// Fills everything about a damper beyond its tag, number and location. How much is shown depends
// on the property set: no set gives captions and type only, an unrecognised definition just the
// set's tag, and the plain and bilinear definitions the full list.
void DamperRows(const LineElement& e, ElementData& data) {
  const VelocityDepProperties* set = e.GetVelocityDepProperties();
  const bool bilinear = set && set->damperDefinition == "DEFINED_By_BILINEAR_DAMPER";
  data.caption = (bilinear ? "Bilinear Damper : " : "Damper : ") + e.Name();
  data.frameCaption = bilinear ? "Bilinear Damper Identification" : "Damper Identification";
  data.elementType = !set ? "UNDEFINED!" : bilinear ? "BILINEAR_DAMPER" : "DAMPER";
  if (!set) return;
  data.columnWidth = 200;
  const bool plain = set->damperDefinition == "DEFINED_By_DAMPER";
  if (!plain && !bilinear) {
    data.assignments = {{"[1] Damper Property", set->GetTag()}};
    return;
  }
  std::vector<DataRow>& rows = data.assignments;
  rows.push_back({"[1] Damper Property", set->GetTag()});
  rows.push_back({Blanks(9) + "Model Type", set->model});
  // Both rows start with blank values and are pushed whatever the spring definition is; one that
  // matches neither branch below leaves them blank.
  DataRow spring{Blanks(9) + "Spring Component", ""};
  DataRow section{Blanks(18) + "Section", ""};
  if (set->springDefinition == "DEFINED_By_SECTION") {
    spring.value = "Defined by Section";
    if (const SectionFlyweight* s = set->GetSection()) {
      const MaterialFlyweight* m = s->GetMaterial();
      // Reads "S1 (Material: M1)", or "S1 (?)" when the section S1 has no material; a missing
      // section gives "?" alone.
      section.value = s->GetTag() + (m ? " (Material: " + m->GetTag() + ")" : std::string(" (?)"));
    } else {
      section.value = "?";
    }
  } else if (set->springDefinition == "DEFINED_By_STIFFNESS") {
    spring.value = "Defined by Stiffness";
    // Replaces the whole row, title included, so "Stiffness" stands where "Section" would.
    section = {Blanks(13) + "Stiffness", Num(set->stiffness)};
  }
  rows.push_back(spring);
  rows.push_back(section);
  rows.push_back({Blanks(9) + "Damping Force", ""});
  if (plain) {
    rows.push_back({Blanks(18) + "C", Num(set->coefficient)});
    rows.push_back({Blanks(18) + "\xCE\xB7", Num(set->exponent)});
  } else {
    rows.push_back({Blanks(18) + "Fr", Num(set->Fr)});
    rows.push_back({Blanks(18) + "C1", Num(set->C1)});
    rows.push_back({Blanks(18) + "C2", Num(set->C2)});
  }
  rows.push_back({"[2] Output Response", Flag(e.outputResponse)});
  rows.push_back({"[3] Energy Group", GroupName(e.GetEnergyGroup())});
  rows.push_back({"[4] Force Group", GroupName(e.GetForceGroup())});
}

}  // namespace

// Tag, number and location are common to every kind and are filled before the switch. Describing a
// beam-column also updates the lengths of its rigid end zone, so the call is not purely a read.
ElementData DescribeLineElement(LineElement& e) {
  ElementData data;
  data.tag = e.Name();
  data.idNumber = std::to_string(e.serial);
  data.location = TwoEndLocation(Num(e.GetLength()), e.GetNodeI(), e.GetNodeJ(), {0, 0, 0});
  const SectionFlyweight* section = e.GetSection();
  const std::string sectionTag = section ? section->GetTag() : "?";
  switch (e.Kind()) {
    case kTruss:
      data.caption = "Truss : " + e.Name();
      data.frameCaption = "Truss Identification";
      data.elementType = "TRUSS";
      data.columnWidth = 235;
      data.assignments = {{"[1] Section", sectionTag},
                          {"[2] Geometric Nonlinear Effect", Flag(e.geometricNonlinear)},
                          {"[3] Output Response", Flag(e.outputResponse)},
                          {"[4] Energy Group", GroupName(e.GetEnergyGroup())},
                          {"[5] Force Group", GroupName(e.GetForceGroup())}};
      break;
    case kBeamColumn: {
      data.caption = "BeamColumn : " + e.Name();
      data.frameCaption = "BeamColumn Identification";
      data.elementType = "BEAMCOLUMN";
      data.columnWidth = 235;
      std::string zone = "Undefined";
      if (REZ* rez = e.GetREZ()) {
        // Must come before the two lengths are read, so that the text shows the updated values.
        rez->UpdateLengths();
        zone = rez->GetTag() + " ( I = " + Num(rez->GetILength()) + " ; J = " + Num(rez->GetJLength()) + " ) ";
      }
      data.assignments = {{"[1] Section", sectionTag},
                          {"[2] Rigid End Zone", zone},
                          {"[3] Geometric Nonlinear Effect", Flag(e.geometricNonlinear)},
                          {"[4] Output Response", Flag(e.outputResponse)},
                          {"[5] Phi Angle(in degrees)", Num(e.localAxisAngle)},
                          {"[6] Energy Group", GroupName(e.GetEnergyGroup())},
                          {"[7] Force  Group", GroupName(e.GetForceGroup())},
                          {"[8] Flexural Stiffness", ""}};
      // Names and values are paired by index, so both arrays must keep the same order.
      const char* names[6] = {"KZii", "KZjj", "KZij", "KYii", "KYjj", "KYij"};
      const float values[6] = {e.KZii, e.KZjj, e.KZij, e.KYii, e.KYjj, e.KYij};
      for (int i = 0; i < 6; ++i) data.assignments.push_back({Blanks(18) + names[i], Num(values[i])});
      break;
    }
    // Returns at once, so a damper's load-case list stays empty.
    case kDamper:
      DamperRows(e, data);
      return data;
    default:
      data.caption = "LineDataForm";
      data.frameCaption = "Identification";
      UserPort::Current().Notify("LineElement Type?");
      return data;
  }
  for (const ElementLoad* load : e.ElementLoads()) data.loadCases.push_back(load->LoadCaseName());
  return data;
}

// Only the first load with a matching case name is shown. The texts are built in a local and
// copied to `view` at the end, so a failed lookup leaves the caller's view alone.
bool DescribeElementLoad(const LineElement& e, const std::string& caseName, FixedEndForceView& view) {
  if (!e.HasElementLoads() || caseName.empty()) return false;
  for (const ElementLoad* load : e.ElementLoads()) {
    if (load->LoadCaseName() != caseName) continue;
    FixedEndForceView shown;
    // The first part alone decides the type and the global flag; a load without parts keeps an
    // empty type but still shows its forces.
    if (load->PartsBegin() != load->PartsEnd()) {
      const ElementLoad* first = *load->PartsBegin();
      shown.type = first->LoadType();
      shown.global = first->direction == kUserDefinedInGlobal;
    }
    // Entries the load does not hold show as 0: with six stored forces, the last six texts are
    // those of 0.0.
    for (int i = 0; i < 12; ++i)
      shown.forces[i] = Num(i < static_cast<int>(load->fixedEndForces.size()) ? load->fixedEndForces[i] : 0.0);
    view = shown;
    return true;
  }
  return false;
}

ElementData DescribeJointElement(const JointElement& joint) {
  ElementData data;
  const GridDB* grid = GridDB::Instance();
  std::array<float, 3> origin{};
  for (int axis = 0; axis < 3; ++axis) {
    // The offset is the first line in the stored list. With X lines starting at 2, a node at X = 5
    // shows 3.
    const auto found = grid->gridLines.find(axis);
    if (found != grid->gridLines.end() && !found->second.empty()) origin[axis] = found->second.front();
  }
  data.caption = "Joint : " + joint.Name();
  data.tag = joint.Name();
  data.idNumber = std::to_string(joint.Serial());
  data.location = TwoEndLocation("0", joint.GetNodeI(), joint.GetNodeJ(), origin);
  data.columnWidth = 200;
  const JointElementProperties* set = joint.GetProperties();
  std::vector<DataRow>& rows = data.assignments;
  rows.push_back({"[1] Joint Property", set ? set->GetTag() : "UNDEFINED!"});
  // Without a property set these four rows stay blank but are still added. With a set that has no
  // material, the material row reads "UNDEFINED!" instead.
  DataRow model{Blanks(9) + "Model Type", ""}, material{Blanks(9) + "Material", ""},
      stiffness{Blanks(9) + "Rotational Stiffness", ""}, direction{Blanks(9) + "Direction", ""};
  if (set) {
    model.value = set->GetType();
    material.value = set->GetMaterial() ? set->GetMaterial()->GetTag() : "UNDEFINED!";
    stiffness.value = Num(set->Ki);
    direction.value = set->axis == "0" ? "Defined by node K" : set->axis;
  }
  rows.insert(rows.end(), {model, material, stiffness, direction});
  // The axis text "0" means the direction comes from node K, whose three components are added as
  // rows: ten rows in all instead of seven.
  if (set && set->axis == "0") {
    const char* names[3] = {"NKx", "NKy", "NKz"};
    for (int k = 0; k < 3; ++k) rows.push_back({Blanks(18) + names[k], Num(set->nodeK[k])});
  }
  rows.push_back({"[2] Output Response", Flag(joint.outputResponse)});
  rows.push_back({"[3] Energy Group", GroupName(joint.GetEnergyGroup())});
  return data;
}

ElementData DescribePanelElement(const PanelElement& panel) {
  ElementData data;
  data.caption = "Panel : " + panel.Name();
  data.tag = panel.Name();
  data.idNumber = std::to_string(panel.Serial());
  const char ends[4] = {'I', 'J', 'K', 'L'};
  for (int c = 0; c < 4; ++c) AddEnd(data.location, c + 1, ends[c], panel.GetCorner(c), {0, 0, 0});
  const PanelElementProperties* set = panel.GetProperties();
  // A blank material means there is no property set; "UNDEFINED!" in that row means the set exists
  // but has no material.
  data.assignments = {
      {"[1] Panel Property", set ? set->GetTag() : "UNDEFINED!"},
      {Blanks(9) + "Material", set ? (set->GetMaterial() ? set->GetMaterial()->GetTag() : "UNDEFINED!") : ""},
      {Blanks(9) + "Thickness", set ? Num(set->thickness) : ""},
      {"[2] Output Response", Flag(panel.outputResponse)},
      {"[3] Energy Group", GroupName(panel.GetEnergyGroup())},
      {"[4] Force Group", GroupName(panel.GetForceGroup())}};
  return data;
}
