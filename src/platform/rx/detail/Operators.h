#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Recycled.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/detail/RingBuffer.h"
#include "platform/rx/detail/Sink.h"

namespace bw::rx::detail {

/// The end of a chain: the handler given to Subscribe.
template <class T>
class HandlerSink final : public Sink<T> {
 public:
  explicit HandlerSink(std::function<void(const T&)> handler) : _handler(std::move(handler)) {}
  void OnNext(const T& value) override { _handler(value); }

 private:
  std::function<void(const T&)> _handler;
};

/// One operator stage of a subscription: passes values down until disposed, then cuts itself
/// from the stage above. It never lets go of the stage below, which may be running.
template <class In, class Out>
class Stage : public Sink<In>, public Subscription {
 public:
  explicit Stage(std::shared_ptr<Sink<Out>> down) : _down(std::move(down)) {}
  void Attach(std::shared_ptr<Subscription> up) { _up = std::move(up); }

 protected:
  void Emit(const Out& value) {
    if (!Disposed()) _down->OnNext(value);
  }
  void OnDispose() override {
    // The stage above holds this one as its sink, so letting go of it here breaks the loop.
    // It cannot be running at this point without someone else keeping it alive: a subject
    // keeps its entries until its delivery ends, and timed stages hold themselves while firing.
    if (auto up = std::move(_up)) up->Dispose();
  }

 private:
  std::shared_ptr<Sink<Out>> _down;
  std::shared_ptr<Subscription> _up;
};

/// Builds a stage in front of `down` and subscribes it to `up`.
template <class StageT, class In, class Out, class... Args>
std::shared_ptr<Subscription> Connect(Source<In>& up, std::shared_ptr<Sink<Out>> down, Args&&... args) {
  auto stage = MakeRecycled<StageT>(std::move(down), std::forward<Args>(args)...);
  stage->Attach(up.Subscribe(stage));
  return stage;
}

/// A source made of the source above and the stage it puts in front of each subscriber.
template <class StageT, class In, class Out, class Param>
class StageSource final : public Source<Out> {
 public:
  StageSource(std::shared_ptr<Source<In>> up, Param param) : _up(std::move(up)), _param(std::move(param)) {}
  std::shared_ptr<Subscription> Subscribe(std::shared_ptr<Sink<Out>> sink) override {
    return Connect<StageT>(*_up, std::move(sink), _param);
  }

 private:
  std::shared_ptr<Source<In>> _up;
  Param _param;
};

template <class T>
class WhereStage final : public Stage<T, T> {
 public:
  WhereStage(std::shared_ptr<Sink<T>> down, std::function<bool(const T&)> predicate)
      : Stage<T, T>(std::move(down)), _predicate(std::move(predicate)) {}
  void OnNext(const T& value) override {
    if (!this->Disposed() && _predicate(value)) this->Emit(value);
  }

 private:
  std::function<bool(const T&)> _predicate;
};

template <class In, class Out>
class SelectStage final : public Stage<In, Out> {
 public:
  SelectStage(std::shared_ptr<Sink<Out>> down, std::function<Out(const In&)> map)
      : Stage<In, Out>(std::move(down)), _map(std::move(map)) {}
  void OnNext(const In& value) override {
    if (!this->Disposed()) this->Emit(_map(value));
  }

 private:
  std::function<Out(const In&)> _map;
};

/// What a timed stage waits on: the scheduler it was given, or (given none) the one current
/// when it was subscribed; and how long, for the stages that wait a time.
struct Timing {
  double seconds = 0.0;
  FrameScheduler* scheduler = nullptr;
};

/// Base of the stages that wait on a frame scheduler.
template <class T>
class TimedStage : public Stage<T, T>, public FrameScheduler::Client {
 public:
  TimedStage(std::shared_ptr<Sink<T>> down, std::string_view operatorName, FrameScheduler* scheduler)
      : Stage<T, T>(std::move(down)),
        _scheduler(scheduler != nullptr ? scheduler : FrameScheduler::Current()) {
    if (_scheduler == nullptr) {
      Log::Error(std::string(operatorName) + ": no frame scheduler is installed; values pass at once");
      return;
    }
    _schedulerLife = _scheduler->Watch();
    _id = _scheduler->Register(this);
  }
  ~TimedStage() override { Unregister(); }

 protected:
  /// The scheduler to wait on, or null when values must pass straight through.
  FrameScheduler* Scheduler() const {
    return _scheduler != nullptr && _schedulerLife.Alive() ? _scheduler : nullptr;
  }
  FrameScheduler::ClientId Id() const { return _id; }

  void OnDispose() override {
    Stage<T, T>::OnDispose();
    Unregister();
  }

 private:
  void Unregister() {
    if (FrameScheduler* scheduler = Scheduler()) scheduler->Unregister(_id);
    _scheduler = nullptr;
  }

  FrameScheduler* _scheduler;
  LifeWatch _schedulerLife;
  FrameScheduler::ClientId _id;
};

/// Passes each value on `seconds` of game time after it arrived.
template <class T>
class DelayStage final : public TimedStage<T>, public std::enable_shared_from_this<DelayStage<T>> {
 public:
  DelayStage(std::shared_ptr<Sink<T>> down, Timing timing)
      : TimedStage<T>(std::move(down), "Delay", timing.scheduler), _seconds(timing.seconds) {
    _waiting.Reserve(1);
  }

  void OnNext(const T& value) override {
    if (this->Disposed()) return;
    FrameScheduler* scheduler = this->Scheduler();
    if (scheduler == nullptr) return this->Emit(value);
    _waiting.Push(value);
    // Every value waits the same time, so timers come due in arrival order.
    scheduler->Schedule(this->Id(), _seconds, 0);
  }
  void OnTimer(std::uint64_t) override {
    if (_waiting.Empty()) return;
    auto keepAlive = this->shared_from_this();  // the handler may drop the last handle
    const T value = _waiting.Pop();
    this->Emit(value);
  }

 protected:
  void OnDispose() override {
    TimedStage<T>::OnDispose();
    _waiting.Clear();
  }

 private:
  double _seconds;
  RingBuffer<T> _waiting;
};

/// Acts once, `seconds` of game time after the last value of a burst, with that value.
template <class T>
class ThrottleStage final : public TimedStage<T>, public std::enable_shared_from_this<ThrottleStage<T>> {
 public:
  ThrottleStage(std::shared_ptr<Sink<T>> down, Timing timing)
      : TimedStage<T>(std::move(down), "Throttle", timing.scheduler), _seconds(timing.seconds) {}

  void OnNext(const T& value) override {
    if (this->Disposed()) return;
    FrameScheduler* scheduler = this->Scheduler();
    if (scheduler == nullptr) return this->Emit(value);
    _latest = value;
    // Earlier timers of the burst stay queued but find a newer burst number and do nothing.
    scheduler->Schedule(this->Id(), _seconds, ++_burst);
  }
  void OnTimer(std::uint64_t burst) override {
    if (burst != _burst || !_latest) return;
    auto keepAlive = this->shared_from_this();
    const T value = std::move(*_latest);
    _latest.reset();
    this->Emit(value);
  }

 protected:
  void OnDispose() override {
    TimedStage<T>::OnDispose();
    _latest.reset();
  }

 private:
  double _seconds;
  std::optional<T> _latest;
  std::uint64_t _burst = 0;
};

/// Queues values for the next main update pass.
template <class T>
class MainThreadStage final : public TimedStage<T>, public std::enable_shared_from_this<MainThreadStage<T>> {
 public:
  MainThreadStage(std::shared_ptr<Sink<T>> down, Timing timing)
      : TimedStage<T>(std::move(down), "ObserveOnMainThread", timing.scheduler) {}

  void OnNext(const T& value) override {
    if (this->Disposed()) return;
    FrameScheduler* scheduler = this->Scheduler();
    if (scheduler == nullptr) return this->Emit(value);
    _queued.Push(value);
    scheduler->Post(this->Id(), 0);
  }
  void OnMainThread(std::uint64_t) override {
    if (_queued.Empty()) return;
    auto keepAlive = this->shared_from_this();
    const T value = _queued.Pop();
    this->Emit(value);
  }

 protected:
  void OnDispose() override {
    TimedStage<T>::OnDispose();
    _queued.Clear();
  }

 private:
  RingBuffer<T> _queued;
};

}  // namespace bw::rx::detail
