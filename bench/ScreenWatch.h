#pragma once

// What the user sees, watched from outside the program's drawing: a thread
// of the benchmark with a connection of its own to the X server reads the
// screen's pixels again and again (through shared memory) and keeps a
// fingerprint of each reading with its time. An answer of the window is
// on the screen when the screen has come to what it finally shows; the
// readings tell when that was and in how many steps the screen got there
// (the window's title bars first, the views later, … counts as several).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

class ScreenWatch {
 public:
  struct Reading {
    double ms = 0;  // steady clock, milliseconds
    std::uint64_t print = 0;
  };

  // How an answer reached the screen, from `fromMs` (the steady clock's
  // milliseconds of the input).
  struct Answer {
    double ms = -1;      // until the screen showed what it finally shows
    int steps = 0;       // changes of the screen until then
    int readings = 0;    // readings after the input
  };

  ScreenWatch() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    const int screen = DefaultScreen(display_);
    width_ = DisplayWidth(display_, screen);
    height_ = DisplayHeight(display_, screen);
    if (!XShmQueryExtension(display_)) return;
    image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                             nullptr, &shm_, width_, height_);
    if (!image_) return;
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height,
                        IPC_CREAT | 0600);
    if (shm_.shmid < 0) return;
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    attached_ = XShmAttach(display_, &shm_);
    XSync(display_, False);
    // Gone with the last detach, also when the process ends early.
    shmctl(shm_.shmid, IPC_RMID, nullptr);
    // One reading now: the first one touches every page of the segment, in
    // the X server and here, and held the server up for tens of
    // milliseconds, which the first input timed after it would pay.
    if (attached_) Read();
  }
  ~ScreenWatch() {
    Stop();
    if (attached_) XShmDetach(display_, &shm_);
    if (shm_.shmaddr) shmdt(shm_.shmaddr);
    if (image_) {
      image_->data = nullptr;
      XDestroyImage(image_);
    }
    if (display_) XCloseDisplay(display_);
  }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  bool Usable() const { return attached_; }

  // Starts reading the screen; the readings of the last watch are dropped.
  void Start() {
    Stop();
    readings_.clear();
    Resume();
  }

  // Reads the screen again, the readings so far kept.
  void Resume() {
    if (!attached_ || thread_.joinable()) return;
    running_ = true;
    thread_ = std::thread([this] {
      while (running_) readings_.push_back({NowMs(), Read()});
    });
  }

  // Stops reading; one last reading is taken once the thread has stopped.
  void Stop() {
    if (!thread_.joinable()) return;
    running_ = false;
    thread_.join();
    readings_.push_back({NowMs(), Read()});
  }

  // When the screen came to its last reading after `fromMs`, and in how
  // many changes.
  Answer AnswerSince(double fromMs) const { return AnswerBetween(fromMs, std::numeric_limits<double>::infinity()); }

  // The same for readings before `untilMs` only: an answer followed by
  // the next input.
  Answer AnswerBetween(double fromMs, double untilMs) const {
    Answer answer;
    std::size_t first = 0;
    while (first < readings_.size() && readings_[first].ms < fromMs) ++first;
    if (first == readings_.size()) return answer;
    std::uint64_t shown = readings_[first > 0 ? first - 1 : first].print;
    double settled = 0;
    for (std::size_t k = first; k < readings_.size() && readings_[k].ms < untilMs; ++k) {
      ++answer.readings;
      if (readings_[k].print == shown) continue;
      shown = readings_[k].print;
      ++answer.steps;
      settled = readings_[k].ms - fromMs;
    }
    answer.ms = settled;
    return answer;
  }

  // The screen as it is now, as 32-bit pixels of `width` x `height` (blue,
  // green, red, unused from the lowest byte), for saving a picture of it.
  // Only while the watch is stopped.
  std::vector<std::uint32_t> Pixels(int& width, int& height) {
    width = height = 0;
    if (!attached_ || thread_.joinable() || image_->bits_per_pixel != 32) return {};
    XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes);
    width = width_;
    height = height_;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width_, image_->data + y * image_->bytes_per_line,
                  static_cast<std::size_t>(width_) * 4);
    return pixels;
  }

  static double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

 private:
  // The screen's pixels now, as one number.
  std::uint64_t Read() {
    XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes);
    const auto* words = reinterpret_cast<const std::uint64_t*>(image_->data);
    const std::size_t n = static_cast<std::size_t>(image_->bytes_per_line) * image_->height / 8;
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t k = 0; k < n; ++k) h = (h ^ words[k]) * 1099511628211ull;
    return h;
  }

  Display* display_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool attached_ = false;
  int width_ = 0, height_ = 0;
  std::atomic<bool> running_{false};
  std::thread thread_;
  std::vector<Reading> readings_;
};
