#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/ParallelCurves.h"
#include "model/SceneRevision.h"
#include "properties/SectionFlyweight.h"
#include "view3d/Scene3D.h"

// The section solids' faces of a whole model, computed by worker threads
// from a copy of the geometry they need (the end points, the local-axis
// angle and the section outline of each element), so that the workers never
// read the model the window thread may change meanwhile. The quads come in
// the order the structure display draws the elements, each as
// PlaneScene::SweptQuads gives it, with the normal Scene3D::QuadNormal
// gives: the recording made from them is the one made from the model.
struct Scene3D::SolidsAhead {
  std::uint64_t revision = 0;
  struct Item {
    float i[3], j[3];
    float angle;
    std::uint32_t outline;
  };
  std::vector<const LineElement*> elements;
  std::vector<Item> items;
  // Per element: its first quad; one more entry at the end.
  std::vector<std::size_t> firstQuad;
  // The outlines of the sections drawn: V and H alternating.
  std::vector<std::vector<float>> outlines;
  std::unique_ptr<float[]> corners, normals;
  std::vector<std::thread> workers;
  bool joined = false;
  // The workers that are done, and a request to stop early (the faces are
  // no longer wanted).
  std::atomic<std::size_t> finished{0};
  std::atomic<bool> cancel{false};
  // The element the drawing is expected to ask for next.
  std::size_t cursor = 0;

  void Join() {
    for (std::thread& t : workers) t.join();
    workers.clear();
    joined = true;
  }

  void Compute(std::size_t from, std::size_t to) {
    std::vector<std::array<float, 3>> offsets;
    for (std::size_t e = from; e < to; ++e) {
      if (e % 1024 == 0 && cancel.load(std::memory_order_relaxed)) return;
      const Item& it = items[e];
      const std::vector<float>& outline = outlines[it.outline];
      const std::size_t n = outline.size() / 2;
      // As LineElement::ComputeLocalAxes and LocalToGlobal compute them.
      const double dx = it.j[0] - it.i[0], dy = it.j[1] - it.i[1], dz = it.j[2] - it.i[2];
      const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
      const LocalAxes axes = LineElement::ComputeLocalAxes(it.angle, length, dx, dy, dz);
      offsets.resize(n);
      for (std::size_t k = 0; k < n; ++k) {
        const Vec3d g = LineElement::LocalVectorToGlobal(
            {0.0, static_cast<double>(outline[2 * k]), static_cast<double>(outline[2 * k + 1])}, axes);
        offsets[k] = {static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2])};
      }
      float* c = corners.get() + 12 * firstQuad[e];
      float* nrm = normals.get() + 3 * firstQuad[e];
      for (std::size_t k = 0; k + 1 < n; k += 2) {
        const std::array<float, 3>& a = offsets[k];
        const std::array<float, 3>& b = offsets[k + 1];
        const std::array<float, 3> q[4] = {{it.i[0] + a[0], it.i[1] + a[1], it.i[2] + a[2]},
                                           {it.j[0] + a[0], it.j[1] + a[1], it.j[2] + a[2]},
                                           {it.j[0] + b[0], it.j[1] + b[1], it.j[2] + b[2]},
                                           {it.i[0] + b[0], it.i[1] + b[1], it.i[2] + b[2]}};
        for (const auto& p : q) *c++ = p[0], *c++ = p[1], *c++ = p[2];
        const std::array<float, 3> normal = Scene3D::QuadNormal(q[0], q[1], q[2]);
        *nrm++ = normal[0], *nrm++ = normal[1], *nrm++ = normal[2];
      }
    }
  }
};

void Scene3D::SolidsAheadDeleter::operator()(SolidsAhead* ahead) const {
  if (!ahead) return;
  ahead->cancel = true;
  ahead->Join();
  delete ahead;
}

void Scene3D::PrepareSolidFaces() {
  const std::uint64_t revision = SceneRevision();
  if (solidsAhead_ && solidsAhead_->revision == revision) return;
  solidsAhead_.reset();
  auto ahead = std::shared_ptr<SolidsAhead>(new SolidsAhead, SolidsAheadDeleter());
  SolidsAhead& a = *ahead;
  a.revision = revision;
  std::unordered_map<const SectionFlyweight*, std::uint32_t> outlineOf;
  const ElementDB& db = *ElementDB::Instance();
  std::size_t quads = 0;
  // Sized once: grown as they fill, the lists would be copied and their
  // pages touched again and again in the view's first picture.
  const std::size_t most = db.columns.size() + db.beams.size() + db.braces.size();
  a.firstQuad.reserve(most + 1);
  a.elements.reserve(most);
  a.items.reserve(most);
  for (const auto* list : {&db.columns, &db.beams, &db.braces})
    for (const LineElement* e : *list) {
      const SectionFlyweight* section = e->GetSection();
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      if (!i || !j || e->Kind() == kDamper || !section || section->GetType() == "RC_BRICKWALL_SECTION") continue;
      const std::size_t n = std::min(section->OutlineV.size(), section->OutlineH.size());
      if (n < 2) continue;
      auto [slot, added] = outlineOf.try_emplace(section, static_cast<std::uint32_t>(a.outlines.size()));
      if (added) {
        std::vector<float> outline(2 * n);
        for (std::size_t k = 0; k < n; ++k) outline[2 * k] = section->OutlineV[k], outline[2 * k + 1] = section->OutlineH[k];
        a.outlines.push_back(std::move(outline));
      }
      a.elements.push_back(e);
      a.items.push_back({{i->X(), i->Y(), i->Z()}, {j->X(), j->Y(), j->Z()}, e->localAxisAngle, slot->second});
      a.firstQuad.push_back(quads);
      quads += n / 2;
    }
  a.firstQuad.push_back(quads);
  // Left uninitialised: the workers touch their own parts' pages.
  a.corners.reset(new float[12 * quads + 1]);
  a.normals.reset(new float[3 * quads + 1]);
  // Contiguous runs of elements, one per worker; a worker is worth its
  // start only for a few thousand elements.
  constexpr std::size_t kPerWorker = 4096;
  const std::size_t count = a.items.size();
  const std::size_t workers = std::max<std::size_t>(
      1, std::min<std::size_t>(std::min(UsableCores(), 8u), (count + kPerWorker - 1) / kPerWorker));
  for (std::size_t w = 0; w < workers; ++w)
    a.workers.emplace_back([&a, count, workers, w] {
      a.Compute(count * w / workers, count * (w + 1) / workers);
      a.finished.fetch_add(1, std::memory_order_release);
    });
  solidsAhead_ = std::move(ahead);
}

bool Scene3D::SolidFacesAhead(const LineElement& element, const float*& corners, const float*& normals,
                              std::size_t& count, bool wait) {
  if (!solidsAhead_) return false;
  SolidsAhead& a = *solidsAhead_;
  if (a.revision != SceneRevision()) {
    solidsAhead_.reset();
    return false;
  }
  if (a.cursor >= a.elements.size() || a.elements[a.cursor] != &element) return false;
  if (wait && !a.joined) a.Join();
  const std::size_t first = a.firstQuad[a.cursor];
  count = a.firstQuad[a.cursor + 1] - first;
  corners = a.corners.get() + 12 * first;
  normals = a.normals.get() + 3 * first;
  ++a.cursor;
  return true;
}

void Scene3D::FillSolidFacesLater() {
  if (!solidsAhead_) return;
  std::shared_ptr<SolidsAhead> ahead = solidsAhead_;
  SolidsAhead* a = ahead.get();
  // The recording keeps the faces until they are in its buffer object; it
  // asks whether the workers are done and waits for them on the window
  // thread alone.
  staticScene.QuadsFrom(
      std::move(ahead),
      [a] { return a->joined || a->finished.load(std::memory_order_acquire) == a->workers.size(); },
      [a] {
        if (!a->joined) a->Join();
      });
}
