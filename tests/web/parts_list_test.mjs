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
  2: /^La liste n'est pas vérifiée : rien n'est écrit\.$/,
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

function runChecker(folder, name, checkerOptions = []) {
  const result = spawnSync(path.resolve(options.checker), [...checkerOptions, name],
    { cwd: folder, maxBuffer: 1 << 30 });
  if (result.error) throw result.error;
  const errors = result.stderr.toString('utf8');
  const messages = errors === ''
    ? []
    : errors.replace(/\n$/, '').split(`\n${programPrefix}`)
      .map((message, i) => (i === 0 ? message.slice(programPrefix.length) : message));
  return { status: result.status, output: result.stdout, messages };
}

// The page has no options: it speaks of its ambient temperature field where the
// checker speaks of --tamb.
function inPageWords(message) {
  return message.replace('avec --tamb',
    'dans le champ « Température ambiante » du panneau, sous le choix du fichier');
}

// What the page lists for the checker's messages: the first ones, then how many
// are left out, then the last one, which sums up.
function listedMessages(checkerMessages) {
  const messages = checkerMessages.map(inPageWords);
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
async function expectSameAsChecker(session, folder, name, shown, checkerOptions = []) {
  const expected = runChecker(folder, name, checkerOptions);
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

// Through the browser's file chooser, as a user picks the file.
async function chooseListAsAUser(session, file) {
  clearDownloads(session);
  await session.page.$eval('#parts-status', (status) => { delete status.dataset.exitStatus; });
  const [chooser] = await Promise.all([
    session.page.waitForFileChooser({ timeout: 10000 }),
    session.page.click('#parts-file'),
  ]);
  await chooser.accept([file]);
  return pageResult(session.page, 60000);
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

  // A list dropped on the panel, or anywhere on the page, is checked as a chosen
  // one, and the browser does not open it in place of the page; of several
  // files, the first is checked and the page says so.
  async dropped(session) {
    const drops = [
      { target: '#parts', names: ['carte-alim-fr.csv'], note: '' },
      { target: '#Form1', names: ['pont-moteur-cp1252.csv'], note: '' },
      { target: 'h1', names: ['board-extra-columns.csv', 'carte-alim-fr.csv'],
        note: '2 fichiers déposés : seul le premier est vérifié. ' },
    ];
    for (const drop of drops) {
      clearDownloads(session);
      const files = drop.names.map((name) => [name, fs.readFileSync(path.join(session.lists, name)).toString('base64')]);
      const taken = await session.page.evaluate((target, dropped) => {
        const transfer = new DataTransfer();
        for (const [fileName, base64] of dropped) {
          const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
          transfer.items.add(new File([data], fileName, { type: 'text/csv' }));
        }
        const element = document.querySelector(target);
        window.statusWhileChecking = null;
        new MutationObserver((changes, observer) => {
          window.statusWhileChecking = document.getElementById('parts-status').textContent;
          observer.disconnect();
        }).observe(document.getElementById('parts-status'), { childList: true, characterData: true, subtree: true });
        // An event whose default is prevented is not the browser's to act on.
        return ['dragenter', 'dragover', 'drop'].map((type) => !element.dispatchEvent(new DragEvent(type,
          { bubbles: true, cancelable: true, dataTransfer: transfer })));
      }, drop.target, files);
      assert.deepEqual(taken.slice(1), [true, true], `${drop.target}: the browser is left to open the file`);
      const shown = await pageResult(session.page, 60000);
      assert.equal(await session.page.evaluate(() => window.statusWhileChecking),
        `${drop.note}Vérification de « ${drop.names[0]} »…`);
      await expectSameAsChecker(session, session.lists, drop.names[0], shown);
    }
  },

  // A folder dropped through the browser's own drag and drop, which only Chromium's
  // remote protocol drives: the page says it is a folder.
  async folder(session) {
    if (options.browser !== 'chromium') return 'skipped';
    const folder = path.join(session.lists, 'listes');
    fs.mkdirSync(folder, { recursive: true });
    const data = { items: [], files: [folder], dragOperationsMask: 1 };
    const cdp = await session.page.createCDPSession();
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await cdp.send('Input.dispatchDragEvent', { type, x: 100, y: 100, data });
    }
    await session.page.waitForFunction(() => / dossier /.test(document.getElementById('parts-status').textContent));
    assert.equal(await session.page.$eval('#parts-status', (e) => e.textContent),
      '« listes » est un dossier : déposez une liste de composants, un fichier CSV.');
    await cdp.detach();
  },

  // The same file chosen again after it was edited is checked again.
  async chosenAgain(session) {
    const name = 'modifiee.csv';
    const list = path.join(session.lists, name);
    fs.writeFileSync(list, `${header}U1;TO-220;25;2;62;5;150\n`);
    const first = await chooseListAsAUser(session, list);
    assert.equal(first.status, 0);
    await expectSameAsChecker(session, session.lists, name, first);
    fs.writeFileSync(list, `${header}U1;TO-220;25;2;62;5;150\nU2;TO-92;25;trois;200;80;150\n`);
    const second = await chooseListAsAUser(session, list);
    assert.equal(second.status, 1);
    await expectSameAsChecker(session, session.lists, name, second);
  },

  // A list without a Tamb column: the page asks for the ambient temperature in
  // its field, and with it writes what velmora-check --tamb writes.
  async ambient(session) {
    const name = 'sans-tamb.csv';
    fs.writeFileSync(path.join(session.lists, name), 'Ref;Pth;Rthj-air;Rthj-case;Tjmax\nU1;2;62;5;150\nU2;;62;5;150\n');
    const without = await chooseList(session, session.lists, name);
    assert.doesNotMatch(without.messages.join('\n'), /--/);
    await expectSameAsChecker(session, session.lists, name, without);
    await session.page.type('#parts-tamb', '24,5');
    const withAmbient = await chooseList(session, session.lists, name);
    await expectSameAsChecker(session, session.lists, name, withAmbient, ['--tamb', '24,5']);
    await session.page.$eval('#parts-tamb', (field) => { field.value = ''; });
  },

  // The margin, the limits and a separator chosen in the panel give what
  // velmora-check gives with --marge, --limites and --separator, shared heatsinks
  // included; a margin that is none is told in the panel's words.
  async options(session) {
    const heatsinks = 'libreoffice-fr-radiateurs.csv';
    await session.page.type('#parts-margin', '2,5');
    await session.page.click('#parts-limits');
    const withMargin = await chooseList(session, session.lists, heatsinks);
    await expectSameAsChecker(session, session.lists, heatsinks, withMargin,
      ['--marge', '2,5', '--limites']);
    await session.page.click('#parts-limits');
    await session.page.$eval('#parts-margin', (field) => { field.value = '-1'; });
    const refused = await chooseList(session, session.lists, heatsinks);
    assert.equal(refused.status, 2, 'a negative margin');
    assert.match(refused.messages.join('\n'), /« -1 » n'est pas une marge : saisissez dans le champ « Marge sous Tjmax »/);
    assert.doesNotMatch(refused.messages.join('\n'), /--/);
    await session.page.$eval('#parts-margin', (field) => { field.value = ''; });
    const extra = 'board-extra-columns.csv';
    await session.page.select('#parts-separator', ';');
    // Forced to ';', the ','-separated header is one column: the page says so in its words.
    const semicolon = await chooseList(session, session.lists, extra);
    assert.equal(semicolon.status, runChecker(session.lists, extra, ['--separator', ';']).status);
    assert.match(semicolon.messages.join('\n'), /colonnes absentes de l'en-tête : Tamb, Pth/);
    assert.doesNotMatch(semicolon.messages.join('\n'), /--/);
    await session.page.select('#parts-separator', ',');
    const comma = await chooseList(session, session.lists, extra);
    await expectSameAsChecker(session, session.lists, extra, comma, ['--separator', ',']);
    await session.page.select('#parts-separator', '');
  },

  // A long check stopped by its button: nothing offered, nothing written.
  async cancelled(session) {
    const name = 'longue.csv';
    const file = fs.createWriteStream(path.join(session.lists, name));
    file.write(header);
    for (let i = 0; i < 400000; ++i) file.write(`U${i};TO-220;25;2;62;5;150\n`);
    await new Promise((resolve) => file.end(resolve));
    const input = await session.page.$('#parts-file');
    await input.uploadFile(path.join(session.lists, name));
    await session.page.waitForSelector('#parts-cancel:not([hidden])', { timeout: 60000 });
    await session.page.click('#parts-cancel');
    const stopped = await session.page.evaluate(() => ({
      words: document.getElementById('parts-status').textContent,
      cancel: document.getElementById('parts-cancel').hidden,
      progress: document.getElementById('parts-progress').hidden,
      download: document.getElementById('parts-download').hidden,
      focus: document.activeElement.id,
    }));
    assert.deepEqual(stopped, { words: `Vérification de « ${name} » arrêtée : rien n'est écrit.`,
      cancel: true, progress: true, download: true, focus: 'parts-file' });
    await new Promise((resolve) => setTimeout(resolve, 2000));
    assert.equal(await session.page.$eval('#parts-status', (e) => e.dataset.exitStatus), undefined,
      'the check went on after it was stopped');
  },

  // Leaving the page with a checked list not yet saved asks first.
  async leaving(session) {
    await chooseList(session, session.lists, 'carte-alim-fr.csv');
    const asked = [];
    const answer = async (dialog) => { asked.push(dialog.type()); await dialog.dismiss(); };
    session.page.on('dialog', answer);
    await session.page.click('h1');
    await session.page.evaluate(() => { location.href = 'about:blank'; });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    session.page.off('dialog', answer);
    assert.deepEqual(asked, ['beforeunload']);
    assert.match(await session.page.evaluate(() => location.href), /velmora\.html$/);
    clearDownloads(session);
    await session.page.click('#parts-download');
    await waitForDownload(session.downloads, 'carte-alim-fr-verdicts.csv', 60000);
    const saved = await session.page.evaluate(() => {
      const leaving = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(leaving);
      return !leaving.defaultPrevented;
    });
    assert.equal(saved, true, 'the page asks again once the list is saved');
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

  // A worker that cannot start (its script spoilt in a fresh page): the check is
  // said stopped in velmora-check's words, nothing offered; the page is then
  // opened again for what follows.
  async stopped(session) {
    const reopen = async () => {
      await session.page.reload({ waitUntil: 'load' });
      await session.page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
    };
    await reopen();
    await session.page.$eval('#parts-worker', (script) => { script.textContent = 'pas du gzip'; });
    const shown = await chooseListAsAUser(session, path.join(session.lists, 'sans-extension'));
    await reopen();
    assert.deepEqual(shown, {
      status: 2,
      words: "La liste n'est pas vérifiée : rien n'est écrit.",
      messages: ["« sans-extension » : la vérification s'est arrêtée, rien n'est écrit"],
      download: null,
    });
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
      const outcome = await cases[name](session);
      console.log(`${options.browser}: ${name}: ${outcome ?? 'passed'}`);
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
