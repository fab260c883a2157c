// The native numerology-card, which the page's card must match: its text and
// its pictures of a reading, and whether it refuses one.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

function program() {
  const path = process.env.NUMEROLOGY_CARD;
  if (!path) throw new Error('NUMEROLOGY_CARD names the native numerology-card');
  return path;
}

export function nativeText(name, date) {
  return execFileSync(program(), [`--name=${name}`, '--', date]);
}

// The reading's values, as --json gives them.
export function nativeJson(name, date) {
  return JSON.parse(execFileSync(program(), [`--name=${name}`, '--json', '--', date]).toString('utf8'));
}

// The exit status for a reading; 2 is a refused argument.
export function nativeStatus(name, date) {
  return spawnSync(program(), [`--name=${name}`, '--', date]).status;
}

// { fileName: bytes } of every picture.
export function nativePictures(name, date) {
  const directory = mkdtempSync(join(tmpdir(), 'numerology-card-'));
  try {
    execFileSync(program(), [`--name=${name}`, `--png=${directory}`, '--', date]);
    return Object.fromEntries(readdirSync(directory).map((file) => [file, readFileSync(join(directory, file))]));
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// The page's card code as built for node (wasm_card), behind the page's own
// web/card.js.
export async function wasmCard() {
  const path = process.env.NUMEROLOGY_WASM_CARD;
  if (!path) throw new Error('NUMEROLOGY_WASM_CARD names the card module built for node');
  const createNumerologyCard = createRequire(import.meta.url)(path);
  const { createCard } = await import('../../../web/card.js');
  return createCard(await createNumerologyCard());
}
