// eslint for the page's JavaScript and its tests, run from the top of the
// source tree (scripts/lint.sh): one block for each kind of file.
import js from '@eslint/js';
import globals from 'globals';

// Only web/fit.js knows the viewport: everyone else asks it.
const viewportNames = ['devicePixelRatio', 'visualViewport', 'innerWidth', 'innerHeight'];
const viewportMessage = 'the viewport is web/fit.js\'s to read';

const style = {
  'no-var': 'error',
  'prefer-const': 'error',
  eqeqeq: 'error',
  'no-implicit-globals': 'error',
  'no-unused-vars': ['error', { caughtErrors: 'all' }],
  // Formatting.
  indent: ['error', 2, { SwitchCase: 1, ignoredNodes: ['ConditionalExpression'] }],
  quotes: ['error', 'single', { avoidEscape: true }],
  semi: ['error', 'always'],
  'comma-dangle': ['error', 'always-multiline'],
  'arrow-parens': ['error', 'always'],
  'object-curly-spacing': ['error', 'always'],
  'max-len': ['error', { code: 120, ignoreUrls: true, ignoreStrings: true, ignoreTemplateLiterals: true }],
  'no-trailing-spaces': 'error',
  'eol-last': 'error',
};

export default [
  { linterOptions: { reportUnusedDisableDirectives: 'error' } },
  { ignores: ['build/**', '**/node_modules/**'] },
  js.configs.recommended,
  { rules: style },
  {
    files: ['web/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
    rules: {
      'no-restricted-globals': ['error', ...viewportNames.map((name) => ({ name, message: viewportMessage }))],
      'no-restricted-properties': ['error',
        ...viewportNames.map((property) => ({ object: 'window', property, message: viewportMessage }))],
    },
  },
  {
    files: ['web/fit.js'],
    rules: { 'no-restricted-globals': 'off', 'no-restricted-properties': 'off' },
  },
  {
    files: ['web/audio_worklet.js'],
    languageOptions: { globals: globals.audioWorklet },
  },
  {
    // Emscripten's libraries: scripts that its compiler reads, whose entries
    // run inside the program's module with the names it defines.
    files: ['console/web/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        mergeInto: 'readonly',
        LibraryManager: 'readonly',
        Module: 'readonly',
        Asyncify: 'readonly',
        HEAPU8: 'readonly',
        HEAPU32: 'readonly',
        UTF8ToString: 'readonly',
        HEAPF32: 'readonly',
        _numerologyAudioRender: 'readonly',
        _numerologyAudioAdvance: 'readonly',
        _numerologyAudioPlaying: 'readonly',
        _numerologyAudioPlayedTo: 'readonly',
        _numerologyAudioAheadFrom: 'readonly',
        _numerologyAudioAheadPending: 'readonly',
        _numerologyAudioRenderAhead: 'readonly',
        _numerologyAudioSamples: 'readonly',
      },
    },
    rules: {
      // The jsifier prints an entry from its first `function` keyword on.
      'object-shorthand': ['error', 'never'],
      'prefer-arrow-callback': 'off',
    },
  },
  {
    // The tests run under node and hand functions to the page.
    files: ['tests/web/**/*.mjs', 'benchmarks/web/**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
];
