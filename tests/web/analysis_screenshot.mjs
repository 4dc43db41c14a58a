// Takes the picture of velmora.html's "Analyse" section for the README: headless
// Chromium in French, 480 pixels wide, the worked part of the analysis tests with
// a margin of 10 °C, the window above it.
//
// usage: node analysis_screenshot.mjs VELMORA_HTML OUTPUT.png
import { pathToFileURL } from 'node:url';

import { launchBrowser, openPage } from './browser.mjs';

const [pagePath, output] = process.argv.slice(2);
const browser = await launchBrowser('chromium', 'fr-FR');
try {
  const { page } = await openPage(browser, pathToFileURL(pagePath).href, { width: 480, height: 1400 });
  for (const [id, text] of Object.entries({ Pth: '10', Rthjair: '50', Rthjcase: '4', Tmax: '150' })) {
    await page.$eval(`#${id}`, (field, value) => { field.value = value; }, text);
  }
  await page.$eval('#analysis-margin', (field) => { field.value = '10'; });
  await page.click('#Command1');
  await page.waitForFunction(() => document.getElementById('analysis-chart').childElementCount > 0);
  const clip = await page.evaluate(() => {
    const analysis = document.getElementById('analysis').getBoundingClientRect();
    return { x: 0, y: 0, width: 480, height: Math.ceil(analysis.bottom + 8) };
  });
  await page.screenshot({ path: output, clip });
} finally {
  await browser.close();
}
