// The assignment dialogs as the user reaches their typed number fields.
#include <QPushButton>

#include "TypedFieldDialogs.h"
#include "dialogs/assign/TAssignElementLoadForm.h"
#include "editing/TypedFieldsAssignment.h"

namespace {

// The element-load dialog over two roof beams with the load case DL, its
// page of `field` shown.
QWidget* OpenElementLoads(TypedFieldsFixture& f) {
  f.Select({}, {"E1", "E2"});
  f.Trigger("Assign", {"Assign Line Element ", "Assign Element Load"});
  auto* d = f.Main().AssignElementLoadForm.data();
  if (!TypedFieldsFixture::Ready(d)) return nullptr;
  TypedFieldsFixture::Type(d->ComboBox2, "DL");
  return d;
}

int ElementLoadPage(const TypedField& field) {
  if (&field == &kElementLoadPerLength) return 1;
  if (&field == &kElementLoadPointLoad || &field == &kElementLoadPointPosition) return 2;
  return 0;
}

const TypedFieldDialogs dialogs({
    {"Assign Element Loads", OpenElementLoads,
     [](QWidget* d, const TypedField& field) {
       TypedFieldsFixture::Tab(static_cast<TAssignElementLoadForm*>(d)->PageControl1, ElementLoadPage(field));
     },
     [](QWidget* d, const TypedField& field) -> QAbstractButton* {
       auto* loads = static_cast<TAssignElementLoadForm*>(d);
       switch (ElementLoadPage(field)) {
         case 1:
           return loads->BitBtn3;
         case 2:
           // A point load and its position are read as "+" lists them.
           return loads->BitBtn7;
         default:
           return loads->BitBtn1;
       }
     }},
});

}  // namespace
