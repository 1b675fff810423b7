#pragma once

#include <string>
#include <vector>

#include "model/LineElement.h"
#include "util/InternedText.h"
#include "util/ShortText.h"

class LoadCase;
class Node;

// The element loads that a line element hands on when it is divided into
// pieces or merged with an element that continues it. A load goes over only
// where the new elements carry exactly what it carried:
// - dividing: a uniform load goes to every piece with its value; a point
//   load goes to the piece that holds its point, at its distance on that
//   piece;
// - merging: a uniform load that both merged elements carry in the same
//   case goes over once; a point load goes over at its point.
// A load in a local direction goes over only where the new element's axis
// of that direction is the old one's, or its reverse (the value then
// changes its sign). What cannot go over (end forces typed by the user,
// uniform loads the merged elements do not share, a point load outside its
// element, a local direction the new element's axes do not keep) is a loss,
// which the editing actions name before they divide or merge.
//
// Loads of the area-load cases ("GUI_AREA_LOAD_" followed by a case name)
// are neither handed on nor losses: the distribution of the area loads
// makes them anew for the new elements. Parts of value 0 are no loads: they
// go nowhere and are not named.
class LoadCarryOver {
 public:
  // One point or uniform load, in the frame of the element that carries it.
  struct Part {
    bool point = false;
    InternedText direction;
    float value = 0;
    // Point loads: from end i, as a fraction of the length.
    float position = 0;
  };
  // The parts of one load case, the case the element knows, and the names
  // of the elements given to the carry-over whose loads these are.
  struct CaseLoads {
    InternedText caseName;
    LoadCase* loadCase = nullptr;
    std::vector<Part> parts;
    std::vector<std::string> from;
  };
  using Loads = std::vector<CaseLoads>;
  // Where an element lies: its end i, its length and its local axes.
  struct Frame {
    Vec3d origin{};
    double length = 0;
    LocalAxes axes;
  };
  // A load that does not go over: the elements it lies on (the first few
  // and how many more), its case and why, and every element it lies on.
  struct Loss {
    std::string elements;
    std::string caseName;
    std::string reason;
    std::string allElements;
    bool operator==(const Loss&) const = default;
  };
  using Losses = std::vector<Loss>;

  // The frame of an element from end i to end j with that local-axis angle.
  static Frame FrameOf(const Node* nodeI, const Node* nodeJ, float localAxisAngle);
  static Frame FrameOf(const LineElement& element);

  // The loads of `element` that can go over, by case in the order the
  // element holds them. Each non-zero user-defined part is a loss.
  static Loads LoadsOf(const LineElement& element, Losses* losses);
  // The loads of each piece when the element of frame `whole` carrying
  // `loads` is divided into the pieces of frames `pieces` (from end i to end
  // j). `axesKept`: the pieces keep the element's local-axis angle.
  static std::vector<Loads> Divide(const Loads& loads, const Frame& whole, bool axesKept,
                                   const std::vector<Frame>& pieces, Losses* losses);
  // The loads of the element of frame `merged` made of the elements of
  // frames `frameA` and `frameB` carrying `a` and `b`.
  static Loads Merge(Loads a, const Frame& frameA, Loads b, const Frame& frameB, const Frame& merged,
                     Losses* losses);
  // Hands `loads` to `element`, one composite load per case.
  static void Give(LineElement& element, const Loads& loads);

  // The question the editing actions ask before they remove the loads of
  // `losses` (the box names the first few, its details every one); empty
  // when there are none.
  static ListedText Question(const Losses& losses);
};
