/*
 * Keeps the mementos of one edit and moves them between the command and the stores.
 */
#include "model/EditRecords.h"

#include "model/ElementDB.h"
#include "model/ElementDBMemento.h"
#include "model/NodeDB.h"
#include "model/NodeDBMemento.h"

EditRecords::EditRecords(ElementDB* elements, NodeDB* nodes) : elements(elements), nodes(nodes) {}

EditRecords::~EditRecords() { DeleteMementos(); }

void EditRecords::DeleteMementos() {
  delete elementMemento;
  elementMemento = nullptr;
  // The node store has to drop its reference while the memento still exists, so this precedes the
  // delete.
  if (nodeMemento && nodes) nodes->ForgetMemento(nodeMemento);
  delete nodeMemento;
  nodeMemento = nullptr;
}

void EditRecords::Take() {
  DeleteMementos();
  if (elements) elementMemento = elements->CreateMemento();
  if (nodes) nodeMemento = nodes->CreateMemento();
  RebuildViews();
}

void EditRecords::Give() {
  if (elements) elements->SetMemento(elementMemento);
  if (nodes) nodes->SetMemento(nodeMemento);
  RebuildViews();
}

void EditRecords::RebuildViews() {
  // ElementDB::SetView passes the view on to its node store, so one call serves both.
  if (elements)
    elements->SetView(elements->viewType, elements->planeIndex);
  else if (nodes)
    nodes->SetView(nodes->viewType, nodes->planeIndex);
}
