// The page's parts lists in a real browser, against the real velmora-check: each
// list is chosen (or dropped) in the page, the checked list it offers is
// downloaded and compared byte for byte with velmora-check's output for the same
// file, and the page's messages and words with velmora-check's messages and exit
// status.
//
// Usage: node parts_list_test.mjs --browser chromium|firefox --page VELMORA_HTML
//          --checker VELMORA_CHECK --data FIXTURES --work FOLDER [--case NAME]...
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';

import { launchBrowser, openPage } from './browser.mjs';

const { values: options } = parseArgs({
  options: {
    browser: { type: 'string' },
    checker: { type: 'string' },
    data: { type: 'string' },
    work: { type: 'string' },
    page: { type: 'string' },
    case: { type: 'string', multiple: true },
  },
});

const programPrefix = 'velmora-check : ';
const keptMessages = 100;
const header = 'Repère;Boîtier;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n';

// The words the page shows for each of velmora-check's exit statuses.
const statusWords = {
  0: /^Toutes les lignes sont calculées/,
  1: /n'ont pas pu être calculées/,
  2: /^Ce fichier ne peut pas être utilisé : rien n'est écrit\.$/,
};

// Lists written by the test, beside the checker's fixtures.
const writtenLists = {
  'sans-pth.csv': 'Ref;Tamb;Rthj-air;Rthj-case;Tjmax\nU1;25;62;5;150\n',
  // The fault comes after rows already checked: none of them may come out.
  'guillemet-ouvert.csv':
    'Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Note\nU1;25;2;62;5;150;ok\nU2;25;2;62;5;150;"jamais fermé\n',
  'vide.csv': '',
  'sans-extension': header + 'U1;TO-220;25;2;62;5;150\n',
  // Parts of one heatsink in two ambients, and a part alone beside them.
  'radiateur-deux-tamb.csv':
    'Repère;Radiateur commun;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n'
    + 'M1;Pont;25;2;62;5;150\nM2;Pont;30;2;62;5;150\nU1;;25;2;62;5;150\n',
  // More failing rows than the page lists one by one.
  'toutes-en-erreur.csv':
    header + Array.from({ length: 150 }, (_, i) => `Q${i};TO-92;25;${i} W;200;80;150\n`).join(''),
};

function fail(message) {
  throw new assert.AssertionError({ message });
}

function runChecker(folder, name) {
  const result = spawnSync(path.resolve(options.checker), [name], { cwd: folder, maxBuffer: 1 << 30 });
  if (result.error) throw result.error;
  const errors = result.stderr.toString('utf8');
  const messages = errors === ''
    ? []
    : errors.replace(/\n$/, '').split(`\n${programPrefix}`)
      .map((message, i) => (i === 0 ? message.slice(programPrefix.length) : message));
  return { status: result.status, output: result.stdout, messages };
}

// What the page lists for the checker's messages: the first ones, then how many
// are left out, then the last one, which sums up.
function listedMessages(messages) {
  if (messages.length <= keptMessages + 1) return messages;
  const omitted = messages.length - keptMessages - 1;
  return [...messages.slice(0, keptMessages), `… et ${omitted} autre(s) message(s)`,
    messages[messages.length - 1]];
}

function checkedName(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? `${name.slice(0, dot)}-verdicts${name.slice(dot)}` : `${name}-verdicts.csv`;
}

async function waitForDownload(folder, name, timeout) {
  const file = path.join(folder, name);
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    // Browsers write to another name first (Firefox holds the final name with an
    // empty file meanwhile) and rename it once complete.
    const writing = fs.readdirSync(folder).some((entry) => /\.(part|crdownload)$/.test(entry));
    if (!writing && fs.existsSync(file)) return fs.readFileSync(file);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return fail(`${name} was not downloaded; the folder holds ${fs.readdirSync(folder)}`);
}

async function pageResult(page, timeout) {
  await page.waitForFunction(
    () => document.getElementById('parts-status').dataset.exitStatus !== undefined,
    { timeout, polling: 50 });
  return page.evaluate(() => {
    const link = document.getElementById('parts-download');
    return {
      status: Number(document.getElementById('parts-status').dataset.exitStatus),
      words: document.getElementById('parts-status').textContent,
      messages: [...document.querySelectorAll('#parts-messages li')].map((li) => li.textContent),
      download: link.hidden ? null : link.download,
    };
  });
}

// The page's answer for a list, against the checker's for the same file.
async function expectSameAsChecker(session, folder, name, shown) {
  const expected = runChecker(folder, name);
  assert.deepEqual(shown.messages, listedMessages(expected.messages), `${name}: messages`);
  assert.equal(shown.status, expected.status, `${name}: exit status`);
  assert.match(shown.words, statusWords[expected.status], `${name}: words`);
  if (expected.status === 2) {
    assert.equal(shown.download, null, `${name}: a download is offered for an unusable list`);
    return;
  }
  assert.equal(shown.download, checkedName(name), `${name}: download name`);
  await session.page.click('#parts-download');
  const downloaded = await waitForDownload(session.downloads, shown.download, 60000);
  assert.ok(downloaded.equals(expected.output),
    `${name}: the downloaded list differs from velmora-check's (${downloaded.length} bytes, ` +
    `expected ${expected.output.length})`);
}

function clearDownloads(session) {
  for (const name of fs.readdirSync(session.downloads)) {
    fs.rmSync(path.join(session.downloads, name), { force: true });
  }
}

async function chooseList(session, folder, name, timeout = 60000) {
  clearDownloads(session);
  const input = await session.page.$('#parts-file');
  await input.uploadFile(path.join(folder, name));
  return pageResult(session.page, timeout);
}

const cases = {
  // Every fixture of the checker, and lists it refuses or partly fails, chosen
  // with the file field.
  async lists(session) {
    const names = [...fs.readdirSync(options.data), ...Object.keys(writtenLists)];
    for (const name of names) {
      const shown = await chooseList(session, session.lists, name);
      await expectSameAsChecker(session, session.lists, name, shown);
    }
  },

  // The panel showing a result with messages and a download passes axe-core's checks.
  async accessible(session) {
    await chooseList(session, session.lists, 'toutes-en-erreur.csv');
    const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
    await session.page.addScriptTag({ content: fs.readFileSync(axe, 'utf8') });
    const violations = await session.page.evaluate(
      async () => (await axe.run('#parts')).violations.map((v) => `${v.id}: ${v.help}`));
    assert.deepEqual(violations, [], 'axe-core');
  },

  // A list dropped on the panel is checked as a chosen one.
  async dropped(session) {
    const name = 'carte-alim-fr.csv';
    const bytes = fs.readFileSync(path.join(session.lists, name));
    clearDownloads(session);
    await session.page.evaluate((base64, fileName) => {
      const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], fileName, { type: 'text/csv' }));
      const panel = document.getElementById('parts');
      for (const type of ['dragenter', 'dragover', 'drop']) {
        panel.dispatchEvent(new DragEvent(type,
          { bubbles: true, cancelable: true, dataTransfer: transfer }));
      }
    }, bytes.toString('base64'), name);
    const shown = await pageResult(session.page, 60000);
    await expectSameAsChecker(session, session.lists, name, shown);
  },

  // A million rows go through, with a progress bar while they do, and the
  // checked list is velmora-check's.
  async long(session) {
    const name = 'un-million.csv';
    const file = fs.createWriteStream(path.join(session.lists, name));
    file.write(header);
    for (let i = 0; i < 1000000; ++i) {
      file.write(`U${i};TO-220;${20 + (i % 40)};${1 + (i % 13)};62;5;150\n`);
    }
    await new Promise((resolve) => file.end(resolve));
    clearDownloads(session);
    const input = await session.page.$('#parts-file');
    await input.uploadFile(path.join(session.lists, name));
    const progress = await session.page.waitForFunction(() => {
      const bar = document.getElementById('parts-progress');
      return !bar.hidden && bar.value > 0 && bar.value < bar.max ? bar.value / bar.max : 0;
    }, { timeout: 60000, polling: 20 });
    assert.ok(await progress.jsonValue() > 0, 'no progress shown');
    const shown = await pageResult(session.page, 600000);
    const expected = runChecker(session.lists, name);
    assert.equal(shown.status, 0, 'exit status');
    assert.equal(expected.status, 0, "velmora-check's exit status");
    await session.page.click('#parts-download');
    const downloaded = await waitForDownload(session.downloads, shown.download, 120000);
    const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');
    assert.equal(downloaded.length, expected.output.length, 'size of the downloaded list');
    assert.equal(digest(downloaded), digest(expected.output), 'the downloaded list');
  },
};

async function main() {
  const work = path.resolve(options.work, options.browser);
  fs.rmSync(work, { recursive: true, force: true });
  const session = {
    lists: path.join(work, 'lists'),
    downloads: path.join(work, 'downloads'),
  };
  fs.mkdirSync(session.lists, { recursive: true });
  fs.mkdirSync(session.downloads, { recursive: true });
  for (const name of fs.readdirSync(options.data)) {
    fs.copyFileSync(path.join(options.data, name), path.join(session.lists, name));
  }
  for (const [name, content] of Object.entries(writtenLists)) {
    fs.writeFileSync(path.join(session.lists, name), content);
  }
  const browser = await launchBrowser(options.browser, 'fr-FR', session.downloads);
  let requests;
  try {
    ({ page: session.page, requests } =
      await openPage(browser, pathToFileURL(path.resolve(options.page)).href));
    for (const name of options.case ?? Object.keys(cases)) {
      await cases[name](session);
      console.log(`${options.browser}: ${name}: passed`);
    }
  } finally {
    await browser.close();
  }
  const outside = requests.filter((url) => !/^(file|blob|data):/.test(url));
  assert.deepEqual(outside, [], 'the page asked for something outside the machine');
}

main().catch((error) => {
  console.error(`${options.browser}: ${error.stack ?? error}`);
  process.exitCode = 1;
});
