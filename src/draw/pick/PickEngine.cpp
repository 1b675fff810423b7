#include "pick/PickEngine.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The smallest hit buffer a pass gets, in words.
constexpr std::size_t kMinimumHitWords = 512;

void Multiply(const double* a, const double* b, std::array<double, 16>& out) {
  // Column-major 4 × 4: out = a · b.
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      out[static_cast<std::size_t>(column * 4 + row)] = sum;
    }
}

}  // namespace

void PickEngine::BeginModelPass() {
  PickCounter = 0;
  PickNames.Clear();
}

void PickEngine::ExpectNames(int names) {
  if (names <= 0) return;
  namesOfLastPickPass = std::max(namesOfLastPickPass, names);
  for (PickNameSet* set : {&PickNames, &StripPickNames, &SavedPickNames}) set->Reserve(names + 1);
  const std::size_t words = 4 * (static_cast<std::size_t>(names) + 2);
  if (hitBuffer.size() < words) hitBuffer.resize(words);
}

int PickEngine::NameObject(int kind, std::string_view tag) {
  ++PickCounter;
  PickNames.Add(PickCounter, kind, tag);
  if (picking) {
    if (nameLoaded) {
      glLoadName(static_cast<GLuint>(PickCounter));
    } else {
      // Until the first object the name stack stays empty, so what is drawn
      // before it (the grid) names nothing.
      glPushName(static_cast<GLuint>(PickCounter));
      nameLoaded = true;
    }
  }
  return PickCounter;
}

int PickEngine::NameHitObject(int kind, std::string_view tag) {
  if (!picking) return NameObject(kind, tag);
  ++PickCounter;
  PickNames.Add(PickCounter, kind, tag);
  hitUndrawn_.push_back(PickCounter);
  // Nothing drawn after it may count for the object named before it.
  if (nameLoaded) glLoadName(0);
  return PickCounter;
}

int PickEngine::NameHitInside(int kind, std::string_view tag) {
  const int name = NameHitObject(kind, tag);
  if (NotingInside()) insideNames_.push_back(name);
  return name;
}

void PickEngine::EndNamedObjects() {
  if (!picking) return;
  if (nameLoaded) {
    glLoadName(0);
  } else {
    glPushName(0);
    nameLoaded = true;
  }
}

bool PickEngine::OutsidePickRegion(const float* xyz, int count) const {
  if (!picking || count <= 0) return false;
  const std::array<double, 16>& m = regionTransform;
  // For each side of the clip volume, is every point beyond it? A point is
  // taken as beyond only by a margin, so rounding never skips an object that
  // OpenGL would still report.
  bool beyond[6] = {true, true, true, true, true, true};
  for (int p = 0; p < count; ++p) {
    const double x = xyz[3 * p], y = xyz[3 * p + 1], z = xyz[3 * p + 2];
    double clip[4];
    for (int row = 0; row < 4; ++row)
      clip[row] = m[static_cast<std::size_t>(row)] * x + m[static_cast<std::size_t>(4 + row)] * y +
                  m[static_cast<std::size_t>(8 + row)] * z + m[static_cast<std::size_t>(12 + row)];
    const double w = clip[3];
    const double margin = 1e-5 * std::fabs(w) + 1e-12;
    for (int axis = 0; axis < 3; ++axis) {
      if (!(clip[axis] < -w - margin)) beyond[2 * axis] = false;
      if (!(clip[axis] > w + margin)) beyond[2 * axis + 1] = false;
    }
    if (!(beyond[0] || beyond[1] || beyond[2] || beyond[3] || beyond[4] || beyond[5])) return false;
  }
  return true;
}

bool PickEngine::SegmentInsidePickRegion(const float* a, const float* b) const {
  if (!picking) return false;
  const std::array<double, 16>& m = regionTransform;
  double ca[4], cb[4];
  for (int row = 0; row < 4; ++row) {
    const auto r = static_cast<std::size_t>(row);
    ca[row] = m[r] * a[0] + m[4 + r] * a[1] + m[8 + r] * a[2] + m[12 + r];
    cb[row] = m[r] * b[0] + m[4 + r] * b[1] + m[8 + r] * b[2] + m[12 + r];
  }
  // The points t of the segment (0 at a, 1 at b) with -k w <= x, y, z <= k w
  // for a k just below 1: each bound is linear in t, so the segment inside
  // all of them is one interval.
  constexpr double k = 1 - 1e-4;
  double from = 0, to = 1;
  for (int axis = 0; axis < 3; ++axis)
    for (const double sign : {1.0, -1.0}) {
      const double fa = k * ca[3] + sign * ca[axis], fb = k * cb[3] + sign * cb[axis];
      if (fa < 0 && fb < 0) return false;
      if (fa >= 0 && fb >= 0) continue;
      const double t = fa / (fa - fb);
      if (fa < 0)
        from = std::max(from, t);
      else
        to = std::min(to, t);
    }
  if (to - from < 1e-3) return false;
  // The middle of that interval lies in front of the eye.
  const double mid = (from + to) / 2;
  return ca[3] + mid * (cb[3] - ca[3]) > 0;
}

bool PickEngine::PointsInsidePickRegion(const float* xyz, int count) const {
  if (!picking || count <= 0) return false;
  const std::array<double, 16>& m = regionTransform;
  // A pixel of the region is 2 / its size in the clip coordinates divided
  // by w; at least the relative margin of the other tests.
  const double kx = 1 - std::max(1e-4, 2 / regionWidth_);
  const double ky = 1 - std::max(1e-4, 2 / regionHeight_);
  for (int p = 0; p < count; ++p) {
    const double x = xyz[3 * p], y = xyz[3 * p + 1], z = xyz[3 * p + 2];
    const double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
    const double w = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (!(w > 1e-9) || !(std::fabs(cx) <= kx * w) || !(std::fabs(cy) <= ky * w)) return false;
  }
  return true;
}

int PickEngine::RunSelection(double cx, double cy, double w, double h, const Pass& pass,
                             std::size_t bufferWords) {
  ++passesRun;
  regionWidth_ = w;
  regionHeight_ = h;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // OpenGL writes the records from the start; what lies beyond them is
  // never read, so a buffer kept from an earlier pass needs no clearing.
  if (hitBuffer.size() < bufferWords) hitBuffer.resize(bufferWords);
  hitWords = bufferWords;
  glSelectBuffer(static_cast<GLsizei>(bufferWords), hitBuffer.data());

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glRenderMode(GL_SELECT);
  glLoadIdentity();
  gluPickMatrix(cx, cy, w, h, viewport);
  if (pass.projection) pass.projection();

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  if (pass.modelview) pass.modelview();
  double projection[16], modelview[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  Multiply(projection, modelview, regionTransform);

  glInitNames();
  nameLoaded = false;
  hitUndrawn_.clear();
  insideNames_.clear();
  picking = true;
  if (pass.model) pass.model();
  picking = false;
  namesOfLastPickPass = PickCounter;

  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  const int hits = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return hits;
}

void PickEngine::PickRegion(double cx, double cy, double w, double h, const Pass& pass) {
  // Room for one four-word record per name of the last pass, the record of
  // the neutral name and one spare, and never less than the buffer has: a
  // pass that named a few objects only (the marks alone) does not leave the
  // next pass over the model too little. The model may have grown since,
  // so an overflow runs the pass once more with twice the room. The last
  // pick pass counts: a paint replayed from its recording names nothing.
  const std::size_t names = static_cast<std::size_t>(std::max({PickCounter, namesOfLastPickPass, 0}));
  std::size_t words = std::max({kMinimumHitWords, 4 * (names + 2), hitBuffer.size()});
  int hits = RunSelection(cx, cy, w, h, pass, words);
  if (hits < 0) {
    // The pass has just counted its names: twice the room they need.
    ++passesRerun;
    words = 2 * std::max(kMinimumHitWords, 4 * (static_cast<std::size_t>(PickCounter) + 2));
    hits = RunSelection(cx, cy, w, h, pass, words);
  }
  ProcessHits(hits, hitBuffer.data());
}

void PickEngine::PickAtPoint(int x, int y, double aperture, const Pass& pass) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  PickRegion(x, viewport[3] - y, aperture, aperture, pass);
}

void PickEngine::PickInRectangle(int x1, int y1, int x2, int y2, const Pass& pass) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // A region without width or height would not restrict GLU's pick matrix
  // at all: it is at least one pixel each way.
  const double w = std::max(1, std::abs(x1 - x2));
  const double h = std::max(1, std::abs(y1 - y2));
  PickRegion((x1 + x2) / 2.0, viewport[3] - (y1 + y2) / 2.0, w, h, pass);
}

void PickEngine::PickInsideWindow(int x1, int y1, int x2, int y2, int width, int height,
                                  const Pass& pass) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // The objects the scene finds wholly inside the rectangle are hit and no
  // strip can reach them: the strips are drawn without them.
  insideNames_.clear();
  notingInside_ = true;
  PickInRectangle(x1, y1, x2, y2, pass);
  notingInside_ = false;
  std::sort(insideNames_.begin(), insideNames_.end());
  // The rectangle's names kept aside without a copy of the tables (every
  // pass names its objects anew into PickNames).
  std::swap(SavedPickNames, PickNames);
  wantedNames_.clear();
  auto inside = insideNames_.begin();
  for (int name = 1; name < SavedPickNames.NameLimit(); ++name) {
    if (SavedPickNames.KindOf(name) < 0) continue;
    while (inside != insideNames_.end() && *inside < name) ++inside;
    if (inside == insideNames_.end() || *inside != name) wantedNames_.push_back(name);
  }
  stripPasses = true;
  const int strips[4][4] = {
      {0, 0, width, top}, {0, bottom, width, height}, {0, 0, left, height}, {right, 0, width, height}};
  for (const auto& strip : strips) {
    // A strip without area lies beyond the border: nothing to take away.
    if (strip[2] <= strip[0] || strip[3] <= strip[1]) continue;
    PickInRectangle(strip[0], strip[1], strip[2], strip[3], pass);
    TakeStripPicksFromSaved();
    KeepWantedNames();
  }
  stripPasses = false;
  wantedNames_.clear();
  std::swap(PickNames, SavedPickNames);
}

void PickEngine::TakeStripPicksFromSaved() {
  // The saved maps hold the wanted names only: RemoveOutsidePicks without
  // walking or copying the tables of every name.
  for (const int name : wantedNames_) {
    const int kind = SavedPickNames.KindOf(name);
    if (kind < 0) continue;
    if (SavedPickNames.TagOf(name, kind).empty() || !PickNames.TagOf(name, kind).empty()) SavedPickNames.Erase(name);
  }
}

void PickEngine::KeepWantedNames() {
  std::erase_if(wantedNames_, [this](int name) { return SavedPickNames.KindOf(name) < 0; });
}

void PickEngine::WantedInRange(int first, int count, std::vector<int>& out) const {
  out.clear();
  auto at = std::lower_bound(wantedNames_.begin(), wantedNames_.end(), first);
  for (; at != wantedNames_.end() && *at < first + count; ++at) out.push_back(*at - first);
}

void PickEngine::ProcessHits(int hits, const unsigned* buffer) {
  const int limit = PickNames.NameLimit();
  std::vector<char> hit(static_cast<std::size_t>(std::max(limit, 0)), 0);
  if (hits > 0 && buffer) {
    // Each record: the number of names, the two depths, then the names.
    // Records stay within the buffer the pass was given.
    const std::size_t size = hitBuffer.data() == buffer ? hitWords : ~std::size_t{0};
    std::size_t at = 0;
    for (int record = 0; record < hits && at + 3 <= size; ++record) {
      const std::size_t count = buffer[at];
      at += 3;
      for (std::size_t k = 0; k < count && at < size; ++k, ++at) {
        const unsigned name = buffer[at];
        if (name < hit.size()) hit[name] = 1;
      }
    }
  }
  // A pass that overflowed its buffer (hits < 0) is run again, with these
  // names given anew.
  if (hits >= 0)
    for (const int name : hitUndrawn_)
      if (name > 0 && static_cast<std::size_t>(name) < hit.size()) hit[static_cast<std::size_t>(name)] = 1;
  hitUndrawn_.clear();
  auto keepHit = [&](int name) {
    const int kind = PickNames.KindOf(name);
    if (kind >= 0 && kind < kSelectableKindCount && !hit[static_cast<std::size_t>(name)]) PickNames.Erase(name);
  };
  // A strip pass matters for the wanted names only (TakeStripPicksFromSaved).
  if (stripPasses) {
    for (const int name : wantedNames_)
      if (name > 0 && name < limit) keepHit(name);
    return;
  }
  for (int name = 1; name < limit; ++name) keepHit(name);
}

void PickEngine::SavePickNames() { SavedPickNames = PickNames; }

void PickEngine::SubtractPickNames(PickNameSet& a, const PickNameSet& b) {
  const int limit = a.NameLimit();
  for (int name = 0; name < limit; ++name) {
    const int kind = a.KindOf(name);
    if (kind < 0) continue;
    if (a.TagOf(name, kind).empty() || !b.TagOf(name, kind).empty()) a.Erase(name);
  }
}

void PickEngine::RemoveOutsidePicks() {
  StripPickNames = PickNames;
  SubtractPickNames(SavedPickNames, StripPickNames);
  PickNames = SavedPickNames;
}
