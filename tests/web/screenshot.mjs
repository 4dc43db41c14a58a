// Takes the picture of velmora.html for the README: headless Chromium in French,
// a heatsink verdict on show, the page's title and the window.
//
// usage: node screenshot.mjs VELMORA_HTML OUTPUT.png
import { pathToFileURL } from 'node:url';

import { launchBrowser, openPage } from './browser.mjs';

const [pagePath, output] = process.argv.slice(2);
const browser = await launchBrowser('chromium', 'fr-FR');
try {
  const { page } = await openPage(browser, pathToFileURL(pagePath).href, { width: 480, height: 360 });
  for (const [id, text] of Object.entries({ Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' })) {
    await page.$eval(`#${id}`, (field, value) => { field.value = value; }, text);
  }
  await page.click('#Command1');
  await page.waitForFunction(() => document.getElementById('Affich').textContent !== '');
  const clip = await page.evaluate(() => {
    const window1 = document.getElementById('Form1').getBoundingClientRect();
    return { x: 0, y: 0, width: Math.ceil(window1.right + window1.left), height: Math.ceil(window1.bottom + window1.left) };
  });
  await page.screenshot({ path: output, clip });
} finally {
  await browser.close();
}
