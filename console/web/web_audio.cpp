#include "console/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

#include "console/web/web_page.h"

namespace numerology {

WebAudioDevice::WebAudioDevice() : samples_(kMaxFrames) {}

WebAudioDevice::~WebAudioDevice() { stop(); }

bool WebAudioDevice::start(MusicPlayer& player) {
  player_ = &player;
  numerologyPageStartAudio(this);
  return true;
}

void WebAudioDevice::stop() {
  if (player_ == nullptr) return;
  numerologyPageStopAudio();
  player_ = nullptr;
}

std::span<const float> WebAudioDevice::render(int frames) {
  const std::span<float> samples =
      std::span(samples_).first(static_cast<std::size_t>(std::clamp(frames, 0, kMaxFrames)));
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

}  // namespace numerology

// The page calls these with the device it was given by numerologyPageStartAudio,
// and only between that and numerologyPageStopAudio.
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
}
