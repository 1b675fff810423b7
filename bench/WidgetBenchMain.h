#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark of dialogs or windows: the application, then the
// benchmarks. With `offscreenByDefault` the widgets need no display unless
// QT_QPA_PLATFORM says otherwise; without it they run on the display (under
// xvfb-run).
inline int RunWidgetBenchmarks(int argc, char** argv, bool offscreenByDefault) {
  if (offscreenByDefault && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
