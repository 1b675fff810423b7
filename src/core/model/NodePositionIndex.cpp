/*
 * Nodes are hashed into cubic cells, and each filed node's cell is also recorded in `filed`, so
 * the node can still be found in its bucket after its coordinates have changed. The lookups and
 * the changes to single nodes first file whatever is waiting. FindNear may also change the cell
 * width, which refiles every node.
 */
#include "model/NodePositionIndex.h"

#include <algorithm>
#include <cmath>

#include "model/Node.h"

namespace {

// A full 64-bit mix, so that cells on a regular grid (coordinates that are
// multiples of one spacing) spread over the buckets.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

std::size_t NodePositionIndex::CellHash::operator()(const Cell& c) const {
  std::uint64_t h = Mix(static_cast<std::uint64_t>(c.i));
  h = Mix(h ^ static_cast<std::uint64_t>(c.j));
  h = Mix(h ^ static_cast<std::uint64_t>(c.k));
  return static_cast<std::size_t>(h);
}

std::int64_t NodePositionIndex::Coordinate(double v) const {
  // Clamped so that far-away or non-finite coordinates still map to a cell.
  constexpr double kLimit = 4.0e18;
  // Rounds down rather than toward zero: at width 1, -0.5 goes to cell -1 and 0.5 to cell 0, where
  // truncation would put both in cell 0.
  double c = std::floor(v / cellWidth);
  // Written as a negation so that NaN, which fails every comparison, also lands on the lower
  // limit; casting it to an integer would be undefined.
  if (!(c > -kLimit)) c = -kLimit;
  if (c > kLimit) c = kLimit;
  return static_cast<std::int64_t>(c);
}

NodePositionIndex::Cell NodePositionIndex::CellOf(const Node* n) const {
  return Cell{Coordinate(n->X()), Coordinate(n->Y()), Coordinate(n->Z())};
}

void NodePositionIndex::File(Node* node) {
  const Cell cell = CellOf(node);
  cells[cell].push_back(node);
  filed[node] = cell;
}

// Takes the recorded cell because the node may already have moved. The entry in `filed` is left to
// the caller.
void NodePositionIndex::Unfile(Node* node, const Cell& cell) {
  auto it = cells.find(cell);
  if (it == cells.end()) return;
  auto& bucket = it->second;
  auto pos = std::find(bucket.begin(), bucket.end(), node);
  if (pos != bucket.end()) bucket.erase(pos);
  if (bucket.empty()) cells.erase(it);
}

void NodePositionIndex::FileWaiting() {
  if (waiting.empty()) return;
  cells.reserve(filed.size() + waiting.size());
  filed.reserve(filed.size() + waiting.size());
  // A node inserted twice must not get a second bucket entry, since Unfile removes just one.
  for (Node* node : waiting)
    if (!filed.count(node)) File(node);
  waiting.clear();
  waiting.shrink_to_fit();
}

void NodePositionIndex::Erase(Node* node) {
  // A node still waiting would otherwise be missed here and filed later, after its removal.
  FileWaiting();
  auto it = filed.find(node);
  if (it == filed.end()) return;
  Unfile(node, it->second);
  filed.erase(it);
}

void NodePositionIndex::Move(Node* node) {
  FileWaiting();
  auto it = filed.find(node);
  if (it == filed.end()) return;
  const Cell cell = CellOf(node);
  if (cell == it->second) return;
  Unfile(node, it->second);
  cells[cell].push_back(node);
  it->second = cell;
}

void NodePositionIndex::Clear() {
  cells.clear();
  filed.clear();
  waiting.clear();
  waiting.shrink_to_fit();
}

void NodePositionIndex::Rebuild(double width) {
  cellWidth = width;
  std::vector<Node*> nodes;
  nodes.reserve(filed.size());
  // The nodes are copied out first because File refills `filed`.
  for (const auto& [node, cell] : filed) nodes.push_back(const_cast<Node*>(node));
  cells.clear();
  filed.clear();
  for (Node* n : nodes) File(n);
}

Node* NodePositionIndex::FindNear(float x, float y, float z, float radius) {
  if (!(radius > 0.0f) || !std::isfinite(radius)) return nullptr;
  FileWaiting();
  // Cells more than twice as wide as the radius keep the search to at most
  // 2x2x2 cells; much wider cells would gather too many candidates.
  const double r = radius;
  // A radius of 0.1 keeps width 1 (between 0.2 and 6.4); a radius of 0.01 rebuilds at 0.04. Four
  // radii lies inside both bounds, so repeating a radius does not rebuild again.
  if (cellWidth <= 2.0 * r || cellWidth > 64.0 * r) Rebuild(4.0 * r);

  const double px = x, py = y, pz = z;
  const double r2 = r * r;
  Node* best = nullptr;
  // With radius 1 and width 4, x = 3.5 spans 2.5 to 4.5, cells 0 and 1, while x = 2 needs only
  // cell 0.
  const std::int64_t i0 = Coordinate(px - r), i1 = Coordinate(px + r);
  const std::int64_t j0 = Coordinate(py - r), j1 = Coordinate(py + r);
  const std::int64_t k0 = Coordinate(pz - r), k1 = Coordinate(pz + r);
  for (std::int64_t i = i0; i <= i1; ++i)
    for (std::int64_t j = j0; j <= j1; ++j)
      for (std::int64_t k = k0; k <= k1; ++k) {
        auto it = cells.find(Cell{i, j, k});
        if (it == cells.end()) continue;
        for (Node* n : it->second) {
          const double dx = n->X() - px, dy = n->Y() - py, dz = n->Z() - pz;
          if (!(dx * dx + dy * dy + dz * dz < r2)) continue;
          // Bucket order changes with rebuilds, so the list slot decides, even over a nearer node.
          if (!best || n->ListSlot() < best->ListSlot()) best = n;
        }
      }
  return best;
}

std::vector<Node*> NodePositionIndex::NodesAt(float x, float y, float z) {
  FileWaiting();
  std::vector<Node*> found;
  const auto it = cells.find(Cell{Coordinate(x), Coordinate(y), Coordinate(z)});
  if (it == cells.end()) return found;
  for (Node* n : it->second)
    if (n->X() == x && n->Y() == y && n->Z() == z) found.push_back(n);
  return found;
}
