/*
 * Builds a frame on the grid lines and checks beforehand whether that may start.
 * QuickModelGeneration does not repeat the check, so its caller has to ask QuickModelCanStart
 * first. Columns and beams come first, then the section they share, and the supports last, because
 * the nodes to restrain come into being with the elements.
 */
#include "editing/QuickModel.h"

#include <cstddef>
#include <string>
#include <vector>

#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/UserPort.h"

bool QuickModelCanStart(bool viewsOpen) {
  const int nodes = NodeDB::Instance()->GetNodeCount();
  std::string text;
  // Only the first reason that applies is told: closed views hide an empty grid, and an empty grid
  // hides existing nodes.
  if (!viewsOpen)
    text = "no model is open";
  else if (GridDB::Instance()->IsEmpty())
    text = "the model has no grid lines";
  else if (nodes > 0)
    text = "Quick Model Generation fills a model without nodes, and this model has " + std::to_string(nodes) +
           (nodes == 1 ? " node" : " nodes");
  if (text.empty()) return true;
  UserPort::Current().Notify("Nothing was generated: " + text + ".");
  return false;
}

void QuickModelGeneration() {
  GridDB* grid = GridDB::Instance();
  ElementDB* elements = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();

  // Copies: setting a working plane does not change the grid, but the loops
  // must not depend on that.
  const std::vector<float> xs = grid->Lines(kPlaneX);
  const std::vector<float> ys = grid->Lines(kPlaneStory);
  const std::vector<float> zs = grid->Lines(kPlaneZ);
  // With 0 or 1 levels the function leaves before any SetView, so the working plane stays where it
  // was.
  if (ys.size() < 2) return;

  const int nX = static_cast<int>(xs.size());
  const int nY = static_cast<int>(ys.size());
  const int nZ = static_cast<int>(zs.size());

  // Columns between every pair of consecutive levels, end i below.
  for (int s = 0; s + 1 < nY; ++s) {
    for (int i = 0; i < nX; ++i) {
      // Planes are numbered from 1 and the line arrays from 0. With 4 levels, 3 X lines and 2 Z
      // lines the loops make 3 * 3 * 2 = 18 columns.
      elements->SetView(kPlaneX, i + 1);
      for (int k = 0; k < nZ; ++k)
        elements->columns.push_back(
            new LineElement(kBeamColumn, xs[i], ys[s], zs[k], xs[i], ys[s + 1], zs[k]));
    }
  }

  // Beams along X and along Z on every story above the base.
  for (int s = 1; s < nY; ++s) {
    // On 3 X and 2 Z lines each story gets 2 * 2 = 4 beams along X and 3 * 1 = 3 along Z; a single
    // Z line gives none along Z.
    elements->SetView(kPlaneStory, s + 1);
    for (int j = 0; j + 1 < nX; ++j)
      for (int k = 0; k < nZ; ++k)
        elements->beams.push_back(
            new LineElement(kBeamColumn, xs[j], ys[s], zs[k], xs[j + 1], ys[s], zs[k]));
    for (int i = 0; i < nX; ++i)
      for (int l = 0; l + 1 < nZ; ++l)
        elements->beams.push_back(
            new LineElement(kBeamColumn, xs[i], ys[s], zs[l], xs[i], ys[s], zs[l + 1]));
  }

  const std::vector<SectionFlyweight*>& sections = SectionFlyweightFactory::Instance()->Sections();
  if (!sections.empty()) {
    SectionFlyweight* first = sections.front();
    // This covers everything in the three lists, not just the elements made above.
    for (const ElementDB::List<LineElement>* list : {&elements->columns, &elements->beams, &elements->braces})
      for (LineElement* e : *list) e->SetSection(first);
  }

  // The view picks which nodes the next call returns, so it must be the lowest story before the
  // loop.
  elements->SetView(kPlaneStory, 1);
  for (Node* node : nodes->GetPrimaryNodesInView()) {
    node->dofCodes.fill(kRestrainedDof);
    node->UpdateSupportSymbol();
  }
}
