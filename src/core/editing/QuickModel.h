#pragma once

// Quick model generation: fills the grid of an empty model with a
// beam-column at every plan intersection between consecutive story levels
// and beam-columns along every X and Z grid line on every story above the
// base, gives them the first frame section when one is defined, and fixes
// every node of the lowest story.
//
// The nodes are found or made with the tolerances in force: the generation
// neither refits the scale nor resets a tolerance (the new-model dialog has
// reset them before; Open runs it with those in force when the file was read).
// With fewer than two story levels there is nothing to stand on: no column
// and no beam is made. The working plane is left on the lowest story.
void QuickModelGeneration();

// The menu command's check before it asks: true when both views are open,
// the grid has lines and the model has no node. Otherwise the user is told
// in one message why nothing is generated, and false is given.
bool QuickModelCanStart(bool viewsOpen);
