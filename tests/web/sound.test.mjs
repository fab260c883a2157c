// The three-sixes phrase as the page plays it: what the page sends to its
// audio destination, recorded from the graph itself, holds the 13 entries of
// the phrase at their pitches and times, and silence everywhere else.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { installAudioTap, lastEnterFrame, recordedFrom } from './support/audio_tap.mjs';
import { openPage, pressKeys } from './support/page.mjs';
import { expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { servedSiteInChromium } from './support/served_site.mjs';

const served = servedSiteInChromium();

const kRate = 48000;
// frequency (Hz, 0 for a rest) and length in eighteenths of a second: rest
// 2/3 s, rest 1/6 s, G G G, E flat 2/3 s, rest 1/18 s, rest 2/9 s, F F F,
// D 2/3 s, D 1/6 s. Octave 2 begins at middle C.
const kPhrase = [
  [0, 12], [0, 3],
  [392.00, 3], [392.00, 3], [392.00, 3],
  [311.13, 12],
  [0, 1], [0, 4],
  [349.23, 3], [349.23, 3], [349.23, 3],
  [293.66, 12], [293.66, 3],
];
const kPhraseSeconds = 65 / 18;
const kFiveMilliseconds = 0.005 * kRate;

// Each note of the phrase: where it starts and how long it sounds (7/8 of its
// length), in samples from the phrase's start.
function expectedNotes() {
  const notes = [];
  let eighteenths = 0;
  for (const [frequency, length] of kPhrase) {
    if (frequency > 0) {
      notes.push({ frequency, start: (eighteenths / 18) * kRate, sounding: ((7 / 8) * length / 18) * kRate });
    }
    eighteenths += length;
  }
  return notes;
}

// The runs of sound, each ended by at least `gap` samples of exact zeros.
function soundingRuns(samples, gap) {
  const runs = [];
  let zeros = gap;
  for (let at = 0; at < samples.length; ++at) {
    if (samples[at] === 0) {
      ++zeros;
      continue;
    }
    if (zeros >= gap) runs.push({ start: at, end: at + 1 });
    runs[runs.length - 1].end = at + 1;
    zeros = 0;
  }
  return runs;
}

function zeroCrossingFrequency(samples) {
  const crossings = [];
  for (let at = 1; at < samples.length; ++at) {
    if ((samples[at - 1] < 0) !== (samples[at] < 0)) crossings.push(at);
  }
  return (crossings.length - 1) / 2 / ((crossings[crossings.length - 1] - crossings[0]) / kRate);
}

// Types a three-sixes date up to the summary, which starts the phrase; the
// Enter that brought the summary came at queuedAt, on the context's clock.
async function startPhrase(tapOptions) {
  const confirmation = lineKeys('Anna', ...Array.from('16061986'));
  const keys = [...confirmation, ...lineKeys('y')];
  const screens = expectedScreens(keys);
  const { page, problems } = await openPage(served.launched.browser, served.site,
    (opened) => installAudioTap(opened, tapOptions));
  await waitForScreen(page, screens[0], 'the title screen');
  await pressKeys(page, [...confirmation, 'y']);
  await waitForScreen(page, screens[keys.length - 1], 'the confirmation question answered');
  // A reader takes a while over the question: meanwhile the silent context is
  // suspended, and the phrase has to wake it.
  await page.waitForFunction(() => window.numerologyAudioTap.context?.state === 'suspended', { timeout: 8000 });
  await pressKeys(page, ['Enter']);
  await waitForScreen(page, screens[keys.length], 'the summary with the warning');
  const queuedAt = await lastEnterFrame(page);
  assert.notEqual(queuedAt, null, 'the first key made the audio context');
  return { page, problems, queuedAt };
}

async function recordingUntil(page, from, seconds) {
  await page.waitForFunction((start, length) => {
    const blocks = window.numerologyAudioTap.blocks;
    return blocks.length && blocks[blocks.length - 1].frame >= start + length;
  }, { polling: 100, timeout: 15000 }, from, seconds * kRate);
  return recordedFrom(page, from);
}

// The phrase from the page's audio graph, and a while after it; meanwhile
// does (page) what the test asks.
async function recordPhrase(tapOptions, meanwhile = async () => {}) {
  const { page, problems, queuedAt } = await startPhrase(tapOptions);
  await meanwhile(page);
  const recording = await recordingUntil(page, queuedAt, kPhraseSeconds + 0.5);
  await page.close();
  return { queuedAt, recording, problems };
}

// latest: how long after the Enter the phrase may start, in seconds;
// dropout: the longest silence inside a note that still counts as one note.
function checkPhrase({ queuedAt, recording }, { latest, dropout }) {
  assert.ok(recording.contiguous, 'the recording has no gaps');
  assert.equal(recording.sampleRate, kRate);

  const runs = soundingRuns(recording.samples, dropout + 1);
  const notes = expectedNotes();
  assert.equal(runs.length, notes.length, `${notes.length} notes sound, each with silence after it`);
  // The phrase starts with its two rests, at the Enter that brought it (the
  // page's thread takes a moment to render it, and the sound's buffers take
  // their time); the first G follows 5/6 s later.
  const phraseStart = runs[0].start - notes[0].start;
  const delay = (recording.firstFrame + phraseStart - queuedAt) / kRate;
  assert.ok(delay > -0.005 && delay < latest, `the two opening rests: the phrase starts ${delay} s after the Enter`);
  notes.forEach((note, index) => {
    const run = runs[index];
    const what = `note ${index + 1} of ${notes.length}`;
    assert.ok(Math.abs(run.start - phraseStart - note.start) <= kFiveMilliseconds, `${what} starts on time`);
    assert.ok(Math.abs(run.end - run.start - note.sounding) <= kFiveMilliseconds, `${what} sounds 7/8 of its length`);
    const frequency = zeroCrossingFrequency(recording.samples.subarray(run.start, run.end));
    assert.ok(Math.abs(frequency - note.frequency) <= note.frequency * 0.005, `${what} at ${frequency} Hz, not ${note.frequency}`);
  });
  const lastEnd = runs[runs.length - 1].end;
  assert.ok(recording.samples.subarray(lastEnd).every((sample) => sample === 0), 'silence after the phrase');
}

test('the page plays the three-sixes phrase: 13 entries at their pitches and times, silence between', async () => {
  const played = await recordPhrase();
  // The worklet has the whole phrase at once, and never runs dry.
  checkPhrase(played, { latest: 0.1, dropout: 0 });
  assert.deepEqual(played.problems, []);
});

test("the phrase stays whole while the page's thread stalls for a quarter of a second, four times", async () => {
  const stalls = async (page) => page.evaluate(() => {
    // A garbage collection, a slow phone, another script: nothing runs meanwhile.
    const stall = () => {
      const end = performance.now() + 250;
      while (performance.now() < end);
    };
    for (const at of [100, 800, 1500, 2200]) setTimeout(stall, at);
  });
  const played = await recordPhrase(undefined, stalls);
  checkPhrase(played, { latest: 0.1, dropout: 0 });
  assert.deepEqual(played.problems, []);
});

test('a program that ends while the phrase plays lets it play out, then ends', async () => {
  const ending = async (page) => {
    // No graph, no new calculation, not the same again: the end, before the
    // phrase is over.
    await pressKeys(page, lineKeys('n', 'n', 'n'));
    await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
  };
  const played = await recordPhrase(undefined, ending);
  checkPhrase(played, { latest: 0.1, dropout: 0 });
  assert.deepEqual(played.problems, []);
});

test('without AudioWorklet, as on an insecure origin, a ScriptProcessorNode plays the same phrase', async () => {
  const played = await recordPhrase({ withoutAudioWorklet: true });
  // The script processor fills buffers of 4096 samples, two of them queued.
  // It runs on the page's thread, where a busy moment can cost a render
  // quantum of sound (128 samples): the reason the page prefers a worklet.
  checkPhrase(played, { latest: 0.25, dropout: 128 });
  // The browser's own word on the fallback, and nothing else.
  assert.deepEqual(played.problems.map((problem) => problem.includes('ScriptProcessorNode is deprecated')), [true]);
});

test('a new calculation while the phrase plays fades the sounding note out at once, without a click', async () => {
  const { page, problems, queuedAt } = await startPhrase();
  const eFlat = expectedNotes()[3];
  // No graph; the new calculation is asked for while the E flat sounds.
  await pressKeys(page, [...lineKeys('n'), 'y']);
  await page.waitForFunction((frame) => {
    const context = window.numerologyAudioTap.context;
    return context.currentTime * context.sampleRate >= frame;
  }, { polling: 5, timeout: 10000 }, queuedAt + eFlat.start + eFlat.sounding / 2);
  await pressKeys(page, ['Enter']);
  const resetAt = await lastEnterFrame(page);
  // Silent again, the context is suspended: the recording is complete.
  await page.waitForFunction(() => window.numerologyAudioTap.context.state === 'suspended', { timeout: 10000 });
  const recording = await recordedFrom(page, queuedAt);
  await page.close();
  assert.ok(recording.contiguous, 'the recording has no gaps');

  const samples = recording.samples;
  let last = samples.length - 1;
  while (last >= 0 && samples[last] === 0) --last;
  const lastFrame = recording.firstFrame + last;
  assert.ok(lastFrame > resetAt && lastFrame < queuedAt + eFlat.start + eFlat.sounding,
    'the phrase stops in its E flat, after the answer');
  // The note goes from full level to silence over the fade (2 ms), never
  // rising: a cut would end at full level.
  const fade = Array.from(samples.subarray(last - 95, last + 1), Math.abs);
  assert.ok(Math.abs(samples[last - 100]) > 0.15, 'full level just before the fade');
  assert.ok(fade.every((level, at) => at === 0 || level <= fade[at - 1]), 'the level only falls');
  assert.ok(fade.at(-1) < 0.01, `the last sample is all but silent: ${fade.at(-1)}`);
  assert.deepEqual(problems, []);
});
