#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "platform/qt/FakeServices.h"
#include "platform/qt/Timer.h"

using namespace plat;

TEST(Timer, FireRunsTheHandlerOfAnEnabledTimerOnly) {
  TTimer t;
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; };
  t.Fire();
  EXPECT_EQ(ticks, 0);  // a stopped timer never elapses
  t.SetInterval(10000);
  t.SetEnabled(true);
  t.Fire();
  t.Fire();
  EXPECT_EQ(ticks, 2);
  // A one-shot handler that stops its own timer.
  t.OnTimer = [&] {
    t.SetEnabled(false);
    ++ticks;
  };
  t.Fire();
  t.Fire();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(t.Enabled());
}

TEST(Timer, HandlerFaultsGoToTheDefaultErrorBox) {
  FakeServices fake;
  ScopedServices use(fake);
  TTimer t;
  t.SetEnabled(true);
  t.OnTimer = [] { throw std::runtime_error("tick failed"); };
  t.Fire();
  EXPECT_EQ(fake.Exceptions, std::vector<std::string>{"tick failed"});
}

TEST(Timer, ElapsesInTheEventLoop) {
  TTimer t;
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; };
  t.SetInterval(5);
  t.SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 30000)) << "two ticks did not come";
  t.SetEnabled(false);
  const int stopped = ticks;
  // Timers elapse in the order they fall due: a timer of twice the interval
  // started now comes after any tick the stopped one could still give.
  bool later = false;
  QTimer::singleShot(10, Qt::PreciseTimer, [&] { later = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 30000)) << "the later timer did not come";
  EXPECT_EQ(ticks, stopped);
}
