#pragma once

#include <QDialog>
#include <QImage>
#include <map>
#include <vector>

#include "results/EnergyLayout.h"

class QCheckBox;
class QGroupBox;
class QLabel;

// The energy distribution window: on the left a 500 × 500 picture of the
// kinetic, damping and strain energy stacked as filled bands against time,
// with the input energy and the group strain energies on request; on the
// right the shares of the three energies over the whole history. The
// picture is painted by QPainter without antialiasing and its bands are
// filled by a flood fill on its pixels; where everything lies comes from
// EnergyLayout. The window keeps its own copy of the energy columns, so
// later result commands do not change it. Modeless; freed when closed.
class TShowEnergyForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPictureSize = 500;

  // Lays out `rowCount` rows of the energy `columns` (`columnCount` columns)
  // and draws them.
  TShowEnergyForm(QWidget* parent, int rowCount, int columnCount, std::map<int, std::vector<float>> columns);

  // The whole picture: the axes, then the bands with the optional curves
  // and the ticks.
  void DrawEnergy();
  void DrawAxes();
  void DrawBands();
  void DrawInputEnergy();
  void DrawGroupEnergy();
  void DrawTicks();

  void InputEnergy_CheckBoxClick();
  void Group_CheckBoxClick();

  const EnergyLayout& Layout() const { return layout; }
  // The picture as last drawn.
  const QImage& Picture() const { return picture; }

  QLabel* Image1;
  QGroupBox* EnergyGroupBox;  // "Energy Distribution"
  QLabel* Kinematic_Panel;    // kinetic share, yellow
  QLabel* Damping_Panel;      // damping share, fuchsia
  QLabel* Strain_Panel;       // strain share, aqua
  QCheckBox* InputEnergy_CheckBox;
  QCheckBox* Group_CheckBox;

  static const QColor kKineticColour;
  static const QColor kStrainColour;
  static const QColor kDampingColour;
  static const QColor kInputColour;
  static const QColor kBackgroundColour;
  static const QColor kDrawingColour;

 private:
  // Draws a band's outline in its colour and fills it from its seed over
  // the region of `over`.
  void DrawBand(EnergyLayout::Band band, const QColor& colour, const QColor& over);
  // Writes `text` with its top left corner at (x, y), as the canvas does.
  void Text(int x, int y, const QString& text, int pointSize);

  EnergyLayout layout;
  QImage picture;
};
