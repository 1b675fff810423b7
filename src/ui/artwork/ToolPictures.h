#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

// The pictures of the main window's tool buttons, drawn in code on a grid of
// 24 × 24 units in one style: a dark slate outline, round caps and joins,
// frame members as thick blue strokes, nodes as dots, selection in orange,
// loads and deletion in red, adding tools with a green plus at the upper
// left. They scale to any size and need no file beside the program.
enum class ToolPicture {
  // Tool bar 1.
  OpenFile,
  NewModel,
  Save,
  SaveInput,
  ShowInput,
  Print,
  SnapScene,
  DefineMaterial,
  DefineSection,
  DefineLoadCase,
  ViewOptions,
  DefineAnalysis,
  RunSolver,
  ModeShape,
  DeformedShape,
  PlasticHinges,
  EnergyDistribution,
  PlotFunction,
  ShowStructure,
  ShowLoads,
  ShowGroups,
  // Tool bar 2.
  AddNode,
  AddBeamColumn,
  AddTruss,
  AddDamper,
  AddPanel,
  AddArea,
  AddJoint,
  PointSelect,
  RubberBand,
  IntersectSelect,
  SearchSelect,
  Deselect,
  Delete,
  RestoreFullSize,
  Translate,
  Rotate,
  ZoomIn,
  ZoomOut,
};

// Draws `picture` into the 24 × 24 square at the origin of `painter`.
void DrawToolPicture(QPainter& painter, ToolPicture picture);

// The picture at `size` × `size` pixels on a transparent ground.
QImage ToolPictureImage(ToolPicture picture, int size);

// An icon with the picture drawn at 16, 24, 32 and 48 pixels.
QIcon ToolIcon(ToolPicture picture);
