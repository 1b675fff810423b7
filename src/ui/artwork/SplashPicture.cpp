/*
 * Paints the start-up picture into a fixed-size pixmap and returns it. SplashPicture lays down a
 * gradient, has DrawFrame place the building and its ground on the right, then adds the texts on
 * the left and a thin border. Later strokes cover earlier ones, so the background has to come
 * first. Positions are absolute pixels, and a QPixmap needs the application object to exist before
 * the call.
 */
#include "artwork/SplashPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const int kWidth = 640;
const int kHeight = 340;

// A frame of three bays and five storeys seen from a corner, with a few
// plastic hinges lit at the beam ends, standing on shaking ground.
void DrawFrame(QPainter& p) {
  // The near frame spans x 372 to 558 and y 268 up to 58, and the depth offset carries the far
  // frame to x 604 and y 28. Larger bays or more storeys must still fit the 640 by 340 picture.
  const double left = 372, base = 268, bay = 62, storey = 42;
  const QPointF depth(46, -30);
  const int bays = 3, storeys = 5;
  auto at = [&](int column, int level, bool back) {
    // Levels are subtracted because y grows downwards: level 5 lies at 268 - 210 = 58.
    QPointF point(left + column * bay, base - level * storey);
    return back ? point + depth : point;
  };
  const QColor far(0x9c, 0xc3, 0xea, 110);
  const QColor near(0xcf, 0xe4, 0xfa);
  // The far frame, then the beams running back to it, then the near frame.
  p.setPen(QPen(far, 2.0, Qt::SolidLine, Qt::RoundCap));
  for (int c = 0; c <= bays; ++c) p.drawLine(at(c, 0, true), at(c, storeys, true));
  for (int l = 1; l <= storeys; ++l) p.drawLine(at(0, l, true), at(bays, l, true));
  for (int c = 0; c <= bays; ++c)
    for (int l = 1; l <= storeys; ++l) p.drawLine(at(c, l, false), at(c, l, true));
  p.setPen(QPen(near, 3.2, Qt::SolidLine, Qt::RoundCap));
  for (int c = 0; c <= bays; ++c) p.drawLine(at(c, 0, false), at(c, storeys, false));
  for (int l = 1; l <= storeys; ++l) p.drawLine(at(0, l, false), at(bays, l, false));
  // Nodes.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xff, 0xff));
  for (int c = 0; c <= bays; ++c)
    for (int l = 0; l <= storeys; ++l) p.drawEllipse(at(c, l, false), 3.2, 3.2);
  // Hinges near the beam ends of the lower storeys.
  p.setBrush(QColor(0xff, 0x6b, 0x4a));
  for (int l = 1; l <= 3; ++l)
    for (int c = 0; c < bays; ++c) {
      const QPointF a = at(c, l, false), b = at(c + 1, l, false);
      // The fractions put each pair symmetrically, about 8.7 pixels (0.14 of a 62-pixel bay) in
      // from the nodes.
      p.drawEllipse(a + (b - a) * 0.14, 4.2, 4.2);
      p.drawEllipse(a + (b - a) * 0.86, 4.2, 4.2);
    }
  // The ground and a ground-motion trace below it.
  p.setPen(QPen(near, 2.0));
  p.drawLine(QPointF(left - 30, base), QPointF(left + bays * bay + depth.x() + 30, base));
  QPainterPath motion;
  for (int i = 0; i <= 200; ++i) {
    const double t = i / 200.0;
    const double x = left - 30 + t * (bays * bay + depth.x() + 60);
    // The sine is zero at the start and practically zero at the end, so the trace begins and
    // finishes flat; the exponential moves its strongest part towards the start.
    const double envelope = std::sin(t * 3.14159) * std::exp(-1.5 * t);
    const double y = base + 32 + 14 * envelope * std::sin(t * 70) * std::cos(t * 23);
    if (i == 0)
      motion.moveTo(x, y);
    else
      motion.lineTo(x, y);
  }
  p.setPen(QPen(QColor(0xf2, 0xb3, 0x1c), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(motion);
}

}  // namespace

QPixmap SplashPicture() {
  QPixmap picture(kWidth, kHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient ground(0, 0, 0, kHeight);
  ground.setColorAt(0, QColor(0x0f, 0x27, 0x40));
  ground.setColorAt(1, QColor(0x1f, 0x4e, 0x7a));
  // A new pixmap has undefined content, so this fill must cover the whole of it.
  p.fillRect(picture.rect(), ground);
  DrawFrame(p);

  QFont name(QStringLiteral("DejaVu Sans"));
  name.setPixelSize(60);
  name.setBold(true);
  name.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRectF(34, 78, 300, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KELMIR"));
  p.fillRect(QRectF(38, 160, 96, 4), QColor(0xf2, 0xb3, 0x1c));

  QFont line(QStringLiteral("DejaVu Sans"));
  line.setPixelSize(16);
  p.setFont(line);
  p.setPen(QColor(0xcf, 0xe4, 0xfa));
  p.drawText(QRectF(38, 176, 290, 50), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Building frames for the inelastic solver VORTAN"));
  QFont small(line);
  small.setPixelSize(12);
  p.setFont(small);
  p.setPen(QColor(0x9c, 0xc3, 0xea));
  p.drawText(QRectF(38, 300, 260, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Starting…"));
  p.setPen(QPen(QColor(0x9c, 0xc3, 0xea), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel offset centres the one-pixel pen on the outermost pixels, so the border stays
  // sharp and is not cut off.
  p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
  return picture;
}
