// Emscripten's library for minimal_page.cpp: the canvas that the page hands
// the program as Module.canvas, and its keys.
/* global mergeInto, LibraryManager, Module, HEAPU8, _minimalPageKey, window, ImageData */
mergeInto(LibraryManager.library, {
  minimalPagePut: function (rgba, firstLine, lineCount) {
    if (!Module.minimalContext) {
      Module.minimalContext = Module.canvas.getContext('2d', { alpha: false });
      window.addEventListener('keydown', function (event) {
        event.preventDefault();
        _minimalPageKey();
      });
    }
    const width = Module.canvas.width;
    const lines = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * 4 * lineCount), width, lineCount);
    Module.minimalContext.putImageData(lines, 0, firstLine);
  },
  minimalPagePut__deps: ['minimalPageKey'],
});
