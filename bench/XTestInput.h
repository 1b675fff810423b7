#pragma once

// The X server's test extension, reached at run time (the program itself
// does not link it): pointer moves, button and key presses and releases
// that the server delivers as it delivers a hand's, through a connection of
// its own, each after the delay given (the server holds the later ones back
// meanwhile).
#include <dlfcn.h>

#include <QPoint>

class XInput {
 public:
  XInput() {
    x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11_ || !xtst_) return;
    open_ = reinterpret_cast<OpenFn>(dlsym(x11_, "XOpenDisplay"));
    close_ = reinterpret_cast<CloseFn>(dlsym(x11_, "XCloseDisplay"));
    flush_ = reinterpret_cast<FlushFn>(dlsym(x11_, "XFlush"));
    keycode_ = reinterpret_cast<KeycodeFn>(dlsym(x11_, "XKeysymToKeycode"));
    motion_ = reinterpret_cast<MotionFn>(dlsym(xtst_, "XTestFakeMotionEvent"));
    button_ = reinterpret_cast<ButtonFn>(dlsym(xtst_, "XTestFakeButtonEvent"));
    key_ = reinterpret_cast<KeyFn>(dlsym(xtst_, "XTestFakeKeyEvent"));
    if (open_ && close_ && flush_ && keycode_ && motion_ && button_ && key_) display_ = open_(nullptr);
  }
  ~XInput() {
    if (display_) close_(display_);
  }
  bool Usable() const { return display_ != nullptr; }
  void MoveTo(QPoint at, unsigned long delayMs = 0) { motion_(display_, -1, at.x(), at.y(), delayMs); }
  // The left button (1) unless told otherwise (3: the right one).
  void Button(bool press, unsigned long delayMs = 0, unsigned button = 1) {
    button_(display_, button, press ? 1 : 0, delayMs);
  }
  void Escape(bool press, unsigned long delayMs = 0) {
    key_(display_, keycode_(display_, 0xff1b /* XK_Escape */), press ? 1 : 0, delayMs);
  }
  void Flush() { flush_(display_); }

 private:
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  using FlushFn = int (*)(void*);
  using KeycodeFn = unsigned char (*)(void*, unsigned long);
  using MotionFn = int (*)(void*, int, int, int, unsigned long);
  using ButtonFn = int (*)(void*, unsigned, int, unsigned long);
  using KeyFn = int (*)(void*, unsigned, int, unsigned long);
  void* x11_ = nullptr;
  void* xtst_ = nullptr;
  OpenFn open_ = nullptr;
  CloseFn close_ = nullptr;
  FlushFn flush_ = nullptr;
  KeycodeFn keycode_ = nullptr;
  MotionFn motion_ = nullptr;
  ButtonFn button_ = nullptr;
  KeyFn key_ = nullptr;
  void* display_ = nullptr;
};
