#pragma once
// A user at the desktop while a test sits in a modal loop (a message box, a
// file dialog, the help window): every few milliseconds `step` looks at what
// is in front and acts. It returns what it still waits for, or nullptr when
// it has nothing more to do. A wait is bounded: should the awaited window
// not come within the bound, the test fails naming it and every modal window
// is closed, again and again, until the test's modal call returns, so a
// failure never hangs the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

namespace orv_test {

class ModalUser {
 public:
  // The bound is far beyond what a window needs even on a busy machine; only
  // a window that never comes reaches it.
  static constexpr int BoundMs = 30000;

  explicit ModalUser(std::function<const char*()> step, int boundMs = BoundMs)
      : step_(std::move(step)), bound_(boundMs), deadline_(boundMs) {
    // A step may enter a modal loop of its own (a question over a dialog);
    // the timer keeps ticking in there because each step runs as a posted
    // call, not inside the timer's own signal.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (posted_) return;
      posted_ = true;
      QMetaObject::invokeMethod(
          &timer_,
          [this] {
            posted_ = false;
            Tick();
          },
          Qt::QueuedConnection);
    });
    timer_.start(5);
  }
  ~ModalUser() { timer_.stop(); }
  ModalUser(const ModalUser&) = delete;
  ModalUser& operator=(const ModalUser&) = delete;

  // What the user waited for in vain ("" while nothing failed).
  const std::string& Missed() const { return missed_; }

 private:
  void Tick() {
    if (!missed_.empty()) return CloseModalWindows();
    const char* waiting = step_();
    if (!waiting) return timer_.stop();
    waited_ = waiting;
    if (!deadline_.hasExpired()) return;
    missed_ = waited_;
    ADD_FAILURE() << "did not come within " << bound_ << " ms: " << missed_;
    CloseModalWindows();
  }

  static void CloseModalWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w->windowModality() == Qt::NonModal) continue;
      if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
      else
        w->close();
    }
  }

  std::function<const char*()> step_;
  int bound_;
  QDeadlineTimer deadline_;
  QTimer timer_;
  bool posted_ = false;
  std::string waited_, missed_;
};

}  // namespace orv_test
