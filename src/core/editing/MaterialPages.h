#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class MaterialFlyweight;

// One page of the material dialog: its tab and group captions, the material
// kind it makes, the labels of its parameter fields by value index, and the
// one field (if any) that holds a whole number.
struct MaterialPage {
  const char* tab;
  const char* group;
  const char* keyword;
  std::vector<const char*> labels;
  int wholeIndex;  // -1: none
  // Fields per column, Tag field included, from left to right.
  std::vector<int> columns;
  // A new material of the page's kind with the tag; every value zero.
  std::unique_ptr<MaterialFlyweight> (*make)(const std::string& tag);
  // Whether `material` is of exactly the page's class.
  bool (*isKind)(const MaterialFlyweight& material);
};

inline constexpr int kMaterialPageCount = 10;

// The ten pages in the order of the dialog's page control.
const std::array<MaterialPage, kMaterialPageCount>& MaterialPages();

// The page of `material`'s exact class, or -1.
int MaterialPageOf(const MaterialFlyweight& material);
