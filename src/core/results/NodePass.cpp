/*
 * Collects the model's nodes into one flat array, pairs each with the index of its result record,
 * and writes displacements through that pairing. GatherNodePass must succeed before a pass is
 * visited, because the record offsets come from node numbers whose range is checked only there.
 * The gathered set is keyed by model revision and node count, so further steps of an unchanged
 * model go straight to the writing.
 */
#include "results/NodePass.h"

#include "model/ModelRevision.h"
#include "model/NodeDB.h"
#include "results/ResultFile.h"

NodePass& TheNodePass() {
  thread_local NodePass pass;
  return pass;
}

namespace {

bool GatherNodes(NodePass& pass, int count) {
  pass.nodes.clear();
  pass.records.clear();
  const NodeDB* db = NodeDB::Instance();
  if (count <= 0 || db->GetNodeCount() != count) return false;
  pass.nodes.reserve(static_cast<std::size_t>(count));
  for (Node* n : db->PrimeNodes()) pass.nodes.push_back(n);
  for (Node* n : db->SecondaryNodes()) pass.nodes.push_back(n);
  pass.records.resize(pass.nodes.size());
  const std::size_t nodes = pass.nodes.size();
  for (std::size_t i = 0; i < nodes; ++i) {
    if (i + kNodeLookAhead < nodes) __builtin_prefetch(&pass.nodes[i + kNodeLookAhead]->number);
    const int number = pass.nodes[i]->number;
    if (number < 1 || number > count) return false;
    pass.records[i] = static_cast<std::uint32_t>(number - 1);
  }
  return true;
}

}  // namespace

bool GatherNodePass(NodePass& pass, int count) {
  const std::uint64_t revision = ModelRevision();
  if (pass.gathered && pass.revision == revision && pass.count == count) return pass.fits;
  // The key is stored before the outcome is known, so a failure is remembered too: a model that
  // does not fit is not walked again until its revision or the count changes.
  pass.gathered = true;
  pass.revision = revision;
  pass.count = count;
  pass.fits = GatherNodes(pass, count);
  if (!pass.fits) {
    // GatherNodes can stop halfway with some records still 0; emptying both arrays makes a visit
    // of a failed pass do nothing.
    pass.nodes.clear();
    pass.records.clear();
  }
  return pass.fits;
}

void ApplyNodeDisplacements(const NodePass& pass, const unsigned char* block,
                            std::int64_t recordBytes, int firstColumn, double scale) {
  // Columns are 8 bytes wide: with firstColumn 1, d = 2 reads bytes 24 to 31 of the record.
  VisitNodePass(pass, block, recordBytes, [firstColumn, scale](Node* n, const unsigned char* record) {
    for (int d = 0; d < 6; ++d)
      n->displacements[d] =
          static_cast<float>(LittleEndianDouble(record + 8 * (firstColumn + d)) * scale);
    n->deformedX = n->X() + n->displacements[0];
    n->deformedY = n->Y() + n->displacements[1];
    n->deformedZ = n->Z() + n->displacements[2];
  });
}
