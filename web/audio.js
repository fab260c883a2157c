// The page's sound. The audio context is made at the first user gesture
// (browsers allow sound only after one, and making it at start-up would slow
// the first frame). An AudioWorklet (audio_worklet.js) plays the samples: it
// cannot call into the program, so this thread renders everything queued,
// seconds ahead, and hands it on, so that no stall of this thread is heard;
// the worklet reports the player's position it has played up to, which moves
// the player's clock. Where AudioWorklet is missing (an insecure origin), a
// ScriptProcessorNode renders on this thread instead. Until either runs, the
// player's clock moves along the page's clock, silently. A running audio
// context costs the browser processor time even in silence, so it is
// suspended while nothing plays and resumed when something does.

const kSampleRate = 48000;
// How far the samples handed on may run ahead of those played: more than a
// whole phrase, so that the page's thread can stall through one unheard.
const kAheadFrames = 8 * kSampleRate;
const kChunkFrames = 8192;
// The longest buffer, since the fallback renders on this busy thread.
const kProcessorFrames = 4096;
// How often the silent clock moves while something plays.
const kSilentStepMilliseconds = 20;
// How long the context runs on in silence before it is suspended.
const kSuspendAfterMilliseconds = 2000;

// device, while the program plays: { render(frames), advance(frames),
// playing(), playedTo(position) (giving the player's clock), aheadFrom(),
// aheadPending(), renderAhead(frames) }
// (console/web/web_audio.h).
export function createAudio() {
  let device = null;
  let context = null;
  let worklet = null;
  let processor = null;
  let played = 0; // the player's position the worklet has played up to
  let handedUntil = 0; // and where the samples handed to it end
  // Counts the times the samples handed on were cut short: a report the
  // worklet sent before it took the latest cut is of samples since dropped.
  let cuts = 0;
  let silentFrom = null;
  let silentTimer = 0;
  let suspendTimer = 0;
  let suspendedHere = false;

  const isPlaying = () => device !== null && device.playing();

  const running = () => context !== null && context.state === 'running' && (worklet !== null || processor !== null);

  // Keeps the worklet fed, or the silent clock moving: called before every
  // sleep of the program, at every report of the worklet, at every change
  // of the context's state, and by the silent clock's own timer.
  const pump = () => {
    const playing = isPlaying();
    keepAwake(playing);
    if (device === null) return;
    if (!running()) {
      moveSilently(playing);
      return;
    }
    silentFrom = null;
    if (worklet !== null) feedWorklet();
  };

  // Resumes the context this page suspended when something plays, and
  // suspends it a while after the last sound.
  const keepAwake = (playing) => {
    if (context === null) return;
    if (playing) {
      clearTimeout(suspendTimer);
      suspendTimer = 0;
      if (suspendedHere) {
        suspendedHere = false;
        context.resume();
      }
    } else if (!suspendedHere && !suspendTimer) {
      suspendTimer = setTimeout(suspendIfQuiet, kSuspendAfterMilliseconds);
    }
  };

  const suspendIfQuiet = () => {
    suspendTimer = 0;
    if (isPlaying() || context.state !== 'running') return;
    suspendedHere = true;
    context.suspend();
  };

  // The worklet holds the samples from the player's position on; those from
  // a change on are handed on again.
  const feedWorklet = () => {
    const { port } = worklet;
    const clock = device.playedTo(played);
    let from = device.aheadFrom();
    if (from !== handedUntil) {
      // What was handed on from here is void.
      cuts += 1;
      port.postMessage({ from, cut: cuts, samples: new Float32Array(0) });
    }
    while (device.aheadPending() && from - clock < kAheadFrames) {
      const samples = device.renderAhead(kChunkFrames).slice();
      const { length } = samples;
      if (!length) break;
      // Handed on whole: the samples are the worklet's from here.
      port.postMessage({ from, cut: cuts, samples }, [samples.buffer]);
      from += length;
    }
    handedUntil = from;
  };

  const moveSilently = (playing) => {
    clearTimeout(silentTimer);
    silentTimer = 0;
    if (!playing) {
      // Nothing to move: the next entry starts where the clock then stands.
      silentFrom = null;
      return;
    }
    const now = performance.now();
    if (silentFrom === null) silentFrom = now;
    const perMillisecond = kSampleRate / 1000;
    const frames = Math.floor((now - silentFrom) * perMillisecond);
    if (frames > 0) {
      device.advance(frames);
      silentFrom += frames / perMillisecond;
    }
    silentTimer = setTimeout(pump, kSilentStepMilliseconds);
  };

  const startWorklet = async () => {
    try {
      await context.audioWorklet.addModule(new URL('./audio_worklet.js', import.meta.url));
    } catch {
      startProcessor();
      return;
    }
    const node = new AudioWorkletNode(context, 'numerology-player', {
      numberOfInputs: 0,
      numberOfOutputs: 1,
      outputChannelCount: [1],
    });
    node.port.onmessage = (event) => {
      const { position, cut } = event.data;
      if (cut !== cuts) return;
      played = position;
      pump();
    };
    node.connect(context.destination);
    worklet = node;
    pump();
  };

  const startProcessor = () => {
    processor = context.createScriptProcessor(kProcessorFrames, 0, 1);
    processor.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      if (!isPlaying()) {
        out.fill(0);
        return;
      }
      out.set(device.render(out.length));
    };
    processor.connect(context.destination);
  };

  const onGesture = () => {
    if (context !== null) {
      // A context that the browser suspended (not this page) runs again.
      if (context.state === 'suspended' && !suspendedHere) context.resume();
      return;
    }
    if (typeof AudioContext === 'undefined') return;
    try {
      context = new AudioContext({ sampleRate: kSampleRate, latencyHint: 'interactive' });
    } catch {
      return;
    }
    context.onstatechange = pump;
    if (context.audioWorklet) {
      startWorklet();
    } else {
      startProcessor();
    }
  };

  return {
    onGesture,
    pump,
    start(playedDevice) {
      device = playedDevice;
      silentFrom = null;
    },
    stop() {
      device = null;
      clearTimeout(silentTimer);
      silentTimer = 0;
    },
  };
}
