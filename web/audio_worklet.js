// The page's sound on the audio thread: plays the samples the page hands on,
// each run of them placed at the player's sample position it starts from,
// silence when none is left, and reports the position it has played up to,
// which is the player's clock. A run that starts before the end of those
// already held replaces them from there on: what the player is to sound has
// changed. One that starts before what is already played, moves the clock
// back to it: the player's clock is what the samples say. Each report names
// the latest cut it knows of, so that the page can tell reports of samples
// since dropped.

const kReportEveryFrames = 512;

class NumerologyPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    // Runs of samples { from, samples }, one after the other from `position` on.
    this.runs = [];
    this.offset = 0; // into the first run
    this.position = 0;
    this.end = 0;
    this.unreported = 0;
    this.cut = 0;
    this.port.onmessage = (event) => this.take(event.data);
  }

  take({ from, cut, samples }) {
    this.cut = cut;
    if (from !== this.end) this.cutAt(from);
    if (samples.length) this.runs.push({ from, samples });
    this.end = from + samples.length;
  }

  // Drops every sample from the position on.
  cutAt(position) {
    if (position <= this.position || position > this.end) {
      this.runs = [];
      this.offset = 0;
      this.position = position;
      return;
    }
    while (this.runs.length) {
      const run = this.runs.at(-1);
      if (run.from >= position) {
        this.runs.pop();
        continue;
      }
      run.samples = run.samples.subarray(0, position - run.from);
      break;
    }
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let filled = 0;
    while (filled < out.length && this.runs.length) {
      const { samples } = this.runs[0];
      const count = Math.min(out.length - filled, samples.length - this.offset);
      out.set(samples.subarray(this.offset, this.offset + count), filled);
      filled += count;
      this.offset += count;
      if (this.offset === samples.length) {
        this.runs.shift();
        this.offset = 0;
      }
    }
    out.fill(0, filled);
    if (filled > 0) {
      this.position += filled;
      this.unreported += filled;
      if (this.unreported >= kReportEveryFrames || !this.runs.length) {
        this.port.postMessage({ position: this.position, cut: this.cut });
        this.unreported = 0;
      }
    }
    return true;
  }
}

registerProcessor('numerology-player', NumerologyPlayer);
