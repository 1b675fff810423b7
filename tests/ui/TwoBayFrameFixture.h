#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/QtUserPort.h"
#include "editing/QuickModel.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "support/InstalledProjectFileIO.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/ShownMainForm.h"

// The running main window at 1280 × 800 with the program's own boxes under
// a window manager, on two bays of 6 along X and one of 8 along Z on two
// stories 3 high (the planes "Y - 1" to "Y - 3"), the story plane "Y - 2"
// shown: the frame the assignment dialogs' tests select from. Saved
// projects go to `folder`.
class TwoBayFrameFixture : public MainFormFixture {
 protected:
  explicit TwoBayFrameFixture(const std::string& folderPrefix) : folder(folderPrefix) {}

  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    grid->SetXZGrid(2, 6, 1, 8);
    grid->SetStoryGrid(2, 3, 3);
    QuickModelGeneration();
    // The views open in the shown window, at their size there.
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
    form->New1Click();
    form->session.projectClosed = false;
    ChoosePlane(*form, "Y - 2");
  }
  void TearDown() override {
    if (form) {
      CloseWindowsBeside(form.get());
      for (Node* n : NodeDB::Instance()->GetPrimaryNodes()) n->ReleaseConstraint();
      // The views ask before they close with a project open.
      form->session.projectClosed = true;
    }
    MainFormFixture::TearDown();
  }

  void Select(std::vector<Node*> nodes, std::vector<LineElement*> lines = {}, std::vector<PanelElement*> panels = {},
              std::vector<JointElement*> joints = {}) {
    form->selection.ClearLists();
    form->selection.whole.nodes = std::move(nodes);
    form->selection.whole.lineElements = std::move(lines);
    form->selection.whole.panelElements = std::move(panels);
    form->selection.whole.jointElements = std::move(joints);
    form->UpdatePlaneSelection();
  }
  static Node* At(float x, float y, float z) { return NodeDB::Instance()->FindNodeAt(x, y, z); }

  InstalledProjectFileIO io;
  TempFolder folder;
  std::unique_ptr<QtUserPort> port;
};

// Where a user clicks an item of a check list: on its check box, or on its
// text.
enum class ClickOn { kBox, kText };

inline QPoint CheckListPoint(const QListWidget* list, int row, ClickOn on) {
  const QRect rect = list->visualItemRect(list->item(row));
  if (on == ClickOn::kText) return {rect.right() - 5, rect.center().y()};
  QStyleOptionViewItem option;
  option.initFrom(list);
  option.rect = rect;
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}
