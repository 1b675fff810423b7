/*
 * Ties a joint to its two nodes, its property set and its energy group, and writes its solver and
 * display records. Links are registered on both sides, so the setters leave the old partner before
 * joining the new one, and ReleaseAll must run before deletion because the destructor undoes no
 * link. Construction and Write both advance the shared jointCount, so ResetWriteCounters has to
 * zero it before a writing pass; otherwise the solver numbers would not start at 1.
 */
#include "model/JointElement.h"

#include <cmath>

#include "model/ModelRevision.h"
#include "model/Node.h"
#include "properties/EnergyGroup.h"
#include "properties/JointElementProperties.h"
#include "properties/MaterialFlyweight.h"

std::int32_t JointElement::jointCount = 0;
std::int32_t JointElement::serialCounter = 0;
float JointElement::markerScale = 1000.0f;

JointElement::JointElement(Node* nodeI, Node* nodeJ) : AbsElement(kJoint, std::string()) {
  releasedDof = "0";
  outputResponse = false;
  endI = nodeI;
  endJ = nodeJ;
  AttachToNodes();
  releasedDof = DeriveReleasedDof(endJ);
  axisPoint = {0.0f, 0.0f, 0.0f};
  ++jointCount;
  // The solver number starts out equal to the serial; Write replaces it with a count of just the
  // joints that have properties.
  serial = ++serialCounter;
  solverNumber = serial;
  NoteModelChange();
  SetName("J" + std::to_string(serial));
}

JointElement::~JointElement() = default;

void JointElement::AttachToNodes() {
  // Dropping first keeps one entry per node when attached twice.
  DetachFromNodes();
  if (endI) endI->AttachJointElement(this);
  if (endJ) endJ->AttachJointElement(this);
}

void JointElement::DetachFromNodes() {
  if (endI) endI->DetachJointElement(this);
  if (endJ) endJ->DetachJointElement(this);
}

void JointElement::SetProperties(JointElementProperties* set) {
  ReleaseProperties();
  if (!set) return;
  properties = set;
  properties->AttachJoint(this);
}

void JointElement::ReleaseProperties() {
  if (properties) properties->DetachJoint(this);
  properties = nullptr;
}

void JointElement::SetEnergyGroup(EnergyGroup* group) {
  ReleaseEnergyGroup();
  if (!group) return;
  energyGroup = group;
  energyGroup->AddJoint(this);
}

void JointElement::ReleaseEnergyGroup() {
  if (energyGroup) energyGroup->RemoveJoint(this);
  energyGroup = nullptr;
}

void JointElement::ReleaseAll() {
  DetachFromNodes();
  ReleaseProperties();
  ReleaseEnergyGroup();
}

void JointElement::AdjustResultMarker(float threshold) {
  if (threshold > 0.0f) return;
  // With threshold -0.5 a marker of 0.3 becomes 0, while 0.7 and -0.7 both end as 0.01. The
  // original size is lost, so a second call with -0.5 would also clear the 0.01.
  if (threshold < 0.0f && std::fabs(threshold) > std::fabs(hingeMarker)) hingeMarker = 0.0f;
  if (hingeMarker != 0.0f) hingeMarker = 0.01f;
}

std::string JointElement::DeriveReleasedDof(const Node* nodeJ) {
  if (!nodeJ) return "0";
  const auto& codes = nodeJ->dofCodes;
  const bool translationsTied =
      codes[0] == kLinkedDof && codes[1] == kLinkedDof && codes[2] == kLinkedDof;
  if (!translationsTied) return "0";
  // Rotation r (3 RX, 4 RY, 5 RZ) is free and the other two are tied.
  auto onlyFree = [&codes](int r) {
    for (int k = 3; k < 6; ++k) {
      if (k == r) {
        if (codes[k] != kFreeDof) return false;
      } else if (codes[k] != kLinkedDof) {
        return false;
      }
    }
    return true;
  };
  if (onlyFree(3)) return "RX";
  if (onlyFree(4)) return "RY";
  if (onlyFree(5)) return "RZ";
  return "0";
}

// ---------------------------------------------------------------------------
// Records

namespace {

// The static empty string outlives the call, so a missing node can still yield a reference and
// leaves its field blank.
const std::string& EndName(const Node* node) {
  static const std::string none;
  return node ? node->Name() : none;
}

const std::string kNoGroup = "0";

}  // namespace

// With three joints of which the second has no properties, the solver numbers become 1, 0 and 2,
// provided jointCount was zeroed first.
void JointElement::Write(std::ostream& os) {
  // A joint without properties has no solver line, so no number.
  solverNumber = HasSolverLine() ? ++jointCount : 0;
  NoteModelChange();
  const char* output = outputResponse ? "1" : "0";
  const std::string& energy = energyGroup ? energyGroup->Name() : kNoGroup;
  if (const JointElementProperties* p = properties) {
    if (p->GetType() == "JOINT_ELEMENT") {
      os << "Element  Joint  " << Name() << "  " << EndName(endI) << "  " << EndName(endJ) << "  "
         << p->MaterialWord() << "  " << p->Ki << "  " << p->axis << "  " << output
         << ' ' << energy << "  ";
      // One non-zero value writes all three, which keeps their positions in the line.
      if (p->nodeK[0] != 0 || p->nodeK[1] != 0 || p->nodeK[2] != 0)
        os << p->nodeK[0] << "  " << p->nodeK[1] << "  " << p->nodeK[2];
      os << '\n';
    } else {
      os << "Element  6DJoint  " << Name() << "  " << EndName(endI) << "  " << EndName(endJ)
         << "  ";
      for (int d = 0; d < JointElementProperties::kDirectionCount; ++d)
        os << p->DirectionMaterialWord(d) << "  ";
      for (float c : p->C) os << c << "  ";
      for (float e : p->eta) os << e << "  ";
      os << output << ' ' << energy << "  \n";
    }
  }
  // Written for every joint, so one without properties is still recorded, with "Undefined!" as its
  // property tag.
  os << "GUI_Element  Joint  " << Name() << "  " << EndName(endI) << "  " << EndName(endJ) << "  "
     << (properties ? properties->GetTag() : std::string("Undefined!")) << "  " << output << ' '
     << energy << "  \n";
}
