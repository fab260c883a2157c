#include "console/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

#include "console/web/web_page.h"

namespace numerology {

WebAudioDevice::WebAudioDevice() : samples_(kMaxFrames) {}

WebAudioDevice::~WebAudioDevice() { stop(); }

bool WebAudioDevice::start(MusicPlayer& player) {
  player_ = &player;
  ahead_.forget();
  numerologyPageStartAudio(this);
  return true;
}

void WebAudioDevice::stop() {
  if (player_ == nullptr) return;
  numerologyPageStopAudio();
  player_ = nullptr;
  ahead_.forget();
}

std::span<float> WebAudioDevice::buffer(int frames) {
  return std::span(samples_).first(static_cast<std::size_t>(std::clamp(frames, 0, kMaxFrames)));
}

std::span<const float> WebAudioDevice::render(int frames) {
  const std::span<float> samples = buffer(frames);
  player_->render(samples);
  if (!player_->idle()) soundedUntil_ = player_->position();
  return samples;
}

void WebAudioDevice::advanceSilently(int frames) { player_->advanceTo(player_->position() + frames); }

// A reset fades the sounding note out over kToneFadeSamples from where the
// clock stood; those samples follow on from the ones already played.
bool WebAudioDevice::playing() const {
  return !player_->idle() || player_->position() < soundedUntil_ + kToneFadeSamples;
}

std::int64_t WebAudioDevice::playedTo(std::int64_t position) {
  player_->advanceTo(position);
  if (!player_->idle()) soundedUntil_ = player_->position();
  return player_->position();
}

std::int64_t WebAudioDevice::aheadFrom() { return ahead_.from(*player_); }

bool WebAudioDevice::aheadPending() const { return ahead_.pending(); }

std::span<const float> WebAudioDevice::renderAhead(int frames) {
  const std::span<float> samples = buffer(frames);
  return samples.first(ahead_.render(samples));
}

}  // namespace numerology

// The page calls these with the device it was given by numerologyPageStartAudio,
// and only between that and numerologyPageStopAudio. Sample positions cross as
// doubles, exact far beyond any run's length.
extern "C" {

EMSCRIPTEN_KEEPALIVE const float* numerologyAudioRender(numerology::WebAudioDevice* device, int frames) {
  return device->render(frames).data();
}

EMSCRIPTEN_KEEPALIVE void numerologyAudioAdvance(numerology::WebAudioDevice* device, int frames) {
  device->advanceSilently(frames);
}

EMSCRIPTEN_KEEPALIVE int numerologyAudioPlaying(const numerology::WebAudioDevice* device) {
  return device->playing() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double numerologyAudioPlayedTo(numerology::WebAudioDevice* device, double position) {
  return static_cast<double>(device->playedTo(static_cast<std::int64_t>(position)));
}

EMSCRIPTEN_KEEPALIVE double numerologyAudioAheadFrom(numerology::WebAudioDevice* device) {
  return static_cast<double>(device->aheadFrom());
}

EMSCRIPTEN_KEEPALIVE int numerologyAudioAheadPending(const numerology::WebAudioDevice* device) {
  return device->aheadPending() ? 1 : 0;
}

// How many samples it rendered; numerologyAudioSamples has them.
EMSCRIPTEN_KEEPALIVE int numerologyAudioRenderAhead(numerology::WebAudioDevice* device, int frames) {
  return static_cast<int>(device->renderAhead(frames).size());
}

EMSCRIPTEN_KEEPALIVE const float* numerologyAudioSamples(const numerology::WebAudioDevice* device) {
  return device->samples();
}
}
