// The headless backend's pictures of a scripted run (the native web_screens),
// and the page's canvas compared with them pixel for pixel, the blinking
// cursor's underline aside.
import { execFileSync } from 'node:child_process';

const kWidth = 640;
const kHeight = 480;
const kHeader = 2 + 16 * 3;
const kFrameBytes = kHeader + kWidth * kHeight;

// Keys as the page's tests name them: single characters, or Enter,
// Backspace, ArrowLeft, Escape.
const scriptCharacters = { Enter: '\n', Backspace: '\b', Escape: '\x1b', ArrowLeft: '\x02' };

export function keyScript(keys) {
  return keys.map((key) => scriptCharacters[key] ?? key).join('');
}

// The keys that type each line and end it with Enter.
export function lineKeys(...lines) {
  return lines.flatMap((line) => [...Array.from(line), 'Enter']);
}

// The screens shown each time the program asks for a key: the first before
// the first key, then one after each key up to the last the program reads.
export function expectedScreens(keys) {
  const program = process.env.NUMEROLOGY_WEB_SCREENS;
  if (!program) throw new Error('NUMEROLOGY_WEB_SCREENS names the native web_screens program');
  const output = execFileSync(program, [keyScript(keys)], { maxBuffer: 1 << 30 });
  if (output.length % kFrameBytes !== 0) throw new Error(`web_screens wrote ${output.length} bytes`);
  const screens = [];
  for (let offset = 0; offset < output.length; offset += kFrameBytes) {
    const frame = output.subarray(offset, offset + kFrameBytes);
    screens.push({
      cursorRow: frame[0],
      cursorColumn: frame[1],
      palette: frame.subarray(2, kHeader).toString('base64'),
      pixels: frame.subarray(kHeader).toString('base64'),
    });
  }
  return screens;
}

// The text of the same screens, each as its 25 rows the way the program gives
// them out: U+FFFD where graphics drew over a cell.
export function expectedRows(keys) {
  const program = process.env.NUMEROLOGY_WEB_SCREENS;
  const lines = execFileSync(program, ['--rows', keyScript(keys)], { maxBuffer: 1 << 30 }).toString('utf8').split('\n');
  const screens = [];
  for (let at = 0; at + 25 <= lines.length; at += 25) screens.push(lines.slice(at, at + 25));
  return screens;
}

// Defines, in every document the page loads, the comparison of its canvas
// with a screen.
export async function installCanvasCheck(page) {
  await page.evaluateOnNewDocument(() => {
    // Quick enough not to hold up the page's thread, which feeds its sound.
    const decode = (base64) => {
      const binary = atob(base64);
      const bytes = new Uint8Array(binary.length);
      for (let at = 0; at < binary.length; ++at) bytes[at] = binary.charCodeAt(at);
      return bytes;
    };
    window.numerologyTest = {
      expect(screen) {
        this.palette = decode(screen.palette);
        this.pixels = decode(screen.pixels);
        this.underlineTop = screen.cursorRow * 16 - 2;
        this.underlineLeft = (screen.cursorColumn - 1) * 8;
      },
      // The canvas's pixels, read through a copy of the test's own, made for reading.
      shownPixels() {
        if (!this.copy) {
          this.copy = document.createElement('canvas');
          this.copy.width = 640;
          this.copy.height = 480;
          this.copyContext = this.copy.getContext('2d', { willReadFrequently: true });
        }
        this.copyContext.drawImage(document.getElementById('screen'), 0, 0);
        return this.copyContext.getImageData(0, 0, 640, 480).data;
      },
      // The colour of one pixel of the canvas, as "red,green,blue".
      pixel(x, y) {
        const at = (y * 640 + x) * 4;
        return Array.from(this.shownPixels().subarray(at, at + 3)).join(',');
      },
      // Pixels of the canvas that differ from the expected screen.
      differences() {
        const shown = this.shownPixels();
        let count = 0;
        for (let y = 0; y < 480; ++y) {
          const underline = y >= this.underlineTop && y < this.underlineTop + 2;
          for (let x = 0; x < 640; ++x) {
            if (underline && x >= this.underlineLeft && x < this.underlineLeft + 8) continue;
            const colour = this.pixels[y * 640 + x] * 3;
            const at = (y * 640 + x) * 4;
            if (shown[at] !== this.palette[colour] || shown[at + 1] !== this.palette[colour + 1] ||
                shown[at + 2] !== this.palette[colour + 2]) {
              ++count;
            }
          }
        }
        return count;
      },
    };
  });
}

// Waits until the canvas shows the screen; fails, saying how many pixels
// differ, when it does not within a few seconds.
export async function waitForScreen(page, screen, what) {
  await page.evaluate((expected) => window.numerologyTest.expect(expected), screen);
  try {
    await page.waitForFunction(() => window.numerologyTest.differences() === 0, { polling: 20, timeout: 8000 });
  } catch {
    const differences = await page.evaluate(() => window.numerologyTest.differences());
    throw new Error(`${what}: the canvas differs from the headless picture in ${differences} pixels`);
  }
}
