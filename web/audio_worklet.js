// The page's sound on the audio thread: plays the chunks of samples the page
// posts, in order, silence when none is left, and reports how many it has
// played, which is the player's clock.

const kReportEveryFrames = 512;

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
      if (this.unreported >= kReportEveryFrames || !this.chunks.length) {
        this.port.postMessage(this.played);
        this.unreported = 0;
      }
    }
    return true;
  }
}

registerProcessor('numerology-player', NumerologyPlayer);
