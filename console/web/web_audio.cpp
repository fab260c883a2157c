#include "console/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

#include "console/web/web_page.h"

namespace numerology {

WebAudioDevice::WebAudioDevice() : samples_(kMaxFrames) {}

WebAudioDevice::~WebAudioDevice() { stop(); }

bool WebAudioDevice::start(MusicPlayer& player) {
  player_ = &player;
  ahead_.reset();
  numerologyPageStartAudio(this);
  return true;
}

void WebAudioDevice::stop() {
  if (player_ == nullptr) return;
  numerologyPageStopAudio();
  player_ = nullptr;
  ahead_.reset();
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

void WebAudioDevice::copyPlayer() {
  ahead_.emplace(*player_);
  // A note that a reset cut short fades out from here.
  aheadFadeEnd_ = ahead_->position() + kToneFadeSamples;
}

std::int64_t WebAudioDevice::aheadFrom() {
  const std::int64_t played = player_->position();
  if (!ahead_ || ahead_->resetCount() != player_->resetCount() || ahead_->position() < played) {
    copyPlayer();
  } else if (ahead_->idle() && ahead_->changeCount() != player_->changeCount()) {
    // Entries queued since the copy follow its last one, where it now stands,
    // unless the player had played everything before they came: then they
    // start where it stood, which may lie within the last samples handed on.
    const std::int64_t end = ahead_->position();
    copyPlayer();
    if (played + kToneFadeSamples < end) ahead_->advanceTo(end);
  }
  return ahead_->position();
}

bool WebAudioDevice::aheadPending() const { return ahead_ && (!ahead_->idle() || ahead_->position() < aheadFadeEnd_); }

std::span<const float> WebAudioDevice::renderAhead(int frames) {
  const std::span<float> samples = buffer(frames);
  ahead_->render(samples);
  return samples;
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

EMSCRIPTEN_KEEPALIVE const float* numerologyAudioRenderAhead(numerology::WebAudioDevice* device, int frames) {
  return device->renderAhead(frames).data();
}
}
