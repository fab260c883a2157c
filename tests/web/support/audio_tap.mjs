// A tap on the page's audio graph: whatever node the page connects to its
// audio destination is also connected to a recorder of the test's own, which
// keeps every sample with the frame of the context's clock it was played at.

// With withoutAudioWorklet, the page sees no AudioWorklet, as on an insecure
// origin; the tap itself still records through one.
export async function installAudioTap(page, { withoutAudioWorklet = false } = {}) {
  await page.evaluateOnNewDocument((hideWorklet) => {
    const audioWorklet = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, 'audioWorklet').get;
    if (hideWorklet) Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', { get: () => undefined });
    // It posts about every 85 ms, so as not to crowd the page's thread, which
    // renders the page's sound.
    const recorderSource = `
      class TapRecorder extends AudioWorkletProcessor {
        constructor() {
          super();
          this.samples = new Float32Array(4096);
          this.length = 0;
          this.frame = 0;
        }
        process(inputs) {
          const channel = inputs[0] && inputs[0][0];
          if (!channel) return true;
          if (this.length > 0 && this.frame + this.length !== currentFrame) this.post();
          if (this.length === 0) this.frame = currentFrame;
          this.samples.set(channel, this.length);
          this.length += channel.length;
          if (this.length + channel.length > this.samples.length) this.post();
          return true;
        }
        post() {
          this.port.postMessage({ frame: this.frame, samples: this.samples.slice(0, this.length) });
          this.length = 0;
        }
      }
      registerProcessor('tap-recorder', TapRecorder);`;
    const connect = AudioNode.prototype.connect;
    const tap = { context: null, blocks: [], enterFrames: [] };
    window.numerologyAudioTap = tap;
    // When each Enter came, on the context's clock.
    window.addEventListener('keydown', (event) => {
      const context = tap.context;
      if (event.key === 'Enter' && context) tap.enterFrames.push(Math.round(context.currentTime * context.sampleRate));
    }, true);
    AudioNode.prototype.connect = function (target, ...rest) {
      const result = connect.call(this, target, ...rest);
      if (target instanceof AudioDestinationNode) {
        const source = this;
        const context = source.context;
        tap.context = context;
        const url = URL.createObjectURL(new Blob([recorderSource], { type: 'application/javascript' }));
        audioWorklet.call(context).addModule(url).then(() => {
          const recorder = new AudioWorkletNode(context, 'tap-recorder', { numberOfOutputs: 1, outputChannelCount: [1] });
          recorder.port.onmessage = (event) => tap.blocks.push(event.data);
          // Silent, but joined to the destination so that the graph pulls it.
          const mute = context.createGain();
          mute.gain.value = 0;
          connect.call(source, recorder);
          connect.call(recorder, mute);
          connect.call(mute, context.destination);
        });
      }
      return result;
    };
  }, withoutAudioWorklet);
}

// When the last Enter came, on the context's clock, in frames.
export function lastEnterFrame(page) {
  return page.evaluate(() => window.numerologyAudioTap.enterFrames.at(-1) ?? null);
}

// Everything recorded from the frame on: the samples, without gaps, from
// the first block at or after it.
export async function recordedFrom(page, fromFrame) {
  const recorded = await page.evaluate((from) => {
    const tap = window.numerologyAudioTap;
    const blocks = tap.blocks.filter((block) => block.frame >= from);
    const length = blocks.reduce((total, block) => total + block.samples.length, 0);
    const samples = new Float32Array(length);
    let at = 0;
    let contiguous = true;
    for (const block of blocks) {
      if (at > 0 && block.frame !== blocks[0].frame + at) contiguous = false;
      samples.set(block.samples, at);
      at += block.samples.length;
    }
    let binary = '';
    const bytes = new Uint8Array(samples.buffer);
    for (let offset = 0; offset < bytes.length; offset += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(offset, offset + 0x8000));
    }
    return {
      firstFrame: blocks.length ? blocks[0].frame : null,
      sampleRate: tap.context.sampleRate,
      contiguous,
      samples: btoa(binary),
    };
  }, fromFrame);
  const bytes = Buffer.from(recorded.samples, 'base64');
  return {
    firstFrame: recorded.firstFrame,
    sampleRate: recorded.sampleRate,
    contiguous: recorded.contiguous,
    samples: new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4),
  };
}
