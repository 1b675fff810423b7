#pragma once

// The OpenGL surface every view of the program draws on. The views draw
// with OpenGL 1.x immediate mode and pick with GL_SELECT, which need a
// compatibility-profile context; set as the default before the application
// object is made, so every QOpenGLWidget gets it. Also keeps a window that
// asks for its native handle from making its parent's widgets native (see
// the source).
void UseViewSurfaceFormat();
