#include "dialogs/RefusedField.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

constexpr const char* kNamesProperty = "kelmirFieldNames";
constexpr const char* kRowPatternProperty = "kelmirRowPattern";
constexpr const char* kRowColumnsProperty = "kelmirRowColumns";
// The typed field a widget is bound to, and the typed fields of a table's
// columns (pairs of field and column).
constexpr const char* kBoundProperty = "kelmirTypedField";
constexpr const char* kBoundColumnsProperty = "kelmirTypedColumns";
// The field and row a box refuses.
constexpr const char* kRefusedProperty = "kelmirRefusedField";
constexpr const char* kRefusedRowProperty = "kelmirRefusedRow";

QVariant Identity(const void* field) { return QVariant::fromValue(reinterpret_cast<quintptr>(field)); }

// A field the user types into or picks from: a line edit of its own (not
// the one inside a combo box or a spin box), a combo box or a spin box.
bool IsField(const QWidget* w) {
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
  if (!qobject_cast<const QLineEdit*>(w)) return false;
  const QWidget* parent = w->parentWidget();
  return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
}

// A label's text as a name: without its shortcut mark, its colon and the
// blanks around it.
QString AsName(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

void AddName(QStringList& names, const QString& name) {
  // A label's "&" is its shortcut mark, or a sign of the text itself
  // ("Column & Beam Error"): both readings name the field.
  QString literal = name.trimmed();
  while (literal.endsWith(QLatin1Char(':'))) literal.chop(1);
  for (const QString& clean : {AsName(name), literal.trimmed()})
    if (!clean.isEmpty() && !names.contains(clean)) names.push_back(clean);
}

// True when `text` names `name` at `at`: "The <name>" or "the <name>", or
// the name opening the text ("Divide into must be at least 2."), followed
// by anything but a letter or a digit.
bool NamesAt(const QString& text, qsizetype at, const QString& name) {
  const qsizetype end = at + name.size();
  if (end < text.size() && text.at(end).isLetterOrNumber()) return false;
  if (at == 0) return end < text.size() && text.at(end) == QLatin1Char(' ');
  if (at < 4) return false;
  const QString before = text.mid(at - 4, 4);
  if (before != QLatin1String("The ") && before != QLatin1String("the ")) return false;
  return at == 4 || !text.at(at - 5).isLetterOrNumber();
}

// Where `text` first names `name`, -1 for nowhere.
qsizetype FirstNaming(const QString& text, const QString& name) {
  for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1))
    if (NamesAt(text, at, name)) return at;
  return -1;
}

// Shows every page of a tab widget or a stack that holds `field`.
void ShowPagesOf(QWidget* field) {
  for (QWidget* w = field; w && !w->isWindow(); w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stack || stack->currentWidget() == w) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
      tabs->setCurrentWidget(w);
    else
      stack->setCurrentWidget(w);
  }
}

}  // namespace

void NameField(QWidget* field, const QStringList& names) {
  QStringList all = field->property(kNamesProperty).toStringList();
  for (const QString& name : names) AddName(all, name);
  field->setProperty(kNamesProperty, all);
}

namespace {

// Every field of `window` (enabled, of the window itself) with its names.
std::vector<std::pair<QWidget*, QStringList>> NamesOfFields(const QWidget* window) {
  std::vector<std::pair<QWidget*, QStringList>> fields;
  QHash<const QWidget*, std::size_t> at;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !IsField(w)) continue;
    at.insert(w, fields.size());
    fields.emplace_back(w, QStringList());
  }
  const auto name = [&](const QWidget* field, const QString& text) {
    if (const auto found = at.constFind(field); found != at.cend()) AddName(fields[*found].second, text);
  };
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy()) name(label->buddy(), label->text());
  for (const QFormLayout* form : window->findChildren<QFormLayout*>())
    for (int row = 0; row < form->rowCount(); ++row) {
      const QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
      const QLayoutItem* fieldItem = form->itemAt(row, QFormLayout::FieldRole);
      const auto* label = labelItem ? qobject_cast<const QLabel*>(labelItem->widget()) : nullptr;
      if (label && fieldItem && fieldItem->widget()) name(fieldItem->widget(), label->text());
    }
  // A label in a grid just before a field in its row.
  for (const QGridLayout* grid : window->findChildren<QGridLayout*>())
    for (int i = 0; i < grid->count(); ++i) {
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(i, &row, &column, &rows, &columns);
      const QWidget* w = grid->itemAt(i)->widget();
      if (!w || !at.contains(w) || column == 0) continue;
      const QLayoutItem* before = grid->itemAtPosition(row, column - 1);
      if (const auto* label = before ? qobject_cast<const QLabel*>(before->widget()) : nullptr)
        name(w, label->text());
    }
  // A frame around one field alone names it by its title.
  for (const QGroupBox* frame : window->findChildren<QGroupBox*>()) {
    const QWidget* only = nullptr;
    int count = 0;
    for (const QWidget* child : frame->findChildren<QWidget*>())
      if (at.contains(child)) {
        only = child;
        ++count;
      }
    if (count == 1) name(only, frame->title());
  }
  for (auto& [field, names] : fields)
    for (const QString& given : field->property(kNamesProperty).toStringList()) AddName(names, given);
  return fields;
}

// What a refusal names: a field, or a row of a table.
struct Named {
  QWidget* widget = nullptr;
  int row = -1;
  int column = -1;
};

Named FindNamed(QWidget* window, const QString& text) {
  Named named;
  if (!window || text.isEmpty()) return named;
  qsizetype first = -1;
  qsizetype longest = 0;
  const auto consider = [&](QWidget* w, const QString& name, int row, int column) {
    const qsizetype at = FirstNaming(text, name);
    if (at < 0) return;
    // The field named first; of two names starting there, the longer.
    if (named.widget && (at > first || (at == first && name.size() <= longest))) return;
    named = {w, row, column};
    first = at;
    longest = name.size();
  };
  // A field the user sees first: a dialog with pages often gives fields of
  // several pages the same label ("E", "t3").
  const auto fields = NamesOfFields(window);
  for (bool shown : {true, false}) {
    for (const auto& [w, names] : fields) {
      if (!w->isEnabled() || w->isVisible() != shown) continue;
      for (const QString& name : names) consider(w, name, -1, -1);
    }
    if (named.widget) break;
  }
  for (QTableWidget* table : window->findChildren<QTableWidget*>()) {
    const QString pattern = table->property(kRowPatternProperty).toString();
    if (pattern.isEmpty() || table->window() != window || !table->isEnabled()) continue;
    const QList<QVariant> columns = table->property(kRowColumnsProperty).toList();
    if (columns.size() != 2) continue;
    const int key = columns[0].toInt();
    const int value = columns[1].toInt();
    for (int row = 0; row < table->rowCount(); ++row)
      if (const QTableWidgetItem* item = table->item(row, key))
        consider(table, pattern.arg(item->text()), row, value);
  }
  return named;
}

// Selects the whole text of `field` again when its window has the keyboard
// back: the window manager hands the keyboard round the program's windows
// once the box has gone, and the field is to show its text selected when
// the user sees it again, unless the user has typed into it since.
class SelectAgain final : public QObject {
 public:
  SelectAgain(QLineEdit* edit) : QObject(edit), edit(edit), text(edit->text()) {
    edit->installEventFilter(this);
    // Once the window manager is done, the filter has no more to do.
    QTimer::singleShot(2000, this, &QObject::deleteLater);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit && event->type() == QEvent::FocusIn && edit->text() == text)
      QTimer::singleShot(0, edit, [e = edit, t = text] {
        if (e->hasFocus() && e->text() == t) e->selectAll();
      });
    if (watched == edit && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
      deleteLater();
    return false;
  }

 private:
  QLineEdit* edit;
  QString text;
};

}  // namespace

void NameTableRows(QTableWidget* table, const QString& pattern, int keyColumn, int valueColumn) {
  table->setProperty(kRowPatternProperty, pattern);
  table->setProperty(kRowColumnsProperty, QList<QVariant>{keyColumn, valueColumn});
}

namespace {

// Puts the keyboard into `field` (cell (row, column) of a table), its page
// shown, its text selected.
void FocusField(QWidget* field, int row, int column) {
  ShowPagesOf(field);
  field->setFocus(Qt::OtherFocusReason);
  if (auto* table = qobject_cast<QTableWidget*>(field); table && row >= 0) {
    table->setCurrentCell(row, column);
    // The cell's editor opens with its text selected, as F2 opens it.
    if (QTableWidgetItem* item = table->item(row, column); item && (item->flags() & Qt::ItemIsEditable))
      table->editItem(item);
  } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->selectAll();
    new SelectAgain(edit);
  } else if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit()) {
    box->lineEdit()->selectAll();
    new SelectAgain(box->lineEdit());
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
    spin->selectAll();
  }
}

// The widget of `window` bound to the field of identity `id`, and the column
// of a table bound to it (-1 for a widget bound directly).
std::pair<QWidget*, int> Bound(QWidget* window, const QVariant& id) {
  if (!window) return {nullptr, -1};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window) continue;
    if (w->property(kBoundProperty) == id) return {w, -1};
    const QList<QVariant> columns = w->property(kBoundColumnsProperty).toList();
    for (qsizetype i = 0; i + 1 < columns.size(); i += 2)
      if (columns[i] == id) return {w, columns[i + 1].toInt()};
  }
  return {nullptr, -1};
}

}  // namespace

void BindField(QWidget* widget, const TypedField& field) { widget->setProperty(kBoundProperty, Identity(&field)); }

void BindTableColumn(QTableWidget* table, int column, const TypedField& field) {
  QList<QVariant> columns = table->property(kBoundColumnsProperty).toList();
  columns << Identity(&field) << column;
  table->setProperty(kBoundColumnsProperty, columns);
}

QWidget* BoundWidget(QWidget* window, const TypedField& field) { return Bound(window, Identity(&field)).first; }

int BoundTableColumn(const QTableWidget* table, const TypedField& field) {
  const QList<QVariant> columns = table->property(kBoundColumnsProperty).toList();
  for (qsizetype i = 0; i + 1 < columns.size(); i += 2)
    if (columns[i] == Identity(&field)) return columns[i + 1].toInt();
  return -1;
}

void MarkRefusal(QWidget* box, FieldRef field) {
  box->setProperty(kRefusedProperty, Identity(field.field));
  box->setProperty(kRefusedRowProperty, field.row);
}

bool FocusRefusedField(QWidget* window, const QWidget* box) {
  const QVariant id = box->property(kRefusedProperty);
  if (!id.isValid() || id.value<quintptr>() == 0) return false;
  const auto [widget, column] = Bound(window, id);
  if (!widget || !widget->isEnabled()) return false;
  const int row = box->property(kRefusedRowProperty).toInt();
  if (column >= 0 && row < 0) return false;
  FocusField(widget, column >= 0 ? row : -1, column);
  return true;
}

bool FocusNamedField(QWidget* window, const QString& text) {
  const Named named = FindNamed(window, text);
  if (!named.widget) return false;
  FocusField(named.widget, named.row, named.column);
  return true;
}
