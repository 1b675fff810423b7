#pragma once

#include <GL/gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <benchmark/benchmark.h>
#include <cstdio>

// The main of an OpenGL benchmark: a compatibility-profile context current
// on an offscreen surface, drawing into a `width` × `height` framebuffer
// with a depth buffer and the viewport over all of it, then the
// benchmarks. Runs under Xvfb; without a context it says so and fails.
inline int RunGLBenchmarks(int argc, char** argv, int width, int height) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  QSurfaceFormat::setDefaultFormat(format);
  QGuiApplication app(argc, argv);
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&surface)) {
    std::fprintf(stderr, "no OpenGL context: run under Xvfb\n");
    return 1;
  }
  QOpenGLFramebufferObject framebuffer(width, height, QOpenGLFramebufferObject::Depth);
  framebuffer.bind();
  glViewport(0, 0, width, height);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
