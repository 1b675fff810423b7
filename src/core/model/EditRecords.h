#pragma once

class ElementDB;
class NodeDB;
class ElementDBMemento;
class NodeDBMemento;

// The change records an edit command keeps: the stores it works on and the
// mementos its last execution took. A node-only command has no element
// store. The records own their mementos: taking new ones deletes the old,
// and destroying the records deletes them.
class EditRecords {
 public:
  EditRecords(ElementDB* elements, NodeDB* nodes);
  ~EditRecords();
  EditRecords(const EditRecords&) = delete;
  EditRecords& operator=(const EditRecords&) = delete;

  // Right after the edit: the element store's memento (when there is an
  // element store), then the node store's; the previous ones are deleted.
  // Then the per-plane tables are rebuilt.
  void Take();
  // Undo: the element memento first, then the node memento; then the
  // per-plane tables are rebuilt so that later lookups never meet a
  // withdrawn object.
  void Give();

  ElementDB* Elements() const { return elements; }
  NodeDB* Nodes() const { return nodes; }
  ElementDBMemento* GetElementMemento() const { return elementMemento; }
  NodeDBMemento* GetNodeMemento() const { return nodeMemento; }

 private:
  // Rebuilds the per-plane tables of the current working plane.
  void RebuildViews();
  void DeleteMementos();

  ElementDB* elements;
  NodeDB* nodes;
  ElementDBMemento* elementMemento = nullptr;
  NodeDBMemento* nodeMemento = nullptr;
};
