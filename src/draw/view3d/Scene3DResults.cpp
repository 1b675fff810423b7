// The 3D view's result display and plastic hinges: the whole model at the
// displaced positions the result readers stored.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "editing/DisplaySettings.h"
#include "GlBlending.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "pick/PickEngine.h"
#include "properties/JointElementProperties.h"
#include "properties/VelocityDepProperties.h"
#include "results/HingeMarks.h"
#include "text/BitmapFont.h"
#include "view3d/Scene3D.h"

namespace {

// These alphas take effect through glColor4f between BlendOn and glDisable(GL_BLEND); a value of 1
// would draw the shape as solid as the lines.
constexpr float kPanelAlpha = 0.5f;
constexpr float kJointFillAlpha = 0.7f;
constexpr float kJointOutlineAlpha = 0.8f;
constexpr float kAreaAlpha = 0.5f;
constexpr float kSecondaryNodeAlpha = 0.5f;
constexpr float kHingeSymbolWidth = 2;
constexpr float kAxialHingeWidth = 4;
// Beam-column hinge values in drawing order; odd ones sit at curve point 1
// (end i), even ones at point 9 (end j).
constexpr int kHingeOrder[8] = {1, 3, 2, 4, 7, 5, 8, 6};

// Writes three consecutive floats, so a caller can aim it at a slot of a larger array: ends + 3
// for end j, or c + 3 * k for corner k of a panel.
void Deformed(const Node* n, float out[3]) {
  out[0] = n->deformedX;
  out[1] = n->deformedY;
  out[2] = n->deformedZ;
}

}  // namespace

// Draws in a fixed order: grid, elements, areas, nodes, masses. The order matters for what is
// drawn over what, and the masses depend on the nodes having been drawn first.
void Scene3D::DrawResultShapes() {
  // Refreshed before any drawing because DrawDeformedJoints multiplies the joint size by S.
  S = static_cast<float>(grid.scale);
  const DisplaySettings& d = display;
  if (d.DisplayGrid) DrawGrid();
  if (d.DisplayElement) {
    DrawDeformedColumns();
    DrawDeformedBeams();
    DrawDeformedBraces();
    DrawDeformedPanels();
    DrawDeformedJoints();
  }
  if (d.Display_Area) DrawDeformedAreas();
  if (d.DisplayNode) {
    DrawDeformedNodes();
    // Nested under the nodes on purpose: the masses are taken from MassNodes, which
    // DrawDeformedNodes has just rebuilt.
    if (d.DisplayNodalMass) DrawDeformedMasses();
  }
}

void Scene3D::DrawDeformedColumns() {
  DrawDeformedLinePass(ElementDB::Instance()->columns, display.ColumnLineSize, display.Column);
}
void Scene3D::DrawDeformedBeams() {
  DrawDeformedLinePass(ElementDB::Instance()->beams, display.BeamLineSize, display.Beam);
}
void Scene3D::DrawDeformedBraces() {
  DrawDeformedLinePass(ElementDB::Instance()->braces, display.BraceLineSize, display.Brace);
}

// Has two ways to draw the axis lines. While picking, an element gets its own glBegin block inside
// a matrix push and pop, so that it stays with the name just given; otherwise its points join a
// batch that flush draws. Truss dots and damper figures are drawn directly in both cases.
template <class List>
void Scene3D::DrawDeformedLinePass(const List& list, float width, const DisplayColor& colour) {
  const bool crossSection = display.DisplayCrossSection;
  const bool picking = Picking();
  glLineWidth(width);
  glColor3f(colour[0], colour[1], colour[2]);
  // The colour in force, so that a pass of one colour sets it once.
  const float* current = colour.data();
  // A paint gathers the strips of a run of one colour into one array and
  // draws them with one call, in the order the elements come: the same
  // strips, so the same pixels, as a glBegin per element. A colour change
  // or a truss's or damper's figure ends the run.
  std::vector<float>& strips = stripVertices_;
  // The buffers are members that are emptied here rather than created anew, so their memory is
  // reused from pass to pass.
  strips.clear();
  stripFirsts_.clear();
  stripCounts_.clear();
  // Draws the gathered strips in the GL colour in force at that moment, so it has to run before a
  // colour change. With nothing gathered it returns at once, which makes extra calls harmless.
  auto flush = [&] {
    if (stripCounts_.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, strips.data());
    glMultiDrawArrays(GL_LINE_STRIP, stripFirsts_.data(), stripCounts_.data(),
                      static_cast<GLsizei>(stripCounts_.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    // The arrays may be emptied here because client-side vertex data is read during the draw call
    // itself.
    strips.clear();
    stripFirsts_.clear();
    stripCounts_.clear();
  };
  for (LineElement* e : list) {
    const Node* i = e->GetNodeI();
    const Node* j = e->GetNodeJ();
    if (!i || !j) continue;
    // A curve of 11 points; an element made after the results were read
    // has none and is drawn straight between its displaced ends.
    const bool curved = e->Kind() == kBeamColumn && e->curve.size() == 11;
    float ends[6];
    Deformed(i, ends);
    Deformed(j, ends + 3);
    if (picking) {
      // A curve is handed over as 11 points through a pointer to its first float, which relies on
      // the points lying one after another in memory as three floats apiece.
      const bool outside = curved ? Name(kPickLineElement, e->Name(), e->curve.front().data(), 11)
                                  : Name(kPickLineElement, e->Name(), ends, 2);
      // The damper figure stands off the axis: never skipped.
      if (outside && e->Kind() != kDamper) continue;
      // Pushed after the skip above, so the pop at the end of the loop body is reached for every
      // push.
      glPushMatrix();
    }
    const VelocityDepProperties* damper = e->GetVelocityDepProperties();
    // A damper takes the colour of its properties only while cross sections are displayed and only
    // if it has properties; in the other cases the colour of the pass applies.
    const float* wanted = crossSection && e->Kind() == kDamper && damper ? damper->color.data() : colour.data();
    // Compares addresses, not colour values. Two dampers sharing one properties object stay in one
    // run, while equal colours held in different objects merely cost an extra flush.
    if (wanted != current) {
      flush();
      glColor3f(wanted[0], wanted[1], wanted[2]);
      current = wanted;
    }
    if (picking) {
      glBegin(GL_LINE_STRIP);
      if (curved) {
        for (const Point3f& p : e->curve) glVertex3fv(p.data());
      } else {
        glVertex3fv(ends);
        glVertex3fv(ends + 3);
      }
      glEnd();
    } else {
      // Counts vertices, not floats. If a curve of 11 points is already gathered, strips holds 33
      // floats and the next strip starts at vertex 11; a straight element then adds 6 floats, so
      // its count is 39 / 3 - 11 = 2.
      stripFirsts_.push_back(static_cast<GLint>(strips.size() / 3));
      if (curved) {
        for (const Point3f& p : e->curve) strips.insert(strips.end(), p.begin(), p.end());
      } else {
        strips.insert(strips.end(), ends, ends + 6);
      }
      stripCounts_.push_back(static_cast<GLsizei>(strips.size() / 3 - static_cast<std::size_t>(stripFirsts_.back())));
    }
    if (e->Kind() == kTruss) {
      // The gathered lines, this truss's own among them, go out first, so the dots are drawn after
      // them as they would be without batching.
      flush();
      e->BuildDeformedSymbol();
      // Six floats are the two dot positions; a symbol of another size is left out.
      if (e->symbol.size() == 6) {
        glPointSize(3 * width);
        SmoothDotsOn();
        glBegin(GL_POINTS);
        glVertex3fv(&e->symbol[0]);
        glVertex3fv(&e->symbol[3]);
        glEnd();
        SmoothDotsOff();
      }
    } else if (e->Kind() == kDamper) {
      // Sends out the damper's own axis line before its figure, and also keeps the strips out of
      // the glBegin block below.
      flush();
      e->BuildDeformedSymbol();
      glBegin(GL_LINES);
      DamperSegments(e->symbol);
      glEnd();
    }
    if (picking) glPopMatrix();
  }
  // The last run has no colour change or figure after it to end it.
  flush();
}

// Fills the panels at their displaced corners and, in hinge mode, adds a red mark to those with a
// nonzero hingeMarker. A panel lacking a corner node is left out. Blending stays on for the whole
// loop, so the skips inside need no clean-up.
void Scene3D::DrawDeformedPanels() {
  const bool hinges = modes.HingeMode;
  BlendOn();
  for (PanelElement* panel : ElementDB::Instance()->panels) {
    float c[12];
    bool complete = true;
    for (int k = 0; k < 4 && complete; ++k) {
      const Node* n = panel->GetCorner(k);
      if (!n) complete = false;
      else Deformed(n, c + 3 * k);
    }
    if (!complete) continue;
    const bool marked = hinges && panel->hingeMarker != 0;
    // A marked panel is never skipped: its mark may reach past its corners.
    if (Name(kPickPanel, panel->Name(), c, 4) && !marked) continue;
    if (Picking()) glPushMatrix();
    glColor4f(display.Panel[0], display.Panel[1], display.Panel[2], kPanelAlpha);
    glBegin(GL_POLYGON);
    for (int k = 0; k < 4; ++k) glVertex3fv(c + 3 * k);
    glEnd();
    if (marked) {
      // The mark keeps the panel's name; its sides follow the undeformed
      // edges, its centre the displaced corners.
      panel->ComputeEdgeDirections();
      const HingeMarks::Point3 centre{(c[0] + c[3] + c[6] + c[9]) / 4, (c[1] + c[4] + c[7] + c[10]) / 4,
                                      (c[2] + c[5] + c[8] + c[11]) / 4};
      // The marker value scales the mark linearly: a value of 2 gives h equal to markerScale, a
      // value of 1 half of it.
      const float h = panel->hingeMarker * 0.5f * PanelElement::markerScale;
      // glColor3f also sets alpha to 1, so the mark doesn't inherit the panel's translucency. The
      // next panel sets its own colour again.
      glColor3f(1, 0, 0);
      glBegin(GL_LINE_STRIP);
      for (const auto& p : HingeMarks::PanelMark(centre, panel->edgeDirections, h)) glVertex3fv(p.data());
      glEnd();
    }
    if (Picking()) glPopMatrix();
  }
  glDisable(GL_BLEND);
}

// Draws each joint at the displaced position of its node i. The outline uses the display colour;
// the fill is added only when the joint has properties to take a colour from.
void Scene3D::DrawDeformedJoints() {
  const float e = 2 * display.JointElementSize * S;
  for (const JointElement* joint : ElementDB::Instance()->joints) {
    const Node* i = joint->GetNodeI();
    if (!i) continue;
    float p[3];
    Deformed(i, p);
    glColor4f(display.Joint[0], display.Joint[1], display.Joint[2], kJointOutlineAlpha);
    BlendOn();
    if (Name(kPickJoint, joint->Name(), p, 1)) {
      // Blending was switched on before the test, so the skip has to switch it off as the normal
      // path does.
      glDisable(GL_BLEND);
      continue;
    }
    glPushMatrix();
    // DrawJointOutline and DrawJointFill get just a size, so the matrix is what moves them to the
    // node.
    glTranslatef(p[0], p[1], p[2]);
    DrawJointOutline(e);
    if (const JointElementProperties* props = joint->GetProperties()) {
      glColor4f(props->color[0], props->color[1], props->color[2], kJointFillAlpha);
      DrawJointFill(e);
    }
    glPopMatrix();
    glDisable(GL_BLEND);
  }
  // The marks wait for a second loop because they end the named objects, which the joints above
  // still need.
  if (modes.HingeMode) DrawJointHingeMarkers();
}

void Scene3D::DrawJointHingeMarkers() {
  // The marks belong to no object.
  engine.EndNamedObjects();
  glColor3f(1, 0, 0);
  for (const JointElement* joint : ElementDB::Instance()->joints) {
    const Node* i = joint->GetNodeI();
    if (!i || joint->hingeMarker == 0) continue;
    const float r = joint->hingeMarker * 0.5f * JointElement::markerScale;
    const HingeMarks::Point3 P{i->deformedX, i->deformedY, i->deformedZ};
    glBegin(GL_LINE_STRIP);
    for (const auto& q : HingeMarks::JointMark(P, joint->releasedDof, joint->axisPoint, r)) glVertex3fv(q.data());
    glEnd();
  }
}

void Scene3D::DrawDeformedAreas() {
  // Load areas cannot be picked in the result display.
  engine.EndNamedObjects();
  for (const AREA* area : ElementDB::Instance()->areas) {
    const Node* nodes[4] = {area->node1, area->node2, area->node3, area->node4};
    // The quad needs all four nodes; an area with fewer is not drawn.
    if (!nodes[0] || !nodes[1] || !nodes[2] || !nodes[3]) continue;
    BlendOn();
    glColor4f(display.AREA[0], display.AREA[1], display.AREA[2], kAreaAlpha);
    glBegin(GL_POLYGON);
    for (const Node* n : nodes) glVertex3f(n->deformedX, n->deformedY, n->deformedZ);
    glEnd();
    glDisable(GL_BLEND);
  }
}

// Besides drawing, rebuilds SupportedNodes and MassNodes from the prime nodes. Secondary nodes are
// drawn translucent in a second loop and don't enter either list.
void Scene3D::DrawDeformedNodes() {
  SupportedNodes.clear();
  MassNodes.clear();
  const NodeDB& nodes = *NodeDB::Instance();
  const bool picking = Picking();
  glPointSize(display.NodePointSize);
  glColor3f(display.Node[0], display.Node[1], display.Node[2]);
  const bool tags = display.DisplayNodeTag;
  for (Node* n : nodes.PrimeNodes()) {
    // The lists are filled before the pick test, so a node skipped there is still in them.
    if (n->supportFlag) SupportedNodes.push_back(n);
    if (n->HasMass()) MassNodes.push_back(n);
    float p[3];
    Deformed(n, p);
    // With tags on, a node is drawn even if its point fails the test, since its text reaches
    // beyond the point.
    if (Name(kPickNode, n->Name(), p, 1) && !tags) continue;
    if (picking) glPushMatrix();
    glBegin(GL_POINTS);
    glVertex3fv(p);
    glEnd();
    if (tags) {
      // The colour must be set before glRasterPos, which fixes the colour used for the bitmap text
      // that follows.
      glColor3f(display.Node_Tag[0], display.Node_Tag[1], display.Node_Tag[2]);
      glRasterPos3fv(p);
      // Right-aligned: the name ends at the node.
      PrintBitmapText(fonts.NodeTagFont, -1, "%s", n->Name().c_str());
      // Puts the node colour back for the next point, as it is set once before the loop.
      glColor3f(display.Node[0], display.Node[1], display.Node[2]);
    }
    if (picking) glPopMatrix();
  }
  glPointSize(display.SecondaryNodePointSize);
  for (Node* n : nodes.SecondaryNodes()) {
    float p[3];
    Deformed(n, p);
    if (Name(kPickNode, n->Name(), p, 1) && !display.DisplayDoubleNodeTag) continue;
    BlendOn();
    glColor4f(display.DblNode[0], display.DblNode[1], display.DblNode[2], kSecondaryNodeAlpha);
    glBegin(GL_POINTS);
    glVertex3fv(p);
    glEnd();
    glDisable(GL_BLEND);
    if (display.DisplayDoubleNodeTag) {
      glColor3f(display.DblNode_Tag[0], display.DblNode_Tag[1], display.DblNode_Tag[2]);
      glRasterPos3fv(p);
      PrintBitmapText(fonts.NodeTagFont, -1, "%s", n->Name().c_str());
    }
  }
  // At the undeformed places.
  if (display.DisplayBoundaryCondition) DrawSupports();
}

// Draws round dots at three times the node point size for the nodes in MassNodes, so the list must
// be current: DrawDeformedNodes has to run first.
void Scene3D::DrawDeformedMasses() {
  glPointSize(3 * display.NodePointSize);
  for (const Node* n : MassNodes) {
    float p[3];
    Deformed(n, p);
    if (Name(kPickMass, n->Name(), p, 1)) continue;
    glColor4f(display.Mass[0], display.Mass[1], display.Mass[2], display.Mass[3]);
    SmoothDotsOn();
    glBegin(GL_POINTS);
    glVertex3fv(p);
    glEnd();
    SmoothDotsOff();
  }
}

// Draws the stored hinge symbols in red for columns, beams and braces. Slot 0 of hingeResults
// belongs to trusses and dampers, slots 1 to 8 to beam-columns; a zero result or a symbol with an
// unexpected number of points draws nothing.
void Scene3D::DrawPlasticHinges() {
  // The symbols belong to no object.
  engine.EndNamedObjects();
  glColor3f(1, 0, 0);
  const ElementDB& store = *ElementDB::Instance();
  auto pass = [](const auto& list) {
    for (const LineElement* e : list) {
      // Set anew for each element because an axial hinge before it may have left the wider line in
      // force.
      glLineWidth(kHingeSymbolWidth);
      if (e->Kind() == kBeamColumn) {
        // The symbols hang on curve points 1 and 9, so without the full curve there is nowhere to
        // put them.
        if (e->curve.size() != 11) continue;
        for (int index : kHingeOrder) {
          const std::size_t k = static_cast<std::size_t>(index);
          if (e->hingeResults[k] == 0) continue;
          const auto& points = e->hingeSymbols[k];
          // Values 1 to 4 have symbols of 21 points, values 5 to 8 symbols of 4 points.
          if (points.size() != (index <= 4 ? 21u : 4u)) continue;
          // Index 7 is odd and goes to curve point 1, index 8 to point 9. The symbol's points are
          // offsets from that point, unlike those of the axial hinge below, which are final
          // positions.
          const Point3f& c = e->curve[index % 2 == 1 ? 1 : 9];
          glBegin(GL_LINE_LOOP);
          for (const Point3f& p : points) glVertex3f(c[0] + p[0], c[1] + p[1], c[2] + p[2]);
          glEnd();
        }
      } else if (e->Kind() == kTruss || e->Kind() == kDamper) {
        glLineWidth(kAxialHingeWidth);
        if (e->hingeResults[0] == 0 || e->hingeSymbols[0].size() != 2) continue;
        glBegin(GL_LINE_LOOP);
        for (const Point3f& p : e->hingeSymbols[0]) glVertex3fv(p.data());
        glEnd();
      }
    }
  };
  pass(store.columns);
  pass(store.beams);
  pass(store.braces);
}
