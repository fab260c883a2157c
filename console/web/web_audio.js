// The page's side of the web sound device, linked in by Emscripten as a
// library: the page's sound (web/audio.js) is handed the device as calls
// into the program that give their samples as the program's memory.

mergeInto(LibraryManager.library, {
  numerologyPageStartAudio__deps: [
    'numerologyAudioRender', 'numerologyAudioAdvance', 'numerologyAudioPlaying', 'numerologyAudioPlayedTo',
    'numerologyAudioAheadFrom', 'numerologyAudioAheadPending', 'numerologyAudioRenderAhead', 'numerologyAudioSamples',
  ],
  numerologyPageStartAudio: function (device) {
    // The samples stay valid only until the next call into the program.
    const samples = function (address, frames) {
      const first = address >> 2;
      return HEAPF32.subarray(first, first + frames);
    };
    Module.page.audio.start({
      render: function (frames) {
        return samples(_numerologyAudioRender(device, frames), frames);
      },
      playedTo: function (position) {
        return _numerologyAudioPlayedTo(device, position);
      },
      aheadFrom: function () {
        return _numerologyAudioAheadFrom(device);
      },
      aheadPending: function () {
        return _numerologyAudioAheadPending(device) !== 0;
      },
      renderAhead: function (frames) {
        const count = _numerologyAudioRenderAhead(device, frames);
        return samples(_numerologyAudioSamples(device), count);
      },
      advance: function (frames) {
        _numerologyAudioAdvance(device, frames);
      },
      playing: function () {
        return _numerologyAudioPlaying(device) !== 0;
      },
    });
  },

  numerologyPageStopAudio: function () {
    Module.page.audio.stop();
  },
});
