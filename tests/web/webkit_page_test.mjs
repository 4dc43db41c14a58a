// velmora.html in WebKitGTK, the engine of Safari, driven through WebDriver as
// the page's other tests drive it in Chromium and Firefox, where WebDriver allows:
// the Tab order, the verdicts and their pictures, each calculation spoken, the
// warning, text spacing, axe-core, parts lists chosen from disk (opened from
// file://, the page's origin is opaque) against velmora-check's own output, and
// a system without locale.
//
// usage: node webkit_page_test.mjs VELMORA_HTML VELMORA_CHECK FIXTURES
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { textCutOrCovered, textSpacing } from './page_checks.mjs';
import { launchWebKit } from './webkit.mjs';
import { keys } from './webdriver.mjs';

const [pagePath, checker, fixtures] = process.argv.slice(2);
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function open(session) {
  await session.goto(pageUrl);
  await session.waitFor("return document.documentElement.dataset.engine === 'ready'");
}

async function calculate(session, fields) {
  for (const [id, text] of Object.entries(fields)) await session.typeInto(`#${id}`, text);
  const before = Number(await session.run('return document.documentElement.dataset.calculations ?? 0'));
  await session.click('#Command1');
  await session.waitFor('return Number(document.documentElement.dataset.calculations) > arguments[0]', 10000, before);
}

const shown = (session) => session.run(`return [document.getElementById('Affich').textContent,
  [...document.querySelectorAll('[data-picture]')].filter((e) => !e.hidden).map((e) => e.id)]`);

describe('velmora.html in WebKit, French', () => {
  let session;
  before(async () => {
    session = await launchWebKit('fr_FR.UTF-8');
    await open(session);
  });
  after(async () => session?.stop());

  test('focus at start and the Tab order', async () => {
    assert.equal(await session.run('return document.activeElement.id'), 'Tamb');
    const order = [];
    for (let i = 0; i < 7; ++i) {
      await session.keys(keys.tab);
      order.push(await session.run('return document.activeElement.id'));
    }
    assert.deepEqual(order, ['Pth', 'Rthjair', 'Rthjcase', 'Affich', 'Command1', 'Output', 'Tmax']);
  });

  const verdicts = [
    { fields: { Tamb: '25', Pth: '2', Rthjair: '62', Rthjcase: '5', Tmax: '200' },
      text: 'Montage sans dissipateur possible: Tj=149°C', pictures: ['Good'] },
    { fields: { Pth: '10', Tmax: '150' },
      text: 'Radiateur avec pâte thermique et RTHrad-air <6,5°C/W', pictures: ['Bof'] },
    { fields: { Pth: '30' }, text: 'Changez de boitier ou de composant !!', pictures: ['Bad'] },
    { fields: { Pth: '1', Rthjair: '175', Tmax: '200' }, text: '', pictures: [] },
  ];
  for (const verdict of verdicts) {
    test(`verdict "${verdict.text}" and its picture`, async () => {
      await calculate(session, verdict.fields);
      assert.deepEqual(await shown(session), [verdict.text, verdict.pictures]);
    });
  }

  test('the same verdict again: a status says it; the box is named with it', async () => {
    await calculate(session, { Tamb: '25', Pth: '2', Rthjair: '62', Rthjcase: '5', Tmax: '200' });
    await calculate(session, {});
    const sentence = 'Montage sans dissipateur possible: Tj=149°C';
    assert.equal(await session.run("return document.getElementById('verdict-again').textContent"),
      `Même décision, 2 calculs de suite : ${sentence}`);
    assert.equal(await session.run("return document.getElementById('Affich').getAttribute('aria-label')"),
      `Décision de Velmora : ${sentence}`);
  });

  test('a power of 0: the warning in an alert dialog, then the page goes on', async () => {
    await calculate(session, { Pth: '0' });
    const dialog = await session.run(`const d = document.getElementById('warning');
      return [d.open, d.getAttribute('role'), document.getElementById('warning-text').textContent,
        document.activeElement.id];`);
    assert.deepEqual(dialog, [true, 'alertdialog',
      'Division par zéro.\n\nLa puissance Pth vaut 0 : saisissez une puissance non nulle.', 'warning-close']);
    await session.keys(keys.enter);
    await session.waitFor("return !document.getElementById('warning').open");
    await session.waitFor("return document.activeElement.id === 'Command1'", 2000);
  });

  test('axe-core finds no violation', async () => {
    await calculate(session, { Pth: '10', Tmax: '150' });
    await session.run(axeSource);
    const violations = await session.send('POST', '/execute/async', {
      script: 'axe.run().then((r) => arguments[0](r.violations.map((v) => v.id)))', args: [] });
    assert.deepEqual(violations, []);
  });

  test('text spacing: no text cut or covered', async () => {
    await calculate(session, { Tamb: '0', Pth: '1', Rthjair: '2e300', Rthjcase: '0', Tmax: '1.23456789012345e300' });
    await session.run(`const style = document.createElement('style'); style.id = 'spacing';
      style.textContent = arguments[0]; document.head.append(style);`, textSpacing);
    await session.waitFor("return document.getElementById('Form1').classList.contains('flowing')");
    assert.deepEqual(await session.run(`return (${textCutOrCovered})()`), []);
    await session.run("document.getElementById('spacing').remove()");
    await session.waitFor("return !document.getElementById('Form1').classList.contains('flowing')");
  });

  // Over a megabyte, the page hands it over in several slices, from its start at
  // each pass: in ASCII to its last row, in Windows-1252, which only a look at
  // the whole file tells.
  const longList = () => {
    const folder = mkdtempSync(path.join(tmpdir(), 'velmora-long-'));
    const rows = Array.from({ length: 60000 }, (_, i) => `U${i};25;2;62;5;150\n`).join('');
    const bytes = Buffer.concat([Buffer.from(`Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n${rows}`),
      Buffer.from('R\xe9sistance;25;2;62;5;150\n', 'latin1')]);
    writeFileSync(path.join(folder, 'longue-liste.csv'), bytes);
    return folder;
  };
  // Chosen from disk through the file field, as WebDriver types a path into it.
  for (const [name, folder] of [['carte-alim-fr.csv', fixtures], ['pont-moteur-cp1252.csv', fixtures],
    ['board-extra-columns.csv', fixtures], ['longue-liste.csv', null]]) {
    test(`parts list ${name}: velmora-check's checked list and exit status`, async () => {
      const from = folder ?? longList();
      await session.run("delete document.getElementById('parts-status').dataset.exitStatus");
      const input = await session.element('#parts-file');
      await session.send('POST', `/element/${input}/value`, { text: path.resolve(from, name) });
      await session.waitFor("return document.getElementById('parts-status').dataset.exitStatus !== undefined", 60000);
      const expected = spawnSync(path.resolve(checker), [name], { cwd: from, maxBuffer: 1 << 26 });
      if (!folder) rmSync(from, { recursive: true });
      assert.equal(Number(await session.run("return document.getElementById('parts-status').dataset.exitStatus")),
        expected.status, await session.run("return document.getElementById('parts').innerText"));
      const checked = await session.send('POST', '/execute/async', {
        script: `fetch(document.getElementById('parts-download').href).then((r) => r.arrayBuffer())
          .then((b) => {
            const bytes = new Uint8Array(b);
            let text = '';
            for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
            arguments[0](btoa(text));
          })`, args: [] });
      assert.ok(Buffer.from(checked, 'base64').equals(expected.stdout), `${name}: the checked list differs`);
    });
  }
});

// MiniBrowser's window is never narrower than 447 pixels: the page is shown in a
// frame 320 pixels wide, the width of reflow.
describe('velmora.html in WebKit, 320 pixels wide', () => {
  let session;
  let folder;
  before(async () => {
    session = await launchWebKit('fr_FR.UTF-8');
    folder = mkdtempSync(path.join(tmpdir(), 'velmora-frame-'));
    const frame = path.join(folder, 'frame.html');
    writeFileSync(frame, `<!DOCTYPE html><title>320</title><body style="margin:0">
      <iframe src="${pageUrl}" style="width:320px;height:900px;border:0"></iframe>`);
    await session.goto(pathToFileURL(frame).href);
    await session.send('POST', '/frame', { id: { 'element-6066-11e4-a52e-4f735466cecf': await session.element('iframe') } });
    await session.waitFor("return document.documentElement.dataset.engine === 'ready'");
  });
  after(async () => {
    await session?.stop();
    rmSync(folder, { recursive: true, force: true });
  });

  test('no horizontal scrolling, the controls in the order Tab takes them, in the page\'s text size', async () => {
    const layout = await session.run(`const order = ['Tamb', 'Pth', 'Rthjair', 'Rthjcase', 'Affich', 'Command1', 'Output', 'Tmax'];
      const tops = order.map((id) => document.getElementById(id).getBoundingClientRect().top);
      return { scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        inOrder: tops.every((top, i) => i === 0 || top >= tops[i - 1]),
        smallest: Math.min(...[...document.querySelectorAll('#Form1 .control')].filter((c) => !c.hidden)
          .map((c) => parseFloat(getComputedStyle(c).fontSize))) };`);
    assert.deepEqual(layout, { scrolls: false, inOrder: true, smallest: 16 });
    // WebDriver types into no field of a frame in WebKitGTK: the page's script fills them.
    await session.run(`for (const [id, value] of Object.entries(arguments[0])) document.getElementById(id).value = value;`,
      { Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
    await calculate(session, {});
    assert.deepEqual(await shown(session), ['Radiateur avec pâte thermique et RTHrad-air <6,5°C/W', ['Bof']]);
  });
});

// A system without locale: WebKitGTK then reports the language "C", which Intl refuses.
describe('velmora.html in WebKit, C locale', () => {
  let session;
  before(async () => {
    session = await launchWebKit('C.UTF-8');
    await open(session);
  });
  after(async () => session?.stop());

  test('the verdict in the page\'s French', async () => {
    await calculate(session, { Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
    assert.deepEqual(await shown(session), ['Radiateur avec pâte thermique et RTHrad-air <6,5°C/W', ['Bof']]);
  });
});
