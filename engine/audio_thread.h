#pragma once
// The engine's audio thread: it runs each block of samples it is handed through the render function.
// A headless run hands it one block at a time and waits for it; a sound device calls the engine's
// render function from a thread of its own instead.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

namespace carsim {

// Whether this thread mixes audio now (the engine's audio thread, a sound device's, or a main thread
// that a benchmark or a test mixes on): its log lines wait for the next frame, and it answers for no
// component to the ad network.
bool onAudioThread();

// Marks this thread as mixing for as long as the mark lives, then gives it back as it was.
class MixingMark {
public:
    MixingMark();
    ~MixingMark();
    MixingMark(const MixingMark&) = delete;
    MixingMark& operator=(const MixingMark&) = delete;

private:
    bool before_;
};

class AudioThread {
public:
    using Render = std::function<void(std::span<float> block, int channels)>;

    explicit AudioThread(Render render);
    ~AudioThread();
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    // Renders `block` on the audio thread and returns when it is done.
    void render(std::span<float> block, int channels);

private:
    void run();

    Render render_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::span<float> block_;
    int channels_ = 0;
    bool pending_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace carsim
