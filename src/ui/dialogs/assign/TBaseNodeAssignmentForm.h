#pragma once

#include <QDialog>
#include <string>
#include <vector>

class Node;
class NodeDB;
class TMainForm;

// The base of every window that works on selected nodes: it holds copies of
// the node lists the main window hands over (the nodes belong to the node
// store), the current node, and fixes the order in which a dialog is filled:
// SetNodes makes the first node current and shows it (FillControls).
class TBaseNodeAssignmentForm : public QDialog {
  Q_OBJECT

 public:
  explicit TBaseNodeAssignmentForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  // Applies the dialog's values to every selected node; nothing here.
  virtual void ApplyToSelection() {}
  // Replaces the selected nodes, makes the first current and fills the
  // controls.
  virtual void SetNodes(std::vector<Node*> nodes);
  // Replaces the second node list.
  virtual void SetSecondNodes(std::vector<Node*> nodes);
  virtual void SetCurrentNode(Node* node);
  // Shows the current state in the controls; nothing here.
  virtual void FillControls() {}

  // The text without the zeros at its end when it holds a point (5.000
  // becomes 5., 100 stays 100).
  static std::string TrimTrailingZeros(const std::string& text);

  const std::vector<Node*>& SelectedNodes() const { return selectedNodes; }
  const std::vector<Node*>& SecondNodes() const { return secondNodes; }
  Node* CurrentNode() const { return currentNode; }

 protected:
  std::vector<Node*> selectedNodes;
  std::vector<Node*> secondNodes;
  Node* currentNode = nullptr;
  NodeDB* nodeDB;
};
