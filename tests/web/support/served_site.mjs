// The built site on a server of the test file's own and a browser to open it
// in (Chromium, unless the file asks for the one NUMEROLOGY_BROWSER names),
// started before the file's tests and ended after them.
import { after, before } from 'node:test';

import { launchBrowser, launchChosenBrowser } from './browser.mjs';
import { serveSite } from './server.mjs';

export function servedSiteInChromium({ launch = launchBrowser } = {}) {
  const served = { site: undefined, launched: undefined };
  before(async () => {
    served.site = await serveSite(process.env.NUMEROLOGY_SITE_DIR);
    served.launched = await launch();
  });
  after(async () => {
    await served.launched?.close();
    await served.site?.close();
  });
  return served;
}

// The same in the browser NUMEROLOGY_BROWSER names: Chromium, or Firefox.
export const servedSiteInChosenBrowser = () => servedSiteInChromium({ launch: launchChosenBrowser });
