/*
 * Fills the process-wide section, surface, element and node singletons with a fixed model for
 * tests to work on. BuildEveryKind creates the definitions, and BuildEveryKindProject runs it
 * first, then adds nodes and line elements that find their sections by tag. Nothing is returned or
 * cleared here, so callers read the result back from the singletons. The ASSERT macros need these
 * functions to return void, and a failed one leaves only the function it stands in.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/ConcreteInteractionSurface.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"

// The definitions of a project with one section of every reinforced-concrete
// kind: bars, parents, factors, colours, a surface and hinge materials with
// evaluated (non-placeholder) values.
inline void BuildEveryKind() {
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  ASSERT_TRUE(InteractionSurfaceDB::Instance()->AddSurface(
      new ConcreteInteractionSurface("IS1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)));
  auto* c1 = new RCRectangularSection("C1", 50, 30, 210);
  c1->fyl = 4200;
  c1->fyt = 2800;
  c1->cover = 4;
  c1->hoop = 3;
  c1->spacing = 15;
  c1->num_hoop = 2;
  c1->TR = 1;
  c1->Rebars.push_back(std::make_unique<Rebar>("#8", 5, 5, 4200));
  // 45.5 and 24.25 are exact in binary, so converting them between float and double does not
  // change them.
  c1->Rebars.push_back(std::make_unique<Rebar>("#10", 45.5f, 5, 4200));
  c1->Rebars.push_back(std::make_unique<Rebar>("#7", 25, 24.25f, 2800));
  c1->Factors = {1, 0.7, 0.7, 1, 1, 1, 0.9, 0.9};
  c1->Color = {0.5f, 0.25f, 1};
  // Looked up by name, so IS1 has to be registered before this point.
  c1->SetInteractionSurface(InteractionSurfaceDB::Instance()->GetSurface("IS1"));
  ASSERT_TRUE(sections->AddSection(c1));
  // release() gives up the unique_ptr's ownership, since AddSection is passed a raw pointer.
  ASSERT_TRUE(sections->AddSection(c1->Clone("C1_1").release()));
  auto* circle = new RCCIRCLESection("D1", 40, 280);
  circle->hoop = 4;
  circle->Color = {1, 1, 0};
  auto* wing = new RCSWSection("W1", 60, 200, 15, 40, 210, 1);
  wing->Rebars.push_back(std::make_unique<Rebar>("#6", 5, 5, 4200));
  wing->Rebars.push_back(std::make_unique<Rebar>("#12", 7, 5, 4200));  // not in the bar table
  auto* tee = new RCTeeSection("T1", 60, 200, 15, 40, 210);
  // The parent is named by tag, not by pointer.
  tee->ParentSection = "W1";
  auto* wall = new RCSHEARWALLSection("S1", 300, 40, 40, 20, 40, 40, 280);
  wall->db_sz = "#8";
  wall->dbh_sz = "#4";
  wall->dbv_sz = "#5";
  wall->H = 320.5f;
  auto* brick = new RCBRICKWALLSection("B1", 20, 100, 200, 0.25f, 2, 4, 30, 45);
  brick->Color = {1, 0, 0};
  // The element type is spelled out because the pointers have different types, from which a plain
  // braced list cannot deduce one.
  for (SectionFlyweight* s : std::initializer_list<SectionFlyweight*>{circle, wing, tee, wall, brick})
    ASSERT_TRUE(sections->AddSection(s));
  // Runs after every AddSection so that it reaches all sections, the clone included. Each material
  // gets 1.5, 2.75, 4.0 and so on by index.
  for (SectionFlyweight* s : sections->Sections())
    for (MaterialFlyweight* m : s->GetHingeMaterials())
      for (std::size_t i = 0; i < m->values.size(); ++i) m->values[i] = 1.5 + static_cast<double>(i) * 1.25;
  // Seven counts C1, its clone C1_1 and the five sections of the loop; adding a section here
  // changes the expected total of 63.
  ASSERT_EQ(materials->Count(), 7 * 9);
}

// A whole project on those definitions: two columns, a beam and a brace
// carrying sections of four kinds.
inline void BuildEveryKindProject() {
  BuildEveryKind();
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  Node* base0 = nodes->FindOrAddNodeAt(0, 0, 0);
  Node* base1 = nodes->FindOrAddNodeAt(6, 0, 0);
  Node* top0 = nodes->FindOrAddNodeAt(0, 3, 0);
  Node* top1 = nodes->FindOrAddNodeAt(6, 3, 0);
  auto add = [db](ElementType kind, Node* i, Node* j, const std::string& tag) {
    auto* e = new LineElement(kind, i, j);
    db->AddLineElement(e);
    // The tag must already be registered, as GetSection gives null for an unknown one.
    e->SetSection(SectionFlyweightFactory::Instance()->GetSection(tag));
  };
  add(kBeamColumn, base0, top0, "C1_1");
  add(kBeamColumn, base1, top1, "S1");
  add(kBeamColumn, top0, top1, "T1");
  // The brace runs diagonally from (0, 0) to (6, 3). C1, D1 and W1 stay defined but carried by no
  // element.
  add(kTruss, base0, top1, "B1");
}
