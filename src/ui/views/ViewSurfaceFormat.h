#pragma once

// The OpenGL surface every view of the program draws on. The views draw
// with OpenGL 1.x immediate mode and pick with GL_SELECT, which need a
// compatibility-profile context; set as the default before the application
// object is made, so every QOpenGLWidget gets it. Also makes every window
// compose its contents through OpenGL from the start (see the source).
void UseViewSurfaceFormat();
