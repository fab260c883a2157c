// The program's picture on the canvas, and the input cursor blinking over it.
// The canvas keeps the picture's 640x480 pixels; only its CSS size changes
// (fit.js). The page around it takes colour 0, the screen's border colour.

const kWidth = 640;
const kHeight = 480;

const sameArea = (one, other) =>
  one.x === other.x && one.y === other.y && one.width === other.width && one.height === other.height;

export function createScreenView(canvas, surround) {
  const context = canvas.getContext('2d', { alpha: false });
  // The picture without the cursor, to draw the cursor over and to put back.
  const picture = context.createImageData(kWidth, kHeight);
  picture.data.fill(0xff);
  const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
  let blink = { halfPeriodMilliseconds: 270, halfPeriodsBeforeRest: 0 };
  let cursor = { visible: false, row: 1, column: 1, area: { x: 0, y: 0, width: 0, height: 0 }, colour: '' };
  let cursorShown = false;
  let blinkTimer = 0;
  let halfPeriods = 0; // since the cursor last moved
  let border = '';

  // Paints the cursor over the picture, or puts the picture's own pixels back
  // where it stood.
  const drawCursor = (shown) => {
    const { x, y, width, height } = cursor.area;
    cursorShown = shown;
    if (shown) {
      context.fillStyle = cursor.colour;
      context.fillRect(x, y, width, height);
    } else {
      context.putImageData(picture, 0, 0, x, y, width, height);
    }
  };

  const stopBlinking = () => {
    clearTimeout(blinkTimer);
    blinkTimer = 0;
  };

  // Under reduced motion the cursor never blinks: it stays shown.
  const turn = () => {
    drawCursor(!cursorShown);
    halfPeriods += 1;
    const resting = cursorShown && (halfPeriods >= blink.halfPeriodsBeforeRest || reducedMotion.matches);
    blinkTimer = resting ? 0 : setTimeout(turn, blink.halfPeriodMilliseconds);
  };

  const setBorder = (red, green, blue) => {
    const colour = `rgb(${red}, ${green}, ${blue})`;
    if (colour === border) return;
    border = colour;
    surround.style.backgroundColor = colour;
    // The text around the screen stays readable on any border.
    surround.style.color = red + green + blue > 384 ? '#202020' : '#e0e0e0';
  };

  return {
    configureBlink(timing) {
      blink = timing;
    },

    showPicture(pixels, palette, firstLine, lineCount) {
      const rgba = picture.data;
      const end = (firstLine + lineCount) * kWidth;
      for (let at = firstLine * kWidth; at < end; ++at) {
        const colour = pixels[at] * 3;
        const out = at * 4;
        rgba[out] = palette[colour];
        rgba[out + 1] = palette[colour + 1];
        rgba[out + 2] = palette[colour + 2];
      }
      context.putImageData(picture, 0, 0, 0, firstLine, kWidth, lineCount);
      if (cursorShown) drawCursor(true);
      setBorder(palette[0], palette[1], palette[2]);
    },

    // True when the cursor has moved (or shown or gone), not just changed colour.
    showCursor(next) {
      const moved = next.visible !== cursor.visible || !sameArea(next.area, cursor.area);
      const wasShown = cursorShown;
      if (wasShown) drawCursor(false);
      cursor = next;
      if (!moved) {
        // Only the colour changed: the blink goes on as it was.
        if (wasShown) drawCursor(true);
        return false;
      }
      stopBlinking();
      // A cursor that has just moved shows at once, so the eye can follow it.
      halfPeriods = 0;
      if (next.visible) turn();
      return true;
    },

    // A key starts the blink again where the cursor stands.
    keyTyped() {
      if (!cursor.visible || blinkTimer) return;
      stopBlinking();
      halfPeriods = 0;
      cursorShown = false;
      turn();
    },

    hideCursor() {
      stopBlinking();
      if (cursorShown) drawCursor(false);
      cursor = { ...cursor, visible: false };
    },

    // The pixel line just below the typing row, for keeping it in view.
    typingRowBottom() {
      return cursor.area.y + cursor.area.height;
    },

    close() {
      stopBlinking();
    },
  };
}
