#pragma once

#include <cstdint>
#include <vector>

#include "model/Node.h"

// A pass of a result reader over every node: the prime nodes, then the
// secondary nodes, each with the index of its record in a block of one
// record per node number. The nodes are gathered once, so that the pass
// that writes walks a plain array and touches each node once; one set
// serves every reader, as the program reads on one thread.
struct NodePass {
  std::vector<Node*> nodes;
  std::vector<std::uint32_t> records;
  // The model revision and node count the pass was gathered for, and
  // whether the model fitted then: a playback reads step after step of an
  // unchanged model, and gathering again would touch every node twice.
  bool gathered = false;
  std::uint64_t revision = 0;
  int count = 0;
  bool fits = false;
};
NodePass& TheNodePass();

// Gathers the nodes of the model into `pass`; false when the model no
// longer has `count` nodes (count > 0) or a node's number lies outside 1
// to count. Nothing is gathered again while the model has not changed
// since the last gathering for the same count.
bool GatherNodePass(NodePass& pass, int count);

// How many nodes ahead a pass asks for the memory it will touch: node
// objects lie far apart, and waiting for each in turn would cost more than
// the read of the file.
inline constexpr std::size_t kNodeLookAhead = 16;

// visit(node, its record in `block`) for every node of the pass.
template <class Visit>
void VisitNodePass(const NodePass& pass, const unsigned char* block, std::int64_t recordBytes,
                   Visit visit) {
  const std::size_t count = pass.nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The line a pass reads and writes of a node ahead: its number,
    // position and results lie together.
    if (i + kNodeLookAhead < count) __builtin_prefetch(&pass.nodes[i + kNodeLookAhead]->displacements, 1);
    visit(pass.nodes[i], block + pass.records[i] * recordBytes);
  }
}

// Every node of the pass: amplified displacement d := the d-th of the six
// doubles from column `firstColumn` of its record times `scale`; displaced
// position := position plus the amplified translations.
void ApplyNodeDisplacements(const NodePass& pass, const unsigned char* block,
                            std::int64_t recordBytes, int firstColumn, double scale);
