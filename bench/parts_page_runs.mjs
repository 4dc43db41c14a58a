// Times the parts lists of velmora.html against the native velmora-check on the
// same file, in Chromium and Firefox, and writes the figures as a section of
// docs/performance.md.
//
// Usage: node parts_page_runs.mjs --page VELMORA_HTML --checker VELMORA_CHECK
//          --list PARTS_CSV [--list PARTS_CSV]... --work FOLDER --markdown OUT.md [--runs N]
//
// The page's time runs from the file's choice to the words of the result: the
// worker's start, the three passes over the file and the Blob of the checked list.
// Its peak memory is the largest sum, sampled every 50 ms, of the proportional
// set size (Pss, which counts shared pages once) of the browser's processes,
// less that sum before the choice; the checked list, held as a Blob until it is
// saved, is part of it. velmora-check's time and peak resident memory come from
// GNU time, writing to a file.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';

import { launchBrowser, openPage } from '../tests/web/browser.mjs';
import { writeSection } from './markdown_section.mjs';

const ratioTarget = 3;
const sectionTitle = '## velmora.html: parts lists';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' },
    checker: { type: 'string' },
    list: { type: 'string', multiple: true },
    work: { type: 'string' },
    markdown: { type: 'string' },
    runs: { type: 'string', default: '3' },
  },
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Records, not lines: the list's comments hold line breaks inside quotes.
function countRows(file) {
  const text = fs.readFileSync(file, 'latin1');
  let rows = 0;
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (c === '"') quoted = !quoted;
    else if (c === '\n' && !quoted) rows += 1;
  }
  return rows - 1;
}

function nativeRun(list) {
  const output = path.join(options.work, 'native.csv');
  const result = spawnSync('/usr/bin/time', ['-f', '%e %M', options.checker, list, '-o', output],
    { encoding: 'utf8' });
  if (result.status !== 0 && result.status !== 1) throw new Error(result.stderr);
  const [seconds, peakKiB] = result.stderr.trim().split('\n').pop().split(' ').map(Number);
  return { seconds, peakMiB: peakKiB / 1024, outputMiB: fs.statSync(output).size / 2 ** 20 };
}

function descendants(pid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // The process ended meanwhile.
    }
  }
  const all = [pid];
  for (let i = 0; i < all.length; ++i) all.push(...(children.get(all[i]) ?? []));
  return all;
}

function pssMiB(pid) {
  let kib = 0;
  for (const process of descendants(pid)) {
    try {
      const rollup = fs.readFileSync(`/proc/${process}/smaps_rollup`, 'utf8');
      kib += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
    } catch {
      // The process ended meanwhile.
    }
  }
  return kib / 1024;
}

async function pageRun(browserName, list) {
  const browser = await launchBrowser(browserName, 'fr-FR');
  try {
    const { page } = await openPage(browser, pathToFileURL(path.resolve(options.page)).href);
    await page.evaluate(() => {
      const input = document.getElementById('parts-file');
      input.addEventListener('change', () => { window.partsStart = performance.now(); },
        { capture: true });
    });
    const pid = browser.process().pid;
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const before = pssMiB(pid);
    let peak = before;
    const sampler = setInterval(() => { peak = Math.max(peak, pssMiB(pid)); }, 50);
    try {
      const input = await page.$('#parts-file');
      await input.uploadFile(path.resolve(list));
      await page.waitForFunction(
        () => document.getElementById('parts-status').dataset.exitStatus !== undefined,
        { timeout: 0, polling: 20 });
    } finally {
      clearInterval(sampler);
    }
    const { status, milliseconds } = await page.evaluate(() => ({
      status: Number(document.getElementById('parts-status').dataset.exitStatus),
      milliseconds: performance.now() - window.partsStart,
    }));
    if (status === 2) throw new Error(`${browserName}: the page refused the list`);
    return { seconds: milliseconds / 1000, peakMiB: peak - before };
  } finally {
    await browser.close();
  }
}

function section(results, runs) {
  const lines = [
    sectionTitle,
    '',
    "The page's parts list against `velmora-check FILE -o OUT` on the same generated",
    'French lists (those of the section above), opened from disk in headless Chromium and',
    `Firefox ESR. Median of ${runs} runs each. The page's time runs from the file's choice`,
    "to the words of the result: the worker's start, its three passes over the file (the",
    'encoding, the decimal mark, then the check) and the checked list made a Blob. Its memory is the growth',
    "of the browser's processes' proportional set size (sampled every 50 ms) over their",
    'size before the choice; the checked list, held by the browser as a Blob until it is',
    'saved, is part of it, and the last column takes it out.',
    '',
    'The worker, and the core and check it runs for each row, are built with `-O3` and',
    "inlining on although the rest of the page is built for size: with the page's `-Os`,",
    'whose link also shrinks the code, the check ran 3.7 times velmora-check. C++',
    "exceptions are WebAssembly's own (`-fwasm-exceptions`): with Emscripten's older ones,",
    'made in JavaScript, each call that may throw went through a JavaScript function, and',
    'the page took 5.0 (Chromium) and 4.3 (Firefox) times velmora-check on 1,000,000 rows.',
    '',
    '| rows | program | time | rows/s | ratio to velmora-check | target | peak memory | less the checked list |',
    '|---:|---|---:|---:|---:|---|---:|---:|',
  ];
  for (const { rows, native, pages } of results) {
    lines.push(`| ${rows.toLocaleString('en')} | velmora-check | ${native.seconds.toFixed(2)} s | ` +
      `${Math.round(rows / native.seconds).toLocaleString('en')} | 1 | | ` +
      `${native.peakMiB.toFixed(1)} MiB | |`);
    for (const [name, run] of Object.entries(pages)) {
      const ratio = run.seconds / native.seconds;
      lines.push(`| ${rows.toLocaleString('en')} | velmora.html, ${name} | ` +
        `${run.seconds.toFixed(2)} s | ${Math.round(rows / run.seconds).toLocaleString('en')} | ` +
        `${ratio.toFixed(2)} | ≤ ${ratioTarget} (${ratio <= ratioTarget ? 'meets' : 'misses'}) | ` +
        `+${run.peakMiB.toFixed(1)} MiB | +${(run.peakMiB - native.outputMiB).toFixed(1)} MiB |`);
    }
  }
  lines.push('');
  return lines.join('\n');
}

async function measure(list, runs) {
  const nativeRuns = [];
  const pageRuns = { chromium: [], firefox: [] };
  for (let i = 0; i < runs; ++i) {
    nativeRuns.push(nativeRun(list));
    for (const name of Object.keys(pageRuns)) pageRuns[name].push(await pageRun(name, list));
  }
  const summary = (all) => Object.fromEntries(Object.keys(all[0])
    .map((key) => [key, median(all.map((run) => run[key]))]));
  return {
    rows: countRows(list),
    native: summary(nativeRuns),
    pages: Object.fromEntries(
      Object.entries(pageRuns).map(([name, all]) => [name, summary(all)])),
  };
}

async function main() {
  fs.mkdirSync(options.work, { recursive: true });
  const runs = Number(options.runs);
  const results = [];
  for (const list of options.list) results.push(await measure(list, runs));
  results.sort((a, b) => a.rows - b.rows);
  const text = section(results, runs);
  console.log(text);
  writeSection(options.markdown, sectionTitle, text);
}

main().catch((error) => {
  console.error(error.stack ?? error);
  process.exitCode = 1;
});
