#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/MemberList.h"

class LineElement;
class REZFactory;

// A rigid end zone: a named pair of end offsets (global X, Y, Z at end i and
// at end j) that line elements may share. The 3D view draws each end's zone
// with the length of its offset.
class REZ {
 public:
  REZ(std::string tag, const std::array<float, 3>& iEnd, const std::array<float, 3>& jEnd);
  virtual ~REZ() = default;
  REZ(const REZ&) = delete;
  REZ& operator=(const REZ&) = delete;

  // Attach appends a registration; detach removes all of that element.
  virtual void AttachElement(LineElement* element) { elements.Add(element); }
  virtual void DetachElement(LineElement* element) { elements.Remove(element); }
  bool IsInUse() const { return !elements.empty(); }
  // Registrations, an element attached twice counting twice.
  int ElementCount() const { return static_cast<int>(elements.size()); }
  const MemberList<LineElement>& Elements() const { return elements; }

  // Recomputes both lengths; whoever changes an offset calls it afterwards.
  void UpdateLengths();
  float GetILength() const { return iLength; }
  float GetJLength() const { return jLength; }

  // Whether offsets of `iLength` at end i and `jLength` at end j leave a
  // flexible part of a line element `elementLength` long: together shorter
  // than the element. Zones that reach past the element give the solver an
  // element of no or negative flexible length.
  static bool OffsetsFit(double iLength, double jLength, double elementLength) {
    return iLength + jLength < elementLength;
  }
  // The same for this zone's two lengths.
  bool FitsLength(double elementLength) const { return OffsetsFit(iLength, jLength, elementLength); }

  // "RigidEndZone  ", the tag, then Xi, Xj, Yi, Yj, Zi, Zj each after two
  // blanks, and a line end.
  std::ostream& Write(std::ostream& os) const;

  const std::string& GetTag() const { return tag; }
  // Whether the zone only stands for a tag that a file names and does not
  // define (REZFactory::ZoneNamingNothing): it has no offsets, is never
  // listed and writes no line of its own; its elements keep the tag.
  bool NamesNothing() const { return namesNothing; }

  // Offsets X, Y, Z at end i and at end j; edited in place by the dialogs.
  std::array<float, 3> iEnd{};
  std::array<float, 3> jEnd{};

 private:
  friend class REZFactory;  // renames keep the registry's index true

  MemberList<LineElement> elements;
  std::string tag;
  float iLength = 0;
  float jLength = 0;
  bool namesNothing = false;
};
