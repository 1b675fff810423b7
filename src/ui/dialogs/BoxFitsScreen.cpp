#include "dialogs/BoxFitsScreen.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <algorithm>

#include "util/ShortText.h"

namespace {

// A line of a box's text longer than this is cut (a line of a file quoted
// whole wraps over the whole box).
constexpr std::size_t kLineChars = 300;
// Room the unfolded details take below the buttons: the text field (100
// pixels high in a message box), its rule and the spacing around them.
constexpr int kDetailsHeight = 130;

// The height of the window manager's title bar and frame around a box: the
// title in bold with room above and below, and the borders.
int FrameHeight() {
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  return QFontMetrics(titleFont).height() + 8 + 8;
}

// The height of `text` as a label of `font` lays it out at `width`,
// wrapping at word boundaries, or anywhere in a word wider than the line.
int TextHeight(const QString& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  int lines = 0;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    int here = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      ++here;
    }
    layout.endLayout();
    lines += std::max(here, 1);
  }
  return lines * metrics.lineSpacing();
}

// `text` with every word wider than `width` cut to its start and an
// ellipsis: a label wraps only between words, and the rest of a long word
// (a line of a file quoted whole, a long name) lay past the box's edge.
QString WordsCut(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    QStringList words = line.split(QLatin1Char(' '));
    for (QString& word : words)
      if (metrics.horizontalAdvance(word) > width) word = metrics.elidedText(word, Qt::ElideRight, width);
    line = words.join(QLatin1Char(' '));
  }
  return lines.join(QLatin1Char('\n'));
}

// Moves a box back into the free area of its screen whenever it reaches
// past it: when the window manager has framed it, and when it grows (the
// user unfolds the details).
class KeptOnScreen final : public QObject {
 public:
  explicit KeptOnScreen(QWidget& box) : QObject(&box), box_(&box) { box.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize ||
                            event->type() == QEvent::Move) &&
        !pending_) {
      pending_ = true;
      QTimer::singleShot(0, this, [this] {
        pending_ = false;
        MoveIntoArea();
      });
    }
    return false;
  }

 private:
  void MoveIntoArea() {
    if (!box_ || !box_->isVisible()) return;
    const QRect area = FreeScreenArea(box_);
    if (area.isEmpty()) return;
    // A box well inside the area needs no look at its frame, which asks the
    // X server.
    static const int kFrame = FrameHeight();
    if (area.adjusted(kFrame, kFrame, -kFrame, -kFrame).contains(box_->geometry())) return;
    const QRect frame = box_->frameGeometry();
    if (area.contains(frame)) return;
    QPoint to = frame.topLeft();
    // A frame larger than the area keeps its title bar and left edge in it.
    to.setX(std::max(area.left(), std::min(to.x(), area.right() + 1 - frame.width())));
    to.setY(std::max(area.top(), std::min(to.y(), area.bottom() + 1 - frame.height())));
    if (to != frame.topLeft()) box_->move(to);
  }

  QPointer<QWidget> box_;
  bool pending_ = false;
};

}  // namespace

QRect FreeScreenArea(const QWidget* widget) {
  const QScreen* screen = widget ? widget->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

namespace {

// Return answers the box with its default button, whether its details are
// unfolded or not. The "Show Details..." button is a push button of the
// box's button row; as an auto-default button of a dialog it would become
// the default as soon as it has the keyboard (after a click on it), and
// Return would fold the details instead of answering. Made no auto-default
// (as is every button of the box that is not one of its answers), it lets
// Return go on to the box, which presses its default button.
void KeepReturnOnDefaultButton(QMessageBox& box) {
  for (QPushButton* button : box.findChildren<QPushButton*>())
    if (box.standardButton(button) == QMessageBox::NoButton) button->setAutoDefault(false);
}

// Cuts a text taller than the screen's free area (see FitBoxToScreen).
void CutTextToScreen(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QRect area = FreeScreenArea(box.parentWidget() ? box.parentWidget() : &box);
  if (!label || area.isEmpty() || !box.layout()) return;

  // The width a message box gives its text at most (the box widens to half
  // the screen, or to 500 pixels, before it wraps its text), less its icon
  // and margins: a narrower guess gives more lines, so the text is never
  // guessed shorter than it is.
  const QMargins margins = box.layout()->contentsMargins();
  int iconWidth = 0;
  if (const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
    iconWidth = icon->sizeHint().width();
  const int boxWidth = std::min({area.width() / 2, 500, area.width()});
  const int textWidth = std::max(100, boxWidth - margins.left() - margins.right() - iconWidth - 20);

  // What the box needs beside its text: the frame, the margins, the
  // buttons and the spacing between them, and the details once unfolded.
  int buttonsHeight = 40;
  if (const auto* buttons = box.findChild<QDialogButtonBox*>()) buttonsHeight = buttons->sizeHint().height();
  const int besideText = FrameHeight() + margins.top() + margins.bottom() + buttonsHeight + 24;
  const QString text = box.text();
  const QFont font = label->font();
  const QFontMetrics metrics(font);
  const bool hadDetails = !box.detailedText().isEmpty();
  const int room = area.height() - besideText - (hadDetails ? kDetailsHeight : 0);
  if (WordsCut(text, metrics, textWidth) == text && TextHeight(text, font, textWidth) <= room) return;

  // The text is cut to the lines that fit beside the details it now has,
  // its long words to the width; the whole text heads the details.
  const int roomWithDetails = area.height() - besideText - kDetailsHeight;
  const std::string whole = text.toStdString();
  auto shownWith = [&](std::size_t lines) {
    return WordsCut(QString::fromStdString(Shortened(whole, kLineChars, lines).shown), metrics, textWidth);
  };
  std::size_t fewest = 1;
  std::size_t most = static_cast<std::size_t>(text.count(QLatin1Char('\n'))) + 1;
  // The most lines whose shortened text fits (one at the least).
  while (fewest < most) {
    const std::size_t lines = (fewest + most + 1) / 2;
    if (TextHeight(shownWith(lines), font, textWidth) <= roomWithDetails)
      fewest = lines;
    else
      most = lines - 1;
  }
  box.setText(shownWith(fewest));
  box.setDetailedText(hadDetails ? text + QStringLiteral("\n\n") + box.detailedText() : text);
}

}  // namespace

void FitBoxToScreen(QMessageBox& box) {
  new KeptOnScreen(box);
  CutTextToScreen(box);
  KeepReturnOnDefaultButton(box);
}
