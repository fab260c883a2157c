// The one module that knows the viewport: it sizes the canvas to fill the
// place the page gives it and keeps the typing row in view when a phone's
// keyboard covers part of the page. The canvas's bitmap stays 640x480; only
// its CSS size changes, drawn without smoothing (image-rendering: pixelated).

const kWidth = 640;
const kHeight = 480;
// A whole number of device pixels for each screen pixel is the sharpest, and
// taken when it gives at least this share of the largest size that fits.
const kWholeScaleShare = 0.9;
// Room kept below the typing row when the page moves it into view.
const kTypingRowMargin = 8;

// page: the element that holds the canvas and the controls, laid out by CSS
// in a column, or in a row on a wide, short touch screen; controls: what
// shares the page with the canvas; typingRowBottom(): the pixel line of the
// screen below the typing row, or 0 when no line is typed.
export function createFit({ page, canvas, controls, typingRowBottom }) {
  const controller = new AbortController();
  const { signal } = controller;
  let scale = 1;
  let resolution = null;

  const viewport = () => {
    const visual = window.visualViewport;
    return { width: window.innerWidth, height: window.innerHeight,
      visibleTop: visual?.offsetTop ?? 0, visibleHeight: visual?.height ?? window.innerHeight };
  };

  // The largest scale that fits the room, or the largest whole number of
  // device pixels when that comes near it.
  const scaleFor = (width, height) => {
    const ratio = window.devicePixelRatio || 1;
    const largest = Math.max(0, Math.min(width / kWidth, height / kHeight));
    const whole = Math.floor(largest * ratio) / ratio;
    if (whole >= largest * kWholeScaleShare) return whole;
    // Whole device pixels for the canvas's size, so that its edge is sharp.
    return Math.floor(largest * kWidth * ratio) / (kWidth * ratio);
  };

  const fit = () => {
    const { width, height } = viewport();
    const inRow = getComputedStyle(page).flexDirection === 'row';
    // Whole pixels up: the controls' text may be a fraction of a pixel taller
    // than offsetHeight says, which would push the screen out of the window.
    const taken = controls.getBoundingClientRect();
    // The room the page keeps at its right, for what stands beside the screen.
    const beside = parseFloat(getComputedStyle(page).paddingRight) || 0;
    const room = inRow
      ? { width: width - beside - Math.ceil(taken.width), height }
      : { width: width - beside, height: height - Math.ceil(taken.height) };
    scale = scaleFor(room.width, room.height);
    canvas.style.width = `${kWidth * scale}px`;
    canvas.style.height = `${kHeight * scale}px`;
    keepTypingRowInView();
    watchResolution();
  };

  // A phone's keyboard shortens the visible part of the page: the page moves
  // up just enough that the row being typed stays above it.
  const keepTypingRowInView = () => {
    page.style.transform = '';
    const bottom = typingRowBottom();
    if (bottom === 0) return;
    const { visibleTop, visibleHeight } = viewport();
    const rowBottom = canvas.getBoundingClientRect().top + bottom * scale + kTypingRowMargin;
    const covered = rowBottom - (visibleTop + visibleHeight);
    if (covered > 0) page.style.transform = `translateY(${-covered}px)`;
  };

  // A window moved to a screen of another pixel density refits, as a zoom does.
  const watchResolution = () => {
    resolution?.removeEventListener('change', fit);
    resolution = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    resolution.addEventListener('change', fit, { signal });
  };

  window.addEventListener('resize', fit, { signal });
  window.addEventListener('orientationchange', fit, { signal });
  window.visualViewport?.addEventListener('resize', fit, { signal });
  window.visualViewport?.addEventListener('scroll', keepTypingRowInView, { signal });
  document.addEventListener('fullscreenchange', fit, { signal });
  fit();

  return {
    fit,
    keepTypingRowInView,
    close() {
      controller.abort();
    },
  };
}
