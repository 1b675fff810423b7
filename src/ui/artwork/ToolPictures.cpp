/*
 * Draws the tool bar pictures as vector art in a square of 24 by 24 units, so one set of
 * coordinates serves every icon size. ToolIcon asks ToolPictureImage for each size; that scales a
 * painter and passes it to DrawToolPicture, whose switch picks one drawing function. The drawing
 * functions share a palette and small helpers, and set the pen and brush they need rather than
 * relying on what an earlier picture left behind. Whatever is drawn later lies on top, so the
 * order of calls inside a function is part of its picture.
 */
#include "artwork/ToolPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <initializer_list>

namespace {

// The palette shared by every picture.
const QColor kInk(0x26, 0x32, 0x3f);
const QColor kSteel(0x2f, 0x6d, 0xb5);
const QColor kSteelLight(0xcf, 0xe0, 0xf5);
const QColor kNode(0x16, 0x36, 0x5e);
const QColor kSelect(0xe8, 0x89, 0x1a);
const QColor kLoad(0xd0, 0x34, 0x2c);
const QColor kAdd(0x2e, 0x9e, 0x4f);
const QColor kGhost(0x8a, 0x96, 0xa3);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kMetal(0x5d, 0x6d, 0x7e);
const QColor kFolderBack(0xe0, 0xa8, 0x2e);
const QColor kFolderFront(0xf5, 0xcf, 0x62);
const QColor kViolet(0x8e, 0x44, 0xad);

const double kPi = 3.14159265358979323846;

// Caps and joins are round, so a stroke reaches half its width beyond its end points; coordinates
// near the edge of the square have to leave room for that.
QPen Pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(color, width, style, Qt::RoundCap, Qt::RoundJoin);
  // Qt measures dash patterns in pen widths: a 1.4 wide line gets dashes of 2.8 and gaps of 2.24
  // units. The round caps lengthen each dash by half a width at both ends, so the visible gap is
  // only 0.6 widths.
  if (style == Qt::DashLine) pen.setDashPattern({2.0, 1.6});
  return pen;
}

// Sets the pen and leaves it set, but does not touch the brush, which a plain line does not use.
void Line(QPainter& p, QPointF a, QPointF b, const QColor& color, double width,
          Qt::PenStyle style = Qt::SolidLine) {
  p.setPen(Pen(color, width, style));
  p.drawLine(a, b);
}

void Polyline(QPainter& p, std::initializer_list<QPointF> points, const QColor& color, double width,
              Qt::PenStyle style = Qt::SolidLine) {
  p.setPen(Pen(color, width, style));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF(QList<QPointF>(points)));
}

// Closes the outline from the last point back to the first and fills it. This overload takes
// computed polygons such as the gear; the one below accepts a braced list of points and forwards
// here.
void Shape(QPainter& p, const QPolygonF& shape, const QBrush& fill, const QColor& outline = kInk,
           double width = 1.2) {
  p.setPen(Pen(outline, width));
  p.setBrush(fill);
  p.drawPolygon(shape);
}

void Shape(QPainter& p, std::initializer_list<QPointF> points, const QBrush& fill, const QColor& outline = kInk,
           double width = 1.2) {
  Shape(p, QPolygonF(QList<QPointF>(points)), fill, outline, width);
}

// The outline is centred on the edge of the rectangle, so half its width falls outside. Pass
// Qt::NoBrush to draw only the outline, as AddArea does over its hatching. A radius of zero gives
// square corners.
void Box(QPainter& p, const QRectF& rect, const QBrush& fill, const QColor& outline = kInk, double width = 1.2,
         double radius = 0.0) {
  p.setPen(Pen(outline, width));
  p.setBrush(fill);
  if (radius > 0)
    p.drawRoundedRect(rect, radius, radius);
  else
    p.drawRect(rect);
}

// Without an outline argument the pen is switched off, so the disc is exactly `radius` in size;
// with one, half the pen width is added around it.
void Disc(QPainter& p, QPointF centre, double radius, const QColor& fill, const QPen& outline = Qt::NoPen) {
  p.setPen(outline);
  p.setBrush(fill);
  p.drawEllipse(centre, radius, radius);
}

// A node of the model: a dark dot.
void NodeDot(QPainter& p, QPointF centre, double radius = 2.2) { Disc(p, centre, radius, kNode); }

// A pinned end: a hollow ring.
void Pin(QPainter& p, QPointF centre, double radius = 2.3) { Disc(p, centre, radius, kPaper, Pen(kInk, 1.3)); }

void Member(QPainter& p, QPointF a, QPointF b, double width = 3.0, const QColor& color = kSteel) {
  Line(p, a, b, color, width);
}

// An arrow from `from` to the point of its head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double width, double head = 3.6) {
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  // A zero length has no direction, and the division below would give invalid coordinates, so
  // nothing is drawn.
  if (length <= 0) return;
  const QPointF u = d / length;
  // The unit normal to the shaft, used to spread the two rear corners of the head.
  const QPointF n(-u.y(), u.x());
  const QPointF base = to - u * head;
  // The shaft stops half a unit inside the head, so no gap shows between them and its round cap
  // does not blunt the point. For an arrow from y 2.5 down to 17.5 with a head of 4, the head
  // begins at 13.5 and the shaft ends at 14; the head's rear corners lie 2.2 units to either side.
  Line(p, from, base + u * 0.5, color, width);
  Shape(p, {to, base + n * head * 0.55, base - n * head * 0.55}, color, color, 0.8);
}

// The green plus of the adding tools, with a white rim so it reads over
// anything drawn under it.
void Plus(QPainter& p) {
  // Both white strokes are laid before the green ones; drawing one arm complete and then the other
  // would let white cut across the green. The widths leave a rim of (4.6 - 2.4) / 2 = 1.1 units.
  // The adding tools call this last and keep the upper left corner mostly free for it.
  for (const auto& [color, width] : {std::pair{kPaper, 4.6}, std::pair{kAdd, 2.4}}) {
    Line(p, {5, 1.8}, {5, 8.2}, color, width);
    Line(p, {1.8, 5}, {8.2, 5}, color, width);
  }
}

// A sheet of paper with its upper right corner folded.
void Sheet(QPainter& p, const QRectF& r, double fold = 4.5) {
  // The body leaves out the corner, and the small triangle drawn next fills part of the cut as the
  // turned-down flap.
  Shape(p, {r.topLeft(), {r.right() - fold, r.top()}, {r.right(), r.top() + fold}, r.bottomRight(), r.bottomLeft()},
        kPaper);
  Shape(p, {{r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold}, {r.right(), r.top() + fold}},
        QColor(0xdd, 0xe3, 0xea));
}

void Ground(QPainter& p, double left, double right, double y) { Line(p, {left, y}, {right, y}, kInk, 1.5); }

// A magnifying glass with its lens at `centre`; returns nothing, the caller
// draws what the lens shows.
void Magnifier(QPainter& p, QPointF centre, double radius) {
  // The factor 0.72 is slightly more than the cosine of 45 degrees, so the handle starts on the
  // rim of the lens. Its far end is fixed at (21.2, 21.2), which means the centre has to lie up
  // and to the left of that point. The lens is drawn second and covers the handle's round cap.
  const QPointF handle = centre + QPointF(radius, radius) * 0.72;
  Line(p, handle, {21.2, 21.2}, kInk, 3.4);
  Disc(p, centre, radius, kSteelLight, Pen(kInk, 1.6));
}

void ArrowCursor(QPainter& p) {
  // The first point, (7, 3), is the tip of the cursor; RubberBand relies on that position when it
  // moves the shape.
  Shape(p, {{7, 3}, {7, 19.5}, {11, 15.8}, {13.8, 21.5}, {16.4, 20.3}, {13.7, 14.6}, {19, 14.6}}, kPaper, kInk, 1.4);
}

void Floppy(QPainter& p) {
  Shape(p, {{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}, kSteel, kInk, 1.3);
  Box(p, {7, 3, 9, 6}, QColor(0xdf, 0xe6, 0xee), kInk, 1.0);
  Box(p, {12.6, 4.2, 2, 3.4}, kSteel, kSteel, 0.5);
  Box(p, {6, 12.5, 12, 8.5}, kPaper, kInk, 1.0);
  Line(p, {8, 15.5}, {16, 15.5}, kGhost, 1.0);
  Line(p, {8, 18}, {16, 18}, kGhost, 1.0);
}

// ---------------------------------------------------------------------------
// Tool bar 1

void OpenFile(QPainter& p) {
  // The back of the folder comes first, so the slanted front drawn next overlaps it and looks
  // open.
  Shape(p, {{2.5, 5.5}, {9, 5.5}, {11, 7.5}, {20.5, 7.5}, {20.5, 19.5}, {2.5, 19.5}}, kFolderBack);
  Shape(p, {{2.5, 19.5}, {6, 11}, {22.5, 11}, {20.5, 19.5}}, kFolderFront);
}

void NewModel(QPainter& p) {
  Sheet(p, {4.5, 2.5, 15, 19});
  Polyline(p, {{8, 18.5}, {8, 10}, {16, 10}, {16, 18.5}}, kSteel, 2.0);
  Line(p, {8, 14.2}, {16, 14.2}, kSteel, 1.4);
  NodeDot(p, {8, 10}, 1.6);
  NodeDot(p, {16, 10}, 1.6);
}

void Save(QPainter& p) { Floppy(p); }

void SaveInput(QPainter& p) {
  p.save();
  // Scaling about the origin shrinks the disk's 3 to 21 units to 2.4 to 16.8 and frees the lower
  // right for the pencil. The restore drops the scale again, otherwise the pencil would shrink
  // too.
  p.scale(0.8, 0.8);
  Floppy(p);
  p.restore();
  // A pencil writing the input file.
  p.save();
  // The pencil is described upright around its own origin and then turned 45 degrees clockwise, as
  // y points down. Its tip at (0, 6.8) ends up near (12.7, 19.3), pointing down and to the left
  // onto the disk.
  p.translate(17.5, 14.5);
  p.rotate(45);
  Box(p, {-2, -7.5, 4, 10}, kSelect, kInk, 1.1);
  Shape(p, {{-2, 2.5}, {2, 2.5}, {0, 6.8}}, QColor(0xf3, 0xd9, 0xb1), kInk, 1.1);
  Disc(p, {0, 5.9}, 0.8, kInk);
  p.restore();
}

void ShowInput(QPainter& p) {
  Sheet(p, {4.5, 2.5, 15, 19});
  // Uneven line lengths suggest text. The longest ends at 7.5 + 9 = 16.5, inside the sheet's right
  // edge at 19.5, and the loop bound has to match the number of lengths.
  const double lengths[] = {8, 6, 9, 5, 7};
  for (int i = 0; i < 5; ++i) Line(p, {7.5, 8.0 + i * 2.6}, {7.5 + lengths[i], 8.0 + i * 2.6}, kSteel, 1.3);
}

void Print(QPainter& p) {
  // The feeding sheet is drawn before the printer body, which hides its lower end; the printed
  // sheet comes after the body and so appears in front of it.
  Box(p, {7, 2.5, 10, 7}, kPaper);
  Box(p, {2.5, 8.5, 19, 9}, QColor(0xae, 0xb8, 0xc2), kInk, 1.3, 1.8);
  Box(p, {6.5, 13.5, 11, 8}, kPaper);
  Line(p, {8.5, 16.5}, {15.5, 16.5}, kGhost, 1.0);
  Line(p, {8.5, 19}, {13.5, 19}, kGhost, 1.0);
  Disc(p, {18.6, 11.2}, 1.0, kAdd);
}

void SnapScene(QPainter& p) {
  const QColor body(0x4a, 0x58, 0x66);
  // The hump reaches down to 7.5 while the body starts at 7, so the body drawn next covers the
  // joint.
  Shape(p, {{8, 7.5}, {9.5, 4.5}, {14.5, 4.5}, {16, 7.5}}, body);
  Box(p, {2.5, 7, 19, 13}, body, kInk, 1.3, 2.5);
  Disc(p, {12, 13.5}, 4.8, kPaper, Pen(kInk, 1.2));
  Disc(p, {12, 13.5}, 3.1, kSteel);
  Disc(p, {10.8, 12.3}, 0.9, kPaper);
  Box(p, {17.3, 8.8, 2.4, 1.6}, kFolderFront, kFolderFront, 0.5);
}

void DefineMaterial(QPainter& p) {
  // Stress against strain: the axes and a bilinear curve with its yield
  // point.
  Polyline(p, {{4, 3}, {4, 20}, {21.5, 20}}, kInk, 1.4);
  Polyline(p, {{4, 20}, {9.5, 8}, {21, 5}}, kLoad, 2.3);
  Disc(p, {9.5, 8}, 1.9, kPaper, Pen(kLoad, 1.4));
}

void DefineSection(QPainter& p) {
  // An I-shape traced clockwise from its upper left corner and symmetric about (12, 12): flanges
  // 15 wide and 3.7 deep, joined by a web from 10.4 to 13.6. Moving one corner means moving its
  // mirror images as well.
  Shape(p,
        {{4.5, 3.5},
         {19.5, 3.5},
         {19.5, 7.2},
         {13.6, 7.2},
         {13.6, 16.8},
         {19.5, 16.8},
         {19.5, 20.5},
         {4.5, 20.5},
         {4.5, 16.8},
         {10.4, 16.8},
         {10.4, 7.2},
         {4.5, 7.2}},
        kSteel, kInk, 1.2);
}

void DefineLoadCase(QPainter& p) {
  Sheet(p, {2.5, 2.5, 13, 19}, 4);
  // Odd rows are two units shorter, which gives the text a ragged edge.
  for (int i = 0; i < 4; ++i) Line(p, {5, 8.5 + i * 3}, {i % 2 ? 10.5 : 12.5, 8.5 + i * 3}, kGhost, 1.3);
  Arrow(p, {19.5, 2.5}, {19.5, 17.5}, kLoad, 2.0, 4.0);
  Member(p, {15.5, 19.8}, {22.5, 19.8}, 2.6);
}

void ViewOptions(QPainter& p) {
  QPainterPath eye;
  eye.moveTo(2, 12);
  // A quadratic curve rises only halfway to its control point, so the lids reach y 7.1 and 16.9.
  // The iris of radius 4.4 spans 7.6 to 16.4 and just fits between them.
  eye.quadTo(12, 2.2, 22, 12);
  eye.quadTo(12, 21.8, 2, 12);
  p.setPen(Pen(kInk, 1.4));
  p.setBrush(kPaper);
  p.drawPath(eye);
  Disc(p, {12, 12}, 4.4, kSteel);
  Disc(p, {12, 12}, 1.9, kInk);
  Disc(p, {10.6, 10.6}, 0.9, kPaper);
}

void DefineAnalysis(QPainter& p) {
  // A gear: the settings of the analysis.
  QPolygonF gear;
  const int teeth = 8;
  // Four points make one tooth: two on the outer radius, then two on the inner one, 32 points in
  // all at steps of 11.25 degrees. The half step taken off puts the first two points at -5.6 and
  // +5.6 degrees, so a tooth is centred on the horizontal axis.
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = (i - 0.5) * 2 * kPi / (teeth * 4);
    const double r = (i % 4 == 0 || i % 4 == 1) ? 10.0 : 7.4;
    gear << QPointF(12 + r * std::cos(a), 12 + r * std::sin(a));
  }
  Shape(p, gear, kMetal, kInk, 1.2);
  Disc(p, {12, 12}, 3.3, kPaper, Pen(kInk, 1.2));
}

void RunSolver(QPainter& p) {
  Shape(p, {{6.5, 3.5}, {20.5, 12}, {6.5, 20.5}}, kAdd, QColor(0x1d, 0x6b, 0x34), 1.5);
}

void ModeShape(QPainter& p) {
  Line(p, {8, 21}, {8, 3.5}, kGhost, 1.4, Qt::DashLine);
  QPainterPath mode;
  mode.moveTo(8, 21);
  // The curve leaves the base vertically, as a fixed foot would. The control points on both sides
  // of (15, 12.5) share its x, so the two pieces meet there without a kink.
  mode.cubicTo(8, 17, 15, 16.5, 15, 12.5);
  mode.cubicTo(15, 8.5, 4.5, 8.5, 4.5, 4);
  p.setPen(Pen(kSteel, 2.4));
  p.setBrush(Qt::NoBrush);
  p.drawPath(mode);
  NodeDot(p, {15, 12.5}, 1.9);
  NodeDot(p, {4.5, 4}, 1.9);
  Ground(p, 3.5, 12.5, 21.5);
}

void DeformedShape(QPainter& p) {
  Polyline(p, {{5, 21}, {5, 6}, {16.5, 6}, {16.5, 21}}, kGhost, 1.4, Qt::DashLine);
  QPainterPath sway;
  sway.moveTo(5, 21);
  sway.cubicTo(5, 14, 9, 12, 9, 6);
  sway.lineTo(20.5, 6);
  // A second subpath, so no line joins the beam to the foot of the right column. That column
  // repeats the left one 11.5 units further right, the same spacing as in the dashed frame, so the
  // beam keeps its length while the top sways by 4.
  sway.moveTo(16.5, 21);
  sway.cubicTo(16.5, 14, 20.5, 12, 20.5, 6);
  p.setPen(Pen(kSteel, 2.4));
  p.setBrush(Qt::NoBrush);
  p.drawPath(sway);
  NodeDot(p, {9, 6}, 1.9);
  NodeDot(p, {20.5, 6}, 1.9);
  Ground(p, 2.5, 22, 21.5);
}

void PlasticHinges(QPainter& p) {
  Polyline(p, {{5, 21}, {5, 5}, {19, 5}, {19, 21}}, kSteel, 2.4);
  // Two hinges sit on the beam, 3.4 units in from the corners, and two on the columns, 3 units
  // above their feet.
  for (const QPointF& hinge : {QPointF(8.4, 5), QPointF(15.6, 5), QPointF(5, 18), QPointF(19, 18)})
    Disc(p, hinge, 2.5, kLoad, Pen(kInk, 1.0));
  Ground(p, 2.5, 21.5, 21.5);
}

void EnergyDistribution(QPainter& p) {
  Shape(p, {{13.5, 2}, {5, 13.5}, {11, 13.5}, {9, 22}, {19, 9.5}, {13, 9.5}, {16, 2}}, QColor(0xf2, 0xb3, 0x1c),
        QColor(0xa3, 0x6a, 0x00), 1.2);
}

void PlotFunction(QPainter& p) {
  Polyline(p, {{3.5, 3}, {3.5, 20.5}, {21.5, 20.5}}, kInk, 1.4);
  // A decaying response history.
  QPolygonF history;
  for (int i = 0; i <= 48; ++i) {
    const double t = i / 48.0;
    // The sine runs through 2.6 cycles while the exponential cuts the swing from 6.5 to about 0.7
    // units. It is subtracted because y points down, so the first swing goes up from the middle
    // line at 12.
    history << QPointF(4 + 17 * t, 12 - 6.5 * std::exp(-2.2 * t) * std::sin(t * 5.2 * kPi));
  }
  p.setPen(Pen(kSteel, 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(history);
}

void ShowStructure(QPainter& p) {
  // A two-storey frame seen from above a corner: the far side thin, the
  // near side bold.
  const QPointF back(6, -5);
  // The corners run up the left column and down the right one. Indices 0 and 5 are the feet, 1 and
  // 4 the lower storey, 2 and 3 the roof. The outlines can skip 1 and 4 because these lie on the
  // straight columns.
  const QPointF corners[] = {{3, 21}, {3, 14.5}, {3, 8}, {14, 8}, {14, 14.5}, {14, 21}};
  const QColor far(0x2f, 0x6d, 0xb5, 140);
  Polyline(p, {corners[0] + back, corners[2] + back, corners[3] + back, corners[5] + back}, far, 1.4);
  Line(p, corners[1] + back, corners[4] + back, far, 1.4);
  // Only the floor and roof corners are joined to the far frame; the feet get no line along the
  // ground.
  for (const QPointF& c : {corners[1], corners[2], corners[3], corners[4]}) Line(p, c, c + back, kSteel, 1.4);
  Polyline(p, {corners[0], corners[2], corners[3], corners[5]}, kSteel, 2.2);
  Line(p, corners[1], corners[4], kSteel, 2.2);
  NodeDot(p, corners[2], 1.6);
  NodeDot(p, corners[3], 1.6);
}

void ShowLoads(QPainter& p) {
  Polyline(p, {{5, 21}, {5, 11.5}, {19, 11.5}, {19, 21}}, kSteel, 2.2);
  Line(p, {6.5, 2.8}, {17.5, 2.8}, kLoad, 1.4);
  // The arrows stop at y 10, just above the beam, whose upper edge is at 11.5 - 1.1 = 10.4.
  for (double x : {6.5, 12.0, 17.5}) Arrow(p, {x, 2.8}, {x, 10}, kLoad, 1.6, 3.4);
  Ground(p, 2.5, 21.5, 21.5);
}

void ShowGroups(QPainter& p) {
  const QColor first = kSelect, second = kAdd, third = kViolet;
  // Each group is a set of members in one colour. Where members of different groups meet, the one
  // drawn later shows at the joint.
  Member(p, {4, 21}, {4, 5.5}, 2.4, first);
  Member(p, {4, 5.5}, {12, 5.5}, 2.4, first);
  Member(p, {12, 21}, {12, 5.5}, 2.4, second);
  Member(p, {4, 13.5}, {12, 13.5}, 2.4, second);
  Member(p, {12, 13.5}, {20, 13.5}, 2.4, second);
  Member(p, {12, 5.5}, {20, 5.5}, 2.4, third);
  Member(p, {20, 21}, {20, 5.5}, 2.4, third);
  Ground(p, 2, 22, 21.5);
}

// ---------------------------------------------------------------------------
// Tool bar 2

void AddNode(QPainter& p) {
  Line(p, {14, 5}, {14, 23}, kGhost, 1.0, Qt::DashLine);
  Line(p, {5, 14}, {23, 14}, kGhost, 1.0, Qt::DashLine);
  // The node is centred at (14, 14) instead of the middle of the square, which leaves room for the
  // plus.
  NodeDot(p, {14, 14}, 4.2);
  Disc(p, {12.6, 12.6}, 1.1, QColor(255, 255, 255, 180));
  Plus(p);
}

void AddBeamColumn(QPainter& p) {
  Member(p, {4, 16}, {20.5, 16}, 3.6);
  NodeDot(p, {4, 16}, 2.6);
  NodeDot(p, {20.5, 16}, 2.6);
  Plus(p);
}

void AddTruss(QPainter& p) {
  const QPointF a(3.5, 20), b(13, 9.5), c(21, 20);
  for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) Member(p, from, to, 1.8);
  // The pins follow the members so that their white centres hide the line ends and read as hollow
  // rings.
  Pin(p, a);
  Pin(p, b);
  Pin(p, c);
  Plus(p);
}

void AddDamper(QPainter& p) {
  Line(p, {3, 16}, {8, 16}, kSteel, 1.8);
  // The cylinder's fill gets an invisible outline, because the visible one, drawn next, has to
  // stay open on the right where the piston rod comes out.
  Box(p, {8, 12, 7, 8}, QColor(0xdf, 0xe6, 0xee), Qt::transparent, 0.1);
  Polyline(p, {{15, 12}, {8, 12}, {8, 20}, {15, 20}}, kInk, 1.6);
  // The piston head is shorter than the cylinder, 13.4 to 18.6 inside 12 to 20, so it stands clear
  // of the walls.
  Line(p, {11.8, 13.4}, {11.8, 18.6}, kInk, 2.0);
  Line(p, {11.8, 16}, {21, 16}, kSteel, 1.8);
  NodeDot(p, {3, 16}, 2.1);
  NodeDot(p, {21, 16}, 2.1);
  Plus(p);
}

void AddPanel(QPainter& p) {
  const QPointF a(5, 9.5), b(20, 9.5), c(20, 21), d(5, 21);
  // The corners go around the panel in order; swapping two of them would make the outline cross
  // itself. The diagonals join opposite ones.
  Shape(p, {a, b, c, d}, kSteelLight, kSteel, 1.8);
  Line(p, a, c, kSteel, 1.0);
  Line(p, b, d, kSteel, 1.0);
  for (const QPointF& n : {a, b, c, d}) NodeDot(p, n, 1.9);
  Plus(p);
}

void AddArea(QPainter& p) {
  const QRectF slab(4, 9.5, 16.5, 11.5);
  Box(p, slab, QColor(0xfb, 0xee, 0xd2), Qt::transparent, 0.1);
  p.save();
  // The hatch lines run past the slab at both sides, and the clip trims them. It is confined by
  // the save and restore, since it would otherwise also cut the outer half of the outline and the
  // corner nodes.
  p.setClipRect(slab);
  // Each line climbs at 45 degrees, moving right by the slab's height. Starting that far left of
  // the slab, at 4 - 11.5 = -7.5, lets the hatching reach the upper left corner.
  for (double x = slab.left() - slab.height(); x < slab.right(); x += 3.2)
    Line(p, {x, slab.bottom()}, {x + slab.height(), slab.top()}, QColor(0xc2, 0x8a, 0x2c), 1.0);
  p.restore();
  // Outlined again without a fill, on top of the trimmed ends of the hatching.
  Box(p, slab, Qt::NoBrush, kInk, 1.4);
  for (const QPointF& n : {slab.topLeft(), slab.topRight(), slab.bottomRight(), slab.bottomLeft()})
    NodeDot(p, n, 1.7);
  Plus(p);
}

void AddJoint(QPainter& p) {
  Member(p, {2.5, 14}, {11, 14}, 2.6);
  Member(p, {16, 14}, {22, 14}, 2.6);
  Member(p, {13.5, 3.5}, {13.5, 11.5}, 2.6);
  Member(p, {13.5, 16.5}, {13.5, 22}, 2.6);
  // The members end half a unit inside this box, which is drawn after them and covers their round
  // caps.
  Box(p, {10.5, 11, 6, 6}, kSelect, kInk, 1.3);
  Plus(p);
}

void PointSelect(QPainter& p) { ArrowCursor(p); }

void RubberBand(QPainter& p) {
  Box(p, {2.5, 2.5, 15, 12}, QColor(0xe8, 0x89, 0x1a, 40), kSelect, 1.6);
  p.setPen(Pen(kSelect, 1.6, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(2.5, 2.5, 15, 12));
  p.save();
  // Qt applies the last of these calls to the points first: the cursor's tip moves from (7, 3) to
  // the origin, the shape shrinks to 0.62 around the tip, and the tip then lands at (10.5, 9.5)
  // inside the band.
  p.translate(10.5, 9.5);
  p.scale(0.62, 0.62);
  p.translate(-7, -3);
  ArrowCursor(p);
  p.restore();
}

void IntersectSelect(QPainter& p) {
  Member(p, {7, 3}, {7, 21}, 2.2);
  Member(p, {17, 3}, {17, 21}, 2.2);
  Line(p, {2.5, 19}, {21.5, 5.5}, kSelect, 1.6, Qt::DashLine);
  // The marks are computed from the dashed line, which rises 13.5 over a run of 19: at x 7 the
  // height is about 15.8 and at x 17 about 8.7. Changing the line's end points means changing this
  // formula too.
  for (const double x : {7.0, 17.0}) Disc(p, {x, 19 - (x - 2.5) * 13.5 / 19}, 2.0, kSelect, Pen(kInk, 0.9));
}

void SearchSelect(QPainter& p) {
  Magnifier(p, {10, 10}, 7);
  // The member and its nodes come after the magnifier, whose filled lens would otherwise hide
  // them.
  Line(p, {6.5, 12}, {13.5, 8}, kSteel, 1.8);
  NodeDot(p, {6.5, 12}, 1.6);
  NodeDot(p, {13.5, 8}, 1.6);
}

void Deselect(QPainter& p) {
  p.setPen(Pen(kGhost, 1.5, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(2.5, 2.5, 14, 14));
  Line(p, {13, 13}, {21, 21}, kLoad, 2.8);
  Line(p, {21, 13}, {13, 21}, kLoad, 2.8);
}

void Delete(QPainter& p) {
  Box(p, {9.5, 2.5, 5, 2.8}, Qt::NoBrush, kInk, 1.3);
  Line(p, {4, 5.8}, {20, 5.8}, kInk, 2.0);
  Shape(p, {{6, 7.8}, {18, 7.8}, {16.8, 21.5}, {7.2, 21.5}}, kLoad, kInk, 1.3);
  for (const double x : {9.6, 12.0, 14.4}) Line(p, {x, 10.5}, {x, 19}, QColor(255, 255, 255, 200), 1.1);
}

void RestoreFullSize(QPainter& p) {
  Polyline(p, {{2.5, 8}, {2.5, 2.5}, {8, 2.5}}, kInk, 2.0);
  Polyline(p, {{16, 2.5}, {21.5, 2.5}, {21.5, 8}}, kInk, 2.0);
  Polyline(p, {{21.5, 16}, {21.5, 21.5}, {16, 21.5}}, kInk, 2.0);
  Polyline(p, {{8, 21.5}, {2.5, 21.5}, {2.5, 16}}, kInk, 2.0);
  Polyline(p, {{7.5, 17.5}, {7.5, 7.5}, {16.5, 7.5}, {16.5, 17.5}}, kSteel, 2.0);
  Line(p, {7.5, 12.5}, {16.5, 12.5}, kSteel, 1.4);
}

void Translate(QPainter& p) {
  const QPointF c(12, 12);
  for (const QPointF& tip : {QPointF(12, 2), QPointF(22, 12), QPointF(12, 22), QPointF(2, 12)})
    Arrow(p, c, tip, kSteel, 2.0, 4.2);
  // Covers the common start of the four shafts.
  Disc(p, c, 1.8, kInk);
}

void Rotate(QPainter& p) {
  // Three quarters and more of a circle, turning counter-clockwise, with the
  // head at its end.
  const QPointF c(12, 12.5);
  const double r = 7.8;
  // From 100 degrees the arc turns by 285 to 385, which is 25 degrees, leaving its opening at the
  // upper right.
  const double start = 100.0 * kPi / 180.0, sweep = 285.0 * kPi / 180.0;
  QPolygonF arc;
  for (int i = 0; i <= 48; ++i) {
    const double a = start + sweep * i / 48.0;
    // The sine is subtracted because y points down; adding it would make the arc turn clockwise.
    arc << QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
  }
  p.setPen(Pen(kSteel, 2.4));
  p.setBrush(Qt::NoBrush);
  // The last six of the 49 points are left out, ending the arc near 349 degrees, so that the
  // straight arrow can take over without the curve showing beside its head.
  p.drawPolyline(arc.mid(0, arc.size() - 6));
  const double end = start + sweep;
  const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
  // The direction of travel at the end of the arc: the derivative of the point formula above, with
  // the same downward y.
  const QPointF tangent(-std::sin(end), -std::cos(end));
  Arrow(p, tip - tangent * 4.5, tip + tangent * 1.5, kSteel, 2.4, 5.0);
  Disc(p, c, 1.6, kInk);
}

void Zoom(QPainter& p, bool in) {
  Magnifier(p, {10, 10}, 7);
  Line(p, {6.6, 10}, {13.4, 10}, kInk, 2.2);
  // The horizontal bar alone is the minus; the vertical one turns it into a plus.
  if (in) Line(p, {10, 6.6}, {10, 13.4}, kInk, 2.2);
}

}  // namespace

// Expects a painter already scaled so that the picture's square is 24 units wide, and paints no
// background. The save and restore give the caller back its pen, brush and render hints, which the
// drawing functions change freely. A value without a case draws nothing.
void DrawToolPicture(QPainter& painter, ToolPicture picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  switch (picture) {
    case ToolPicture::OpenFile: OpenFile(painter); break;
    case ToolPicture::NewModel: NewModel(painter); break;
    case ToolPicture::Save: Save(painter); break;
    case ToolPicture::SaveInput: SaveInput(painter); break;
    case ToolPicture::ShowInput: ShowInput(painter); break;
    case ToolPicture::Print: Print(painter); break;
    case ToolPicture::SnapScene: SnapScene(painter); break;
    case ToolPicture::DefineMaterial: DefineMaterial(painter); break;
    case ToolPicture::DefineSection: DefineSection(painter); break;
    case ToolPicture::DefineLoadCase: DefineLoadCase(painter); break;
    case ToolPicture::ViewOptions: ViewOptions(painter); break;
    case ToolPicture::DefineAnalysis: DefineAnalysis(painter); break;
    case ToolPicture::RunSolver: RunSolver(painter); break;
    case ToolPicture::ModeShape: ModeShape(painter); break;
    case ToolPicture::DeformedShape: DeformedShape(painter); break;
    case ToolPicture::PlasticHinges: PlasticHinges(painter); break;
    case ToolPicture::EnergyDistribution: EnergyDistribution(painter); break;
    case ToolPicture::PlotFunction: PlotFunction(painter); break;
    case ToolPicture::ShowStructure: ShowStructure(painter); break;
    case ToolPicture::ShowLoads: ShowLoads(painter); break;
    case ToolPicture::ShowGroups: ShowGroups(painter); break;
    case ToolPicture::AddNode: AddNode(painter); break;
    case ToolPicture::AddBeamColumn: AddBeamColumn(painter); break;
    case ToolPicture::AddTruss: AddTruss(painter); break;
    case ToolPicture::AddDamper: AddDamper(painter); break;
    case ToolPicture::AddPanel: AddPanel(painter); break;
    case ToolPicture::AddArea: AddArea(painter); break;
    case ToolPicture::AddJoint: AddJoint(painter); break;
    case ToolPicture::PointSelect: PointSelect(painter); break;
    case ToolPicture::RubberBand: RubberBand(painter); break;
    case ToolPicture::IntersectSelect: IntersectSelect(painter); break;
    case ToolPicture::SearchSelect: SearchSelect(painter); break;
    case ToolPicture::Deselect: Deselect(painter); break;
    case ToolPicture::Delete: Delete(painter); break;
    case ToolPicture::RestoreFullSize: RestoreFullSize(painter); break;
    case ToolPicture::Translate: Translate(painter); break;
    case ToolPicture::Rotate: Rotate(painter); break;
    case ToolPicture::ZoomIn: Zoom(painter, true); break;
    case ToolPicture::ZoomOut: Zoom(painter, false); break;
  }
  painter.restore();
}

QImage ToolPictureImage(ToolPicture picture, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared first; what the picture leaves unpainted
  // stays transparent.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Dividing by 24.0 keeps the fraction: size 16 scales by about 0.67 and size 48 by 2.
  painter.scale(size / 24.0, size / 24.0);
  DrawToolPicture(painter, picture);
  return image;
}

QIcon ToolIcon(ToolPicture picture) {
  QIcon icon;
  // Each size is drawn anew from the vector shapes instead of being resampled from one bitmap, so
  // strokes stay crisp, and QIcon picks the size that suits the request. Pixmaps need the
  // application object to exist first.
  for (const int size : {16, 24, 32, 48}) icon.addPixmap(QPixmap::fromImage(ToolPictureImage(picture, size)));
  return icon;
}
