/*
 * Runs the render function on a thread of its own, one block at a time: render() raises pending_
 * and sleeps until run() has lowered it again, both under one mutex.
 */
#include "engine/audio_thread.h"

#include <utility>

namespace carsim {
namespace {

thread_local bool mixing = false;

}  // namespace

bool onAudioThread() {
    return mixing;
}

MixingMark::MixingMark() : before_(std::exchange(mixing, true)) {}

MixingMark::~MixingMark() {
    // Back to the former value, not to false, so an outer mark still holds when marks nest.
    mixing = before_;
}

AudioThread::AudioThread(Render render) : render_(std::move(render)), thread_([this] { run(); }) {}

AudioThread::~AudioThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that run() cannot miss it between testing its condition and
        // falling asleep.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void AudioThread::render(std::span<float> block, int channels) {
    std::unique_lock lock(mutex_);
    block_ = block;
    channels_ = channels;
    pending_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !pending_; });
}

// The handlers run outside the lock: only the hand-over between the threads takes it.
void AudioThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (stopping_) return;
        lock.unlock();
        render_(block_, channels_);
        lock.lock();
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace carsim
