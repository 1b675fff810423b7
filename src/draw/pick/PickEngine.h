#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "pick/PickNameSet.h"

// Picking through OpenGL's selection mode, shared by the plane view and the
// 3D view. The drawing pass that shows the model names every object it
// draws (`NameObject`), so the pick names run 1, 2, 3, … in drawing order
// and the maps record which name stands for which object tag. A pick pass
// runs the same drawing in selection mode, restricted to a small region
// around the pointer or to a rubber-band rectangle, and reduces the maps to
// the names that fell inside the region.
//
// The view hands each pass its projection, its modelview and its model
// drawing; the engine brackets them so that both matrix stacks are left as
// it found them.
class PickEngine {
 public:
  struct Pass {
    // Multiplies the view's projection onto the current (projection) matrix.
    std::function<void()> projection;
    // Sets up the modelview on an identity matrix (zoom, pan, camera).
    std::function<void()> modelview;
    // The model drawing, naming each object it draws.
    std::function<void()> model;
  };

  // --- naming, used by the drawing pass ----------------------------------
  // Starts a model pass: the counter goes to 0 and the maps are emptied.
  void BeginModelPass();
  // Names the next object: raises the counter, records (name, tag) in the
  // map of `kind` and, in a pick pass, makes the name current. Returns it.
  // The tag's text must stay alive until the pick is read: the names of
  // the model's objects do.
  int NameObject(int kind, std::string_view tag);
  // In a pick pass: names the next object as NameObject does and counts it
  // as hit without its being drawn, for an object whose drawing the caller
  // found to meet the pick region surely (SegmentInsidePickRegion). What is
  // drawn after it, until the next name, belongs to no object.
  int NameHitObject(int kind, std::string_view tag);
  // As NameHitObject, for an object whose whole drawing the caller found to
  // lie inside the pick region (PointsInsidePickRegion): in the rectangle's
  // pass of a window pick no strip around the rectangle can reach it, so
  // the strip passes leave it out.
  int NameHitInside(int kind, std::string_view tag);
  // In a pick pass: counts the object named last as hit, for a part of its
  // drawing that the caller found to meet the pick region surely; the rest
  // of its drawing may be left out.
  void CountNamedAsHit() {
    if (picking && PickCounter > 0) hitUndrawn_.push_back(PickCounter);
  }
  // Drawing that follows the last named object (highlights, boxes, triads)
  // belongs to no object: in a pick pass it runs under the neutral name 0.
  void EndNamedObjects();

  // True while a pick pass runs.
  bool Picking() const { return picking; }
  // In a pick pass: true when every one of the `count` model points lies
  // outside one side of the pick region, so the object can be skipped (its
  // name still taken). Always false outside a pick pass.
  bool OutsidePickRegion(const float* xyz, int count) const;
  // In a pick pass: true when a part of the segment from model point `a` to
  // model point `b` lies inside the pick region by a margin, so that a line
  // drawn between them is surely hit and its object needs nothing more
  // drawn to be found; with a == b, a point drawn there. False when not
  // sure, and outside a pick pass.
  bool SegmentInsidePickRegion(const float* a, const float* b) const;
  // True in the rectangle's pass of a window pick: an object found to lie
  // wholly inside is named with NameHitInside.
  bool NotingInside() const { return picking && notingInside_; }
  // In a pick pass: true when each of the `count` model points lies in front
  // of the eye and inside the pick region across and up by at least a pixel,
  // so that whatever is drawn within their convex hull lies inside the
  // region and outside every region beside it. False outside a pick pass.
  bool PointsInsidePickRegion(const float* xyz, int count) const;
  // Whether the object that gets pick name `name` has to be drawn. In the
  // strip passes of a window pick only the objects that the rectangle's
  // pass hit can change the result (what a strip hits is taken out of
  // them), so every other object may be left out; true in any other pass.
  bool Wanted(int name) const { return !stripPasses || SavedPickNames.KindOf(name) >= 0; }
  // In the strip passes of a window pick: into `out`, in rising order, the
  // offsets from `first` of the wanted names among first, first + 1, …,
  // first + count - 1, found without a look at the others (a drawing that
  // finds its objects through an index draws just those).
  void WantedInRange(int first, int count, std::vector<int>& out) const;

  // Readies the engine for passes that give out about `names` names: the
  // name tables and the hit buffer get their room now (a view calls it
  // while idle), not in the first pick.
  void ExpectNames(int names);

  // --- picking ---------------------------------------------------------------
  // A pass over the `aperture` × `aperture` square centred on client pixel
  // (x, y) (y grows downward).
  void PickAtPoint(int x, int y, double aperture, const Pass& pass);
  // A pass over the rectangle of corners (x1, y1) and (x2, y2), in any
  // order: everything that touches it. A rectangle narrower than one pixel
  // is widened to one pixel.
  void PickInRectangle(int x1, int y1, int x2, int y2, const Pass& pass);
  // A window pick: everything that lies wholly inside the rectangle, found
  // as what touches it less what touches any of the four strips around it
  // within the `width` × `height` client area. A strip without area (the
  // rectangle on the border) is skipped.
  void PickInsideWindow(int x1, int y1, int x2, int y2, int width, int height, const Pass& pass);

  // Reduces the maps of kinds 0 to 4 to the names among the `hits` records
  // of `buffer`; none when `hits` is 0 or negative. Kinds 5 to 9 stay. In
  // the strips of a window pick only the names still wanted are looked at.
  void ProcessHits(int hits, const unsigned* buffer);
  // SavedPickNames := PickNames.
  void SavePickNames();
  // a := the entries of a with a non-empty tag whose name has no non-empty
  // tag in b, map by map.
  static void SubtractPickNames(PickNameSet& a, const PickNameSet& b);
  // Takes what the last pass hit out of the saved maps and makes the result
  // the current maps.
  void RemoveOutsidePicks();

  int PickCounter = 0;
  // True while the strips of a window pick run (see Wanted).
  bool stripPasses = false;
  PickNameSet PickNames;
  PickNameSet StripPickNames;
  PickNameSet SavedPickNames;

  // Passes run and passes that overflowed their hit buffer and ran again
  // (for the tests).
  int passesRun = 0;
  int passesRerun = 0;

 private:
  // One selection-mode pass of `pass` restricted to the region centred on
  // (cx, cy) in window coordinates (y up) of the given size. Returns the
  // number of hit records, -1 on overflow; the records are in `hitBuffer`.
  int RunSelection(double cx, double cy, double w, double h, const Pass& pass,
                   std::size_t bufferWords);
  void PickRegion(double cx, double cy, double w, double h, const Pass& pass);

  // In the strip passes: as RemoveOutsidePicks, the saved maps left as the
  // result (they hold the wanted names only).
  void TakeStripPicksFromSaved();
  // Keeps wantedNames_ to the names Wanted allows after SavedPickNames
  // changed.
  void KeepWantedNames();

  bool picking = false;
  bool nameLoaded = false;
  // The names of the pass running that NameHitObject counted as hit.
  std::vector<int> hitUndrawn_;
  // In the strip passes: the names the saved maps hold, rising, less those
  // found wholly inside the rectangle.
  std::vector<int> wantedNames_;
  // The rectangle's pass of a window pick: the names NameHitInside gave.
  bool notingInside_ = false;
  std::vector<int> insideNames_;
  // The size in pixels of the pass running's region.
  double regionWidth_ = 1, regionHeight_ = 1;
  // Projection (pick matrix included) times modelview of the pass running.
  std::array<double, 16> regionTransform{};
  std::vector<unsigned> hitBuffer;
  std::size_t hitWords = 0;  // the part of hitBuffer the last pass was given
  // The names the last pick pass gave out (what it drew and what it skipped).
  int namesOfLastPickPass = 0;
};
