// Every field into which a dialog takes a typed number that reaches the
// model is one typed field of the program's tables (TypedField::All), and
// each has a row in this test's tables stating, from what the field means,
// which numbers make sense where it stands. A field added without a row, or
// a row whose field is gone, fails. For every field: a number just outside
// its domain, or far outside, and a text that is no number, are refused in
// a sentence that names the field and the text; the edges of the domain and
// a number inside are taken as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "TypedFieldRows.h"
#include "editing/TypedField.h"
#include "support/ModelFixture.h"
#include "util/NumberText.h"

TypedFieldRows::TypedFieldRows(std::vector<TypedFieldRow> rows) {
  All().insert(All().end(), rows.begin(), rows.end());
}

std::vector<TypedFieldRow>& TypedFieldRows::All() {
  static std::vector<TypedFieldRow> rows;
  return rows;
}

namespace {

using Key = std::pair<std::string, std::string>;

Key KeyOf(const TypedField& f) { return {f.Dialog(), f.Label()}; }

// A step that moves a value of `field` just across a bound `at`.
double Step(const TypedField& field, double at) {
  if (field.Kind() == FieldKind::Whole) return 1;
  return std::max(1.0, std::fabs(at)) * 1e-3;
}

std::string Text(const TypedField& field, double value) {
  if (field.Kind() == FieldKind::Whole) return std::to_string(static_cast<long long>(value));
  return StreamNumber(value);
}

class TypedFieldTablesTest : public ModelFixture {};

TEST_F(TypedFieldTablesTest, EveryFieldHasOneRowAndEveryRowAField) {
  std::map<Key, const TypedFieldRow*> rows;
  for (const TypedFieldRow& row : TypedFieldRows::All())
    EXPECT_TRUE(rows.emplace(Key{row.dialog, row.label}, &row).second)
        << "two rows for " << row.dialog << " / " << row.label;
  std::set<Key> fields;
  std::map<std::string, int> domains;
  for (const TypedField* f : TypedField::All()) {
    EXPECT_TRUE(fields.insert(KeyOf(*f)).second) << "two fields " << f->Dialog() << " / " << f->Label();
    const auto row = rows.find(KeyOf(*f));
    if (row == rows.end()) {
      ADD_FAILURE() << "no row for the field " << f->Dialog() << " / " << f->Label() << " ("
                    << f->Domain().Describe() << ")";
      continue;
    }
    EXPECT_EQ(f->Domain().Describe(), row->second->domain) << f->Dialog() << " / " << f->Label();
    ++domains[f->Domain().Describe()];
  }
  for (const auto& [key, row] : rows)
    EXPECT_TRUE(fields.count(key)) << "a row for no field: " << key.first << " / " << key.second;
  std::string tally;
  for (const auto& [domain, count] : domains) tally += "\n  " + std::to_string(count) + " " + domain;
  std::cout << "[ fields   ] " << TypedField::All().size() << " typed number fields:" << tally << "\n";
}

TEST_F(TypedFieldTablesTest, EveryFieldRefusesWhatLiesOutsideByNameAndTakesItsEdges) {
  for (const TypedField* f : TypedField::All()) {
    SCOPED_TRACE(f->Dialog() + " / " + f->Label());
    const NumberDomain& d = f->Domain();
    const std::string named = "The " + f->Label() + " \"";
    const auto refused = [&](const std::string& text) {
      const std::string why = f->Refusal(text);
      if (text.empty())
        EXPECT_EQ(why, "The " + f->Label() + " is empty.");
      else
        EXPECT_EQ(why.rfind(named + text + "\" ", 0), 0u) << "\"" << text << "\" gives: " << why;
    };
    const auto taken = [&](const std::string& text, double expected) {
      double value = -12345;
      EXPECT_EQ(f->Read(text, value), "") << text;
      EXPECT_EQ(value, expected) << text;
    };
    for (const char* text : {"nan", "inf", "1,5", "", "x"}) refused(text);
    // A number inside: the middle of a two-sided domain, else near a bound.
    double inside = 1;
    if (d.HasLow() && d.HasHigh())
      inside = (d.Low() + d.High()) / 2;
    else if (d.HasLow())
      inside = d.Low() + 1;
    else if (d.HasHigh())
      inside = d.High() - 1;
    if (f->Kind() == FieldKind::Whole) inside = std::ceil(inside);
    if (d.Holds(inside)) taken(Text(*f, inside), inside);
    struct Bound {
      bool has;
      double at;
      bool held;
      double outward;
    };
    for (const Bound& b : {Bound{d.HasLow(), d.Low(), d.LowHeld(), -1}, Bound{d.HasHigh(), d.High(), d.HighHeld(), 1}}) {
      if (!b.has) continue;
      const double step = Step(*f, b.at);
      if (b.held)
        taken(Text(*f, b.at), b.at);
      else
        refused(Text(*f, b.at));
      refused(Text(*f, b.at + b.outward * step));
      refused(Text(*f, b.at + b.outward * 1000 * std::max(1.0, std::fabs(b.at))));
      if (!b.held && d.Holds(b.at - b.outward * step))
        taken(Text(*f, b.at - b.outward * step), std::stod(Text(*f, b.at - b.outward * step)));
    }
  }
}

TEST_F(TypedFieldTablesTest, ARefusalNamesItsFieldToTheUser) {
  for (const TypedField* f : TypedField::All()) {
    user.Reset();
    double value = 0;
    EXPECT_FALSE(f->Take("x", value, "Invalid Value", 2));
    ASSERT_EQ(user.entries.size(), 1u);
    EXPECT_EQ(user.entries[0].field, f);
    EXPECT_EQ(user.entries[0].row, 2);
    EXPECT_EQ(user.entries[0].text, "Invalid Value: the " + f->Label() + " \"x\" is not a number.");
  }
}

}  // namespace
