// Start-up of velmora.html against the same window without any script, in the
// same browser and run: time to the first contentful paint, and to the first
// moment a calculation can be made (the page: its WebAssembly core ready; the
// page without script: its document parsed, the most it ever offers). Runs
// alternate between the two pages, each in a fresh tab, after warm-up rounds.
//
// usage: node web_startup.mjs chromium|firefox VELMORA_HTML WITHOUT_SCRIPT_HTML [RUNS [WARMUP]]
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../tests/web/browser.mjs';

const [browserName, pagePath, staticPath, runsText = '20', warmupText = '3'] = process.argv.slice(2);
const runs = Number(runsText);
const warmup = Number(warmupText);

async function measure(browser, path) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(pathToFileURL(path).href, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof createVelmoraEngine === 'undefined'
    || document.documentElement.dataset.engine === 'ready');
  // The paint entry may come a frame after the load event.
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
  const times = await page.evaluate(() => {
    const navigation = performance.getEntriesByType('navigation')[0];
    const ready = performance.getEntriesByName('velmora-ready')[0];
    return {
      paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      calculation: ready ? ready.startTime : navigation.domContentLoadedEventEnd,
    };
  });
  await page.close();
  return times;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const browser = await launchBrowser(browserName, 'fr-FR');
try {
  const samples = { page: [], static: [] };
  for (let round = 0; round < warmup + runs; ++round) {
    // Alternate which page goes first, so that neither always meets a warmer browser.
    const order = round % 2 ? ['static', 'page'] : ['page', 'static'];
    for (const which of order) {
      const times = await measure(browser, which === 'page' ? pagePath : staticPath);
      if (round >= warmup) samples[which].push(times);
    }
  }
  const summary = {};
  for (const measure of ['paint', 'calculation']) {
    const page = median(samples.page.map((s) => s[measure]));
    const without = median(samples.static.map((s) => s[measure]));
    summary[measure] = { page, withoutScript: without, ratio: page / without };
  }
  console.log(JSON.stringify({ browser: browserName, version: await browser.version(), runs, warmup, summary }, null, 2));
  console.log(`${browserName}: first paint ${summary.paint.page.toFixed(1)} ms against `
    + `${summary.paint.withoutScript.toFixed(1)} ms (${summary.paint.ratio.toFixed(2)}x); first possible `
    + `calculation ${summary.calculation.page.toFixed(1)} ms against ${summary.calculation.withoutScript.toFixed(1)} ms `
    + `(${summary.calculation.ratio.toFixed(2)}x)`);
} finally {
  await browser.close();
}
