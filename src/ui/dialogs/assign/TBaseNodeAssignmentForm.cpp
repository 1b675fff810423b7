#include "dialogs/assign/TBaseNodeAssignmentForm.h"

#include <utility>

#include "dialogs/ModelessDialog.h"
#include "model/NodeDB.h"
#include "util/NumberText.h"

TBaseNodeAssignmentForm::TBaseNodeAssignmentForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), nodeDB(NodeDB::Instance()) {
  // Modeless, freed when closed, and closed when the model is reset: the
  // node lists must never outlive their nodes.
  SetUpModelessDialog(this, QString());
}

void TBaseNodeAssignmentForm::SetNodes(std::vector<Node*> nodes) {
  selectedNodes = std::move(nodes);
  currentNode = selectedNodes.empty() ? nullptr : selectedNodes.front();
  FillControls();
}

void TBaseNodeAssignmentForm::SetSecondNodes(std::vector<Node*> nodes) { secondNodes = std::move(nodes); }

void TBaseNodeAssignmentForm::SetCurrentNode(Node* node) {
  currentNode = node;
  FillControls();
}

std::string TBaseNodeAssignmentForm::TrimTrailingZeros(const std::string& text) {
  return ::TrimTrailingZeros(text);
}
