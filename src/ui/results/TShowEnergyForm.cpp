/*
 * Paints the energy history as stacked coloured bands into an image and shows it in a label beside
 * the energy shares. The constructor moves the columns into the layout object, which supplies the
 * coordinates, ticks and share texts. DrawEnergy repaints from scratch: axes on a cleared picture,
 * then bands, optional curves and ticks, and last the copy to the label. The order matters because
 * the bands are filled by pixel colour, so each fill relies on what was painted before it.
 */
#include "results/TShowEnergyForm.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QVBoxLayout>

// These colours also tell the flood fill which region to replace, so the background and the three
// band colours must stay different from each other.
const QColor TShowEnergyForm::kKineticColour(255, 255, 0);
const QColor TShowEnergyForm::kStrainColour(0, 255, 255);
const QColor TShowEnergyForm::kDampingColour(255, 0, 255);
const QColor TShowEnergyForm::kInputColour(255, 0, 0);
const QColor TShowEnergyForm::kBackgroundColour(0, 0, 0);
const QColor TShowEnergyForm::kDrawingColour(255, 255, 255);

namespace {

// An empty list gives an empty polygon, which draws nothing.
QPolygon ToPolygon(const std::vector<EnergyLayout::Point>& points) {
  QPolygon polygon(static_cast<int>(points.size()));
  for (int i = 0; i < polygon.size(); ++i) polygon.setPoint(i, points[i].x, points[i].y);
  return polygon;
}

QLabel* SharePanel(const QColor& colour, QWidget* parent) {
  auto* panel = new QLabel(QStringLiteral("0.0%"), parent);
  panel->setAlignment(Qt::AlignCenter);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setMinimumSize(80, 24);
  // A child label does not paint its palette background by itself; without this the share colour
  // would not show.
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, colour);
  p.setColor(QPalette::WindowText, Qt::black);
  panel->setPalette(p);
  return panel;
}

}  // namespace

// The member layout is the EnergyLayout and hides QWidget::layout() inside this class.
TShowEnergyForm::TShowEnergyForm(QWidget* parent, int rowCount, int columnCount,
                                 std::map<int, std::vector<float>> columns)
    : QDialog(parent),
      layout(kPictureSize, kPictureSize, rowCount, columnCount, std::move(columns)),
      picture(kPictureSize, kPictureSize, QImage::Format_RGB32) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Energy Distribution"));

  Image1 = new QLabel(this);
  Image1->setFixedSize(kPictureSize, kPictureSize);

  EnergyGroupBox = new QGroupBox(QStringLiteral("Energy Distribution"), this);
  Kinematic_Panel = SharePanel(kKineticColour, EnergyGroupBox);
  Damping_Panel = SharePanel(kDampingColour, EnergyGroupBox);
  Strain_Panel = SharePanel(kStrainColour, EnergyGroupBox);
  InputEnergy_CheckBox = new QCheckBox(QStringLiteral("Show Input Energy"), EnergyGroupBox);
  Group_CheckBox = new QCheckBox(QStringLiteral("Show Group Energy"), EnergyGroupBox);
  auto* grid = new QGridLayout(EnergyGroupBox);
  int row = 0;
  for (auto [caption, panel] : {std::pair{"Kinetic", Kinematic_Panel}, std::pair{"Damping", Damping_Panel},
                                std::pair{"Strain", Strain_Panel}}) {
    grid->addWidget(new QLabel(QString::fromLatin1(caption), EnergyGroupBox), row, 0);
    grid->addWidget(panel, row++, 1);
  }
  grid->addWidget(InputEnergy_CheckBox, row++, 0, 1, 2);
  grid->addWidget(Group_CheckBox, row++, 0, 1, 2);
  // The rows 0 to 4 are taken, so the empty row 5 absorbs spare height and keeps the others
  // together.
  grid->setRowStretch(row, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(EnergyGroupBox);
  right->addStretch(1);
  auto* main = new QHBoxLayout(this);
  main->addWidget(Image1);
  main->addLayout(right);
  // A fixed single border: the window keeps the size of its contents.
  main->setSizeConstraint(QLayout::SetFixedSize);

  // clicked fires for the user's clicks but not for setChecked, so a change from code needs its
  // own DrawEnergy.
  connect(InputEnergy_CheckBox, &QCheckBox::clicked, this, &TShowEnergyForm::InputEnergy_CheckBoxClick);
  connect(Group_CheckBox, &QCheckBox::clicked, this, &TShowEnergyForm::Group_CheckBoxClick);

  // Comes after the widgets are made, because drawing writes to the share panels and Image1 and
  // reads both check boxes.
  DrawEnergy();
  if (parent) {
    // Gives the window its final size before rect() is used. With the parent's centre at (960,
    // 540) and a window of 700 x 520, the corner goes to (611, 281).
    adjustSize();
    move(parent->geometry().center() - rect().center());
  }
}

void TShowEnergyForm::InputEnergy_CheckBoxClick() { DrawEnergy(); }

void TShowEnergyForm::Group_CheckBoxClick() { DrawEnergy(); }

void TShowEnergyForm::DrawEnergy() {
  DrawAxes();
  DrawBands();
  // The label holds a copy, so painting into picture shows on screen only after this call.
  Image1->setPixmap(QPixmap::fromImage(picture));
}

void TShowEnergyForm::Text(int x, int y, const QString& text, int pointSize) {
  QPainter painter(&picture);
  QFont font = painter.font();
  font.setPointSize(pointSize);
  painter.setFont(font);
  painter.setPen(kDrawingColour);
  // The rectangle is as large as the picture, so it fixes the corner without cutting off the
  // label.
  painter.drawText(QRect(x, y, kPictureSize, kPictureSize), Qt::AlignLeft | Qt::AlignTop, text);
}

void TShowEnergyForm::DrawAxes() {
  // Wipes the earlier drawing and lays down the colour that the kinetic band is later filled over.
  picture.fill(kBackgroundColour);
  const int left = layout.Left();
  const int base = layout.Base();
  const int w = layout.PlotWidth();
  const int h = layout.PlotHeight();
  const int a = EnergyLayout::kArrow;
  {
    // The block ends this painter before Text opens its own, as an image takes only one active
    // painter at a time.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kDrawingColour, 2, Qt::SolidLine));
    painter.drawLine(left, base, left + w, base);
    painter.drawPolyline(QPolygon({QPoint(left + w - a, base + a), QPoint(left + w, base), QPoint(left + w - a, base - a)}));
    // Pixel y grows downwards, so the top of the axis is base - h: 50 for a base of 450 and a
    // height of 400.
    painter.drawLine(left, base, left, base - h);
    painter.drawPolyline(
        QPolygon({QPoint(left - a, base - h + a), QPoint(left, base - h), QPoint(left + a, base - h + a)}));
  }
  Text(left - 25, base - h - 25, QStringLiteral("Energy"), 11);
  Text(layout.Width() / 2 - 10, layout.Height() + 25 - layout.Bottom(), QStringLiteral("Time (sec.)"), 11);
}

void TShowEnergyForm::DrawBand(EnergyLayout::Band band, const QColor& colour, const QColor& over) {
  {
    // Antialiasing is off so that the outline has pure colours; blended pixels would match neither
    // colour nor over. The painter must end before the fill writes to the pixels directly.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    painter.drawPolyline(ToPolygon(layout.BandLine(band)));
  }
  const EnergyLayout::Point seed = layout.BandSeed(band);
  // An RGB32 pixel is one 32-bit word with alpha 0xff, the same form as rgb(), so the colours
  // compare directly. The stride is passed in pixels: 2000 bytes per line give 500.
  FloodFill(reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(), picture.height(),
            static_cast<int>(picture.bytesPerLine() / 4), seed.x, seed.y, over.rgb(), colour.rgb());
}

void TShowEnergyForm::DrawBands() {
  // The shares are written before the Drawable test, so they are set even when no band is drawn.
  Kinematic_Panel->setText(QString::fromStdString(layout.ShareText(EnergyLayout::Kinetic)));
  Damping_Panel->setText(QString::fromStdString(layout.ShareText(EnergyLayout::Damping)));
  Strain_Panel->setText(QString::fromStdString(layout.ShareText(EnergyLayout::Strain)));
  // Without a time span or an energy the picture keeps its axes alone.
  if (!layout.Drawable()) return;
  // Each band is filled over the colour of the one before: kinetic over the background, damping
  // over kinetic, strain over damping. Another order would leave a fill without its region.
  DrawBand(EnergyLayout::Kinetic, kKineticColour, kBackgroundColour);
  DrawBand(EnergyLayout::Damping, kDampingColour, kKineticColour);
  DrawBand(EnergyLayout::Strain, kStrainColour, kDampingColour);
  // The curves and ticks follow the fills, because their lines would otherwise cut the regions
  // apart.
  if (InputEnergy_CheckBox->isChecked()) DrawInputEnergy();
  if (Group_CheckBox->isChecked()) DrawGroupEnergy();
  DrawTicks();
}

void TShowEnergyForm::DrawInputEnergy() {
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(kInputColour, 2, Qt::DashDotDotLine));
  painter.drawPolyline(ToPolygon(layout.InputLine()));
}

void TShowEnergyForm::DrawGroupEnergy() {
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const auto& colours = layout.GroupColours();
  // Runs backwards, so the first entry is drawn last and lies on top where curves meet.
  for (auto it = colours.rbegin(); it != colours.rend(); ++it) {
    const EnergyLayout::Colour& c = it->second;
    painter.setPen(QPen(QColor(c.red, c.green, c.blue), 1, Qt::DashDotDotLine));
    painter.drawPolyline(ToPolygon(layout.GroupLine(it->first)));
  }
}

void TShowEnergyForm::DrawTicks() {
  const int left = layout.Left();
  const int base = layout.Base();
  const int a = EnergyLayout::kArrow;
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kDrawingColour, 2, Qt::SolidLine));
    for (double v : layout.TimeTicks()) {
      // Time 2.5 at 40 pixels per unit and a left edge of 50 gives x = 150; the cast drops any
      // fraction.
      const int x = static_cast<int>(v * layout.ScaleX() + left);
      painter.drawLine(x, base, x, base + a);
    }
    for (double v : layout.EnergyTicks()) {
      const int y = layout.Y(v);
      painter.drawLine(left, y, left - a, y);
    }
  }
  // Neighbouring labels never read the same: they carry the decimals that
  // tell them apart.
  const std::vector<double>& timeTicks = layout.TimeTicks();
  const std::vector<std::string> timeLabels = EnergyLayout::TimeLabels(timeTicks);
  // Labels and ticks share the index i, so both lists must have the same length and order. The
  // label starts 5 pixels left of its tick, at 145 for a tick at 150.
  for (std::size_t i = 0; i < timeTicks.size(); ++i)
    Text(static_cast<int>(timeTicks[i] * layout.ScaleX() + left - 5), base + 10,
         QString::fromStdString(timeLabels[i]), 8);
  const std::vector<double>& energyTicks = layout.EnergyTicks();
  const std::vector<std::string> energyLabels = EnergyLayout::EnergyLabels(energyTicks);
  for (std::size_t i = 0; i < energyTicks.size(); ++i)
    Text(left - 15, static_cast<int>(base - energyTicks[i] * layout.ScaleY() - 5),
         QString::fromStdString(energyLabels[i]), 8);
}
