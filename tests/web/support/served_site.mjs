// The built site on a server of the test file's own and Chromium to open it
// in, started before the file's tests and ended after them.
import { after, before } from 'node:test';

import { launchBrowser } from './browser.mjs';
import { serveSite } from './server.mjs';

export function servedSiteInChromium() {
  const served = { site: undefined, chromium: undefined };
  before(async () => {
    served.site = await serveSite(process.env.NUMEROLOGY_SITE_DIR);
    served.chromium = await launchBrowser();
  });
  after(async () => {
    await served.chromium?.close();
    await served.site?.close();
  });
  return served;
}
