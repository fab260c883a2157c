// The page's side of the web sound device, linked in by Emscripten as a
// library: the page's sound (web/audio.js) is handed the device as calls
// into the program that give their samples as the program's memory.

mergeInto(LibraryManager.library, {
  numerologyPageStartAudio__deps: ['numerologyAudioRender', 'numerologyAudioAdvance', 'numerologyAudioPlaying'],
  numerologyPageStartAudio: function (device) {
    Module.page.audio.start({
      // The samples stay valid only until the next call into the program.
      render: function (frames) {
        const first = _numerologyAudioRender(device, frames) >> 2;
        return HEAPF32.subarray(first, first + frames);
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
