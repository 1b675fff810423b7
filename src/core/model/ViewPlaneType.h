#pragma once

// Kind of working plane. Y is the vertical axis of the model.
enum ViewPlaneType : int {
  kPlaneX = 0,         // plane of constant X: horizontal Z, vertical Y
  kPlaneStory = 1,     // story plane of constant Y: horizontal X, vertical Z
  kPlaneZ = 2,         // plane of constant Z: horizontal X, vertical Y
  kPlaneInclined = 4,  // the current inclined plane
};
