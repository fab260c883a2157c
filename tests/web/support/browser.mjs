// Debian's Chromium or Firefox ESR, headless, driven by puppeteer-core, which
// never downloads a browser of its own: Chromium through its DevTools
// protocol, Firefox through WebDriver BiDi. The machine may have no network
// beyond its package archives, so everything that would call out is
// switched off.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const chromium = process.env.NUMEROLOGY_CHROMIUM ?? '/usr/bin/chromium';
const firefox = process.env.NUMEROLOGY_FIREFOX ?? '/usr/bin/firefox-esr';

// Besides what puppeteer sets for any automated Firefox.
const quietFirefox = {
  'app.update.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'extensions.update.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
};

// NUMEROLOGY_BROWSER=firefox for the tests that run in both.
export async function launchChosenBrowser() {
  if (process.env.NUMEROLOGY_BROWSER !== 'firefox') return launchBrowser();
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, headless: true, extraPrefsFirefox: quietFirefox,
  });
  return { browser, close: () => browser.close() };
}

export async function launchBrowser() {
  const profile = await mkdtemp(join(tmpdir(), 'numerology-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
