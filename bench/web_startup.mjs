// Start-up of velmora.html against the same window without any script, in the
// same browser and run: time to the first contentful paint, and to the first
// moment a calculation can be made (the page: its WebAssembly core ready; the
// page without script: its document parsed, the most it ever offers). Runs
// alternate between the two pages, each in a fresh tab, after warm-up rounds.
// Writes the figures as a section of docs/performance.md.
//
// WebKitGTK (webkit) is driven through WebDriver, as its tests are: each run
// opens the page in the same window, after a blank page.
//
// usage: node web_startup.mjs --page VELMORA_HTML --without-script HTML --markdown OUT.md
//          [--runs N] [--warmup N] BROWSER...   (chromium, firefox, webkit)
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

import { launchBrowser } from '../tests/web/browser.mjs';
import { launchWebKit } from '../tests/web/webkit.mjs';
import { writeSection } from './markdown_section.mjs';

const ratioTarget = 1.5;
const sectionTitle = '## velmora.html: start-up';

const { values: options, positionals: browserNames } = parseArgs({
  allowPositionals: true,
  options: {
    page: { type: 'string' },
    'without-script': { type: 'string' },
    markdown: { type: 'string' },
    runs: { type: 'string', default: '20' },
    warmup: { type: 'string', default: '3' },
  },
});
const runs = Number(options.runs);
const warmup = Number(options.warmup);

// Read in the page once its engine is ready (or it has none) and it has painted;
// the paint entry may come a frame after the load event.
const pageMeasured = `return (typeof createVelmoraEngine === 'undefined'
  || document.documentElement.dataset.engine === 'ready')
  && performance.getEntriesByName('first-contentful-paint').length > 0`;
const pageTimes = `const navigation = performance.getEntriesByType('navigation')[0];
  const ready = performance.getEntriesByName('velmora-ready')[0];
  return {
    paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    calculation: ready ? ready.startTime : navigation.domContentLoadedEventEnd,
  };`;

async function measure(browser, path) {
  if (browser.waitFor) {
    await browser.goto('about:blank');
    await browser.goto(pathToFileURL(path).href);
    await browser.waitFor(pageMeasured, 20000);
    return browser.run(pageTimes);
  }
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(pathToFileURL(path).href, { waitUntil: 'load' });
  await page.waitForFunction(new Function(pageMeasured));
  const times = await page.evaluate(new Function(pageTimes));
  await page.close();
  return times;
}

async function startBrowser(name) {
  if (name !== 'webkit') {
    const browser = await launchBrowser(name, 'fr-FR', null, { watchNetwork: false });
    return { browser, version: await browser.version(), close: () => browser.close() };
  }
  const session = await launchWebKit('fr_FR.UTF-8');
  const version = await session.run('return navigator.userAgent.match(/AppleWebKit\\/[0-9.]+/)[0]');
  return { browser: session, version, close: () => session.stop() };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function measureBrowser(browserName) {
  const { browser, version, close } = await startBrowser(browserName);
  try {
    const samples = { page: [], static: [] };
    for (let round = 0; round < warmup + runs; ++round) {
      // Alternate which page goes first, so that neither always meets a warmer browser.
      const order = round % 2 ? ['static', 'page'] : ['page', 'static'];
      for (const which of order) {
        const times = await measure(browser, which === 'page' ? options.page : options['without-script']);
        if (round >= warmup) samples[which].push(times);
      }
    }
    // The ratio is taken in each round, between two runs a moment apart, then its
    // median: the machine's pace drifts from one series to the next by more than
    // the difference measured, and a ratio of two medians would carry the drift.
    const summary = {};
    for (const measure of ['paint', 'calculation']) {
      const page = median(samples.page.map((s) => s[measure]));
      const without = median(samples.static.map((s) => s[measure]));
      const ratio = median(samples.page.map((s, round) => s[measure] / samples.static[round][measure]));
      summary[measure] = { page, withoutScript: without, ratio };
    }
    return { name: browserName, version, summary };
  } finally {
    await close();
  }
}

// The sizes of the page and of the texts it holds for its scripts.
function pageParts(html) {
  const textOf = (id) => {
    const start = html.indexOf('>', html.indexOf(`id="${id}"`)) + 1;
    return html.indexOf('</script>', start) - start;
  };
  return {
    whole: Buffer.byteLength(html),
    engineBase64: textOf('velmora-engine-wasm'),
    analysisBase64: textOf('velmora-analysis-wasm'),
    workerBase64: textOf('parts-worker'),
  };
}

function section(results) {
  const lines = [
    sectionTitle,
    '',
    '`velmora.html` against `velmora-without-script.html`, the same window without any',
    'script, opened from disk in the same headless browser, each in a fresh tab (in',
    'WebKitGTK, which WebDriver drives under Xvfb, in the same window after a blank page), the two',
    `alternated; median of ${runs} runs each after ${warmup} warm-up rounds, and the median of`,
    'the ratio of the two runs of each round. First paint is',
    'the first contentful paint; the first possible calculation is, for the page, the',
    'moment its WebAssembly core is ready, and for the page without script, the end of',
    'its parsing, the most it ever offers.',
    '',
    '| browser | measure | velmora.html | without script | ratio | target |',
    '|---|---|---:|---:|---:|---|',
  ];
  const labels = { paint: 'first paint', calculation: 'first possible calculation' };
  for (const { name, version, summary } of results) {
    for (const [measure, label] of Object.entries(labels)) {
      const { page, withoutScript, ratio } = summary[measure];
      lines.push(`| ${name} (${version}) | ${label} | ${page.toFixed(1)} ms | ${withoutScript.toFixed(1)} ms | ` +
        `${ratio.toFixed(2)} | ≤ ${ratioTarget} (${ratio <= ratioTarget ? 'meets' : 'misses'}) |`);
    }
  }
  const kib = (bytes) => `${Math.round(bytes / 1024)} KiB`;
  const { whole, engineBase64, analysisBase64, workerBase64 } = pageParts(fs.readFileSync(options.page, 'utf8'));
  lines.push(
    '',
    `The page is ${kib(whole)}. The window's engine is a WebAssembly module of ${kib(engineBase64 * 3 / 4)}`,
    'held in base64 right after the window, decoded and compiled at once, before the sections',
    'under the window are parsed. The analysis\'s engine (its module gzipped,',
    `${kib(analysisBase64 * 3 / 4)}) is unpacked and compiled when first needed, and the parts-list`,
    `worker's script, gzipped (${kib(workerBase64 * 3 / 4)}), at the first check. The page without`,
    'script has none of them, so its first possible calculation is its parsing alone.',
    '');
  return lines.join('\n');
}

const results = [];
for (const name of browserNames) results.push(await measureBrowser(name));
const text = section(results);
console.log(text);
writeSection(options.markdown, sectionTitle, text);
