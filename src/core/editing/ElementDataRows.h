#pragma once

#include <array>
#include <string>
#include <vector>

class JointElement;
class LineElement;
class PanelElement;

// One row of a viewer grid: the title (with its leading blanks) and the
// value.
struct DataRow {
  std::string title;
  std::string value;
};

// What a viewer shows of one element, as texts.
struct ElementData {
  std::string caption;       // the window caption
  std::string frameCaption;  // the identification frame
  std::string elementType;   // the line viewer's "Element Type"
  std::string tag;
  std::string idNumber;
  std::vector<DataRow> location;
  std::vector<DataRow> assignments;
  // The width of the assignments grid's columns (235 or 200; 0 keeps the
  // form's own).
  int columnWidth = 0;
  // The line viewer's load-case list (Truss and BeamColumn only).
  std::vector<std::string> loadCases;
};

// The line viewer's texts. A kind other than Truss, BeamColumn and damper
// shows "LineElement Type?" and leaves the kind's parts empty (caption
// "LineDataForm").
ElementData DescribeLineElement(LineElement& element);

// The fixed-end forces of the element's load of a case, as the "Loads" page
// shows them.
struct FixedEndForceView {
  std::string type;     // the kind of the first part
  bool global = false;  // "Global" when the first part is user-defined global
  std::array<std::string, 12> forces;
};
// False, `view` untouched, when the element holds no load of that case.
bool DescribeElementLoad(const LineElement& element, const std::string& caseName, FixedEndForceView& view);

// The joint viewer's texts; the location is shifted by the first grid line
// of each axis (0 for an axis without lines).
ElementData DescribeJointElement(const JointElement& joint);
// The panel viewer's texts, corners unshifted.
ElementData DescribePanelElement(const PanelElement& panel);
