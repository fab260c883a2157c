// The page's side of the web sound device. The audio context is made at the
// first user gesture (browsers allow sound only after one, and making it at
// start-up would slow the first frame). An AudioWorklet plays the samples: it
// cannot call into the program, so this thread renders the player's samples a
// short way ahead and posts them to it, and it reports how many it has played.
// Where AudioWorklet is missing (an insecure origin), a ScriptProcessorNode
// renders on this thread instead. Until either runs, the player's clock moves
// along the page's clock, silently. A running audio context costs the browser
// processor time even in silence, so it is suspended while nothing plays and
// resumed when something does. Linked in by Emscripten as a library.

var NumerologyAudioLibrary = {
  $NumerologyAudio__deps: ['$NumerologyPage', 'numerologyAudioRender', 'numerologyAudioAdvance', 'numerologyAudioPlaying'],
  $NumerologyAudio: {
    kSampleRate: 48000,
    // About 50 ms rendered ahead of what is heard: enough to ride out a busy
    // moment of this thread, short enough that notes start when they should.
    kAheadFrames: 2400,
    kChunkFrames: 512,
    // The longest buffer, since the fallback renders on this busy thread.
    kProcessorFrames: 4096,
    // How often the silent clock moves while something plays.
    kSilentStepMilliseconds: 20,
    // How long the context runs on in silence before it is suspended.
    kSuspendAfterMilliseconds: 2000,

    hooked: false,
    device: 0, // the program's WebAudioDevice while it plays
    context: null,
    worklet: null,
    processor: null,
    rendered: 0,
    played: 0,
    silentFrom: null,
    silentTimer: 0,
    suspendTimer: 0,
    suspendedHere: false,

    // The worklet's code, given to it as the text of this function.
    workletMain: function () {
      class NumerologyPlayer extends AudioWorkletProcessor {
        constructor() {
          super();
          this.chunks = [];
          this.offset = 0;
          this.played = 0;
          this.unreported = 0;
          this.port.onmessage = (event) => this.chunks.push(event.data);
        }

        process(inputs, outputs) {
          const out = outputs[0][0];
          let filled = 0;
          while (filled < out.length && this.chunks.length) {
            const chunk = this.chunks[0];
            const count = Math.min(out.length - filled, chunk.length - this.offset);
            out.set(chunk.subarray(this.offset, this.offset + count), filled);
            filled += count;
            this.offset += count;
            if (this.offset === chunk.length) {
              this.chunks.shift();
              this.offset = 0;
            }
          }
          out.fill(0, filled);
          if (filled > 0) {
            this.played += filled;
            this.unreported += filled;
            if (this.unreported >= 512 || !this.chunks.length) {
              this.port.postMessage(this.played);
              this.unreported = 0;
            }
          }
          return true;
        }
      }
      registerProcessor('numerology-player', NumerologyPlayer);
    },

    hook: function () {
      if (NumerologyAudio.hooked) return;
      NumerologyAudio.hooked = true;
      NumerologyPage.gestureHooks.push(NumerologyAudio.onGesture);
      NumerologyPage.sleepHooks.push(NumerologyAudio.pump);
    },

    onGesture: function () {
      var context = NumerologyAudio.context;
      if (context) {
        // A context that the browser suspended (not this page) runs again.
        if (context.state === 'suspended' && !NumerologyAudio.suspendedHere) context.resume();
        return;
      }
      var AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType) return;
      try {
        context = new AudioContextType({ sampleRate: NumerologyAudio.kSampleRate, latencyHint: 'interactive' });
      } catch (error) {
        return;
      }
      NumerologyAudio.context = context;
      context.onstatechange = NumerologyAudio.pump;
      if (context.audioWorklet) {
        NumerologyAudio.startWorklet(context);
      } else {
        NumerologyAudio.startProcessor(context);
      }
    },

    startWorklet: function (context) {
      var source = '(' + NumerologyAudio.workletMain.toString() + ')();';
      var url = URL.createObjectURL(new Blob([source], { type: 'application/javascript' }));
      context.audioWorklet.addModule(url).then(function () {
        URL.revokeObjectURL(url);
        var node = new AudioWorkletNode(context, 'numerology-player', {
          numberOfInputs: 0,
          numberOfOutputs: 1,
          outputChannelCount: [1],
        });
        node.port.onmessage = function (event) {
          NumerologyAudio.played = event.data;
          NumerologyAudio.pump();
        };
        node.connect(context.destination);
        NumerologyAudio.worklet = node;
        NumerologyAudio.pump();
      }, function () {
        NumerologyAudio.startProcessor(context);
      });
    },

    startProcessor: function (context) {
      var processor = context.createScriptProcessor(NumerologyAudio.kProcessorFrames, 0, 1);
      processor.onaudioprocess = function (event) {
        var out = event.outputBuffer.getChannelData(0);
        var device = NumerologyAudio.device;
        if (!device || !_numerologyAudioPlaying(device)) {
          out.fill(0);
          return;
        }
        var samples = _numerologyAudioRender(device, out.length) >> 2;
        out.set(HEAPF32.subarray(samples, samples + out.length));
      };
      processor.connect(context.destination);
      NumerologyAudio.processor = processor;
    },

    running: function () {
      var context = NumerologyAudio.context;
      return context !== null && context.state === 'running' &&
          (NumerologyAudio.worklet !== null || NumerologyAudio.processor !== null);
    },

    // Keeps the worklet fed, or the silent clock moving: called before every
    // sleep of the program, at every report of the worklet, at every change
    // of the context's state, and by the silent clock's own timer.
    pump: function () {
      var device = NumerologyAudio.device;
      var playing = device !== 0 && _numerologyAudioPlaying(device) !== 0;
      NumerologyAudio.keepAwake(playing);
      if (!device) return;
      if (!NumerologyAudio.running()) {
        NumerologyAudio.moveSilently(device, playing);
        return;
      }
      NumerologyAudio.silentFrom = null;
      if (NumerologyAudio.worklet) NumerologyAudio.feedWorklet(device);
    },

    // Resumes the context this page suspended when something plays, and
    // suspends it a while after the last sound.
    keepAwake: function (playing) {
      var context = NumerologyAudio.context;
      if (!context) return;
      if (playing) {
        clearTimeout(NumerologyAudio.suspendTimer);
        NumerologyAudio.suspendTimer = 0;
        if (NumerologyAudio.suspendedHere) {
          NumerologyAudio.suspendedHere = false;
          context.resume();
        }
      } else if (!NumerologyAudio.suspendedHere && !NumerologyAudio.suspendTimer) {
        NumerologyAudio.suspendTimer = setTimeout(NumerologyAudio.suspendIfQuiet, NumerologyAudio.kSuspendAfterMilliseconds);
      }
    },

    suspendIfQuiet: function () {
      NumerologyAudio.suspendTimer = 0;
      var device = NumerologyAudio.device;
      if ((device && _numerologyAudioPlaying(device)) || NumerologyAudio.context.state !== 'running') return;
      NumerologyAudio.suspendedHere = true;
      NumerologyAudio.context.suspend();
    },

    feedWorklet: function (device) {
      var port = NumerologyAudio.worklet.port;
      for (;;) {
        var buffered = NumerologyAudio.rendered - NumerologyAudio.played;
        if (buffered >= NumerologyAudio.kAheadFrames || !_numerologyAudioPlaying(device)) return;
        var count = Math.min(NumerologyAudio.kChunkFrames, NumerologyAudio.kAheadFrames - buffered);
        var samples = _numerologyAudioRender(device, count) >> 2;
        var chunk = HEAPF32.slice(samples, samples + count);
        port.postMessage(chunk, [chunk.buffer]);
        NumerologyAudio.rendered += count;
      }
    },

    moveSilently: function (device, playing) {
      clearTimeout(NumerologyAudio.silentTimer);
      NumerologyAudio.silentTimer = 0;
      if (!playing) {
        // Nothing to move: the next entry starts where the clock then stands.
        NumerologyAudio.silentFrom = null;
        return;
      }
      var now = performance.now();
      if (NumerologyAudio.silentFrom === null) NumerologyAudio.silentFrom = now;
      var perMillisecond = NumerologyAudio.kSampleRate / 1000;
      var frames = Math.floor((now - NumerologyAudio.silentFrom) * perMillisecond);
      if (frames > 0) {
        _numerologyAudioAdvance(device, frames);
        NumerologyAudio.silentFrom += frames / perMillisecond;
      }
      NumerologyAudio.silentTimer = setTimeout(NumerologyAudio.pump, NumerologyAudio.kSilentStepMilliseconds);
    },
  },

  numerologyPageStartAudio__deps: ['$NumerologyAudio'],
  numerologyPageStartAudio: function (device) {
    NumerologyAudio.hook();
    NumerologyAudio.device = device;
    NumerologyAudio.silentFrom = null;
  },

  numerologyPageStopAudio__deps: ['$NumerologyAudio'],
  numerologyPageStopAudio: function () {
    NumerologyAudio.device = 0;
    clearTimeout(NumerologyAudio.silentTimer);
    NumerologyAudio.silentTimer = 0;
  },
};

mergeInto(LibraryManager.library, NumerologyAudioLibrary);
