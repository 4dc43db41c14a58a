// velmora.html in a real browser, driven as a user would with the keyboard and
// the mouse: the defaults and the Tab order, the controls' places, the three
// verdicts with their pictures compared pixel for pixel with the drawings, the
// browser language's decimal separator, the warning and the page going on,
// Quitter, axe-core's checks, a phone's width and 200% zoom without horizontal
// scrolling, and no request beyond the file itself. Then the « Analyse » section:
// values read, limits and margin in French and American English, no figure left
// from a failed calculation, the chart and its figures as text, printing, and
// narrow screens.
//
// usage: node velmora_page_test.mjs chromium|firefox VELMORA_HTML PICTURES_DIR
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { inflateSync } from 'node:zlib';
import { readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

import { launchBrowser, openPage } from './browser.mjs';
import { textCutOrCovered, textSpacing } from './page_checks.mjs';

const [browserName, pagePath, picturesDir] = process.argv.slice(2);
const pageUrl = pathToFileURL(pagePath).href;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Boxes of the window at 96 DPI, from the top left of its client area.
const windowSize = { width: 317, height: 256 };
const boxes = {
  Tamb: [48, 24, 33, 19], Pth: [48, 48, 49, 19], Rthjair: [72, 104, 41, 19],
  Rthjcase: [72, 136, 41, 19], Tmax: [208, 104, 33, 19], Affich: [16, 192, 289, 25],
  Command1: [16, 224, 105, 25], Output: [224, 224, 81, 25],
  Bad: [264, 152, 32, 32], Good: [168, 160, 32, 32], Bof: [216, 160, 32, 32],
};
const drawings = { Good: 'handshake-32.xpm', Bof: 'warning-32.xpm', Bad: 'match-32.xpm' };

const warnings = {
  divisionByZero: 'Division par zéro.\n\nLa puissance Pth vaut 0 : saisissez une puissance non nulle.',
};

async function fieldValues(page) {
  return page.evaluate(() => Object.fromEntries(['Tamb', 'Pth', 'Rthjair', 'Rthjcase', 'Tmax']
    .map((id) => [id, document.getElementById(id).value])));
}

async function verdictText(page) {
  return page.$eval('#Affich', (element) => element.textContent);
}

async function shownPictures(page) {
  return page.$$eval('[data-picture]', (elements) => elements.filter((e) => !e.hidden).map((e) => e.id));
}

// The distinct text sizes of the window's controls but the verdict box, whose size is fitted.
async function windowTextSizes(page) {
  return page.$$eval('#Form1 .control', (controls) => [...new Set(controls
    .filter((c) => !c.hidden && c.tagName !== 'OUTPUT').map((c) => getComputedStyle(c).fontSize))]);
}

async function focusedId(page) {
  return page.evaluate(() => document.activeElement.id);
}

// Clicks a field, selects its text and types over it, or deletes it, as a user would.
async function replaceText(page, id, text) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// Types the fields given, clicks the calculate button and waits for the calculation
// to be shown.
async function calculate(page, fields) {
  for (const [id, text] of Object.entries(fields)) await replaceText(page, id, text);
  const done = Number(await page.evaluate(() => document.documentElement.dataset.calculations ?? 0));
  await page.click('#Command1');
  await page.waitForFunction((before) => Number(document.documentElement.dataset.calculations) > before,
    {}, done);
}

// Each picture's place on the screen against its drawing on the window's
// background when it is the one on show, and against the bare background
// otherwise; at a zoom of 2 or 3, each pixel of the drawing is a square of 2 or 3
// pixels on the screen, as sharp as the drawing. `backdrop` is the colour the
// picture on show is drawn on, the window's background unless given.
async function expectPictures(page, shown, zoom = 1, backdrop = null) {
  const origin = await page.$eval('#Form1', (element) => {
    const rect = element.getBoundingClientRect();
    return { x: rect.left, y: rect.top };
  });
  const shot = await page.screenshot({
    clip: { x: origin.x, y: origin.y, width: windowSize.width, height: windowSize.height },
    type: 'png',
  });
  const shotPath = `${tmpdir()}/velmora-web-${process.pid}.png`;
  writeFileSync(shotPath, shot);
  const background = execFileSync('convert',
    [shotPath, '-format', `%[pixel:p{${300 * zoom},${5 * zoom}}]`, 'info:']).toString();
  const side = 32 * zoom;
  for (const [name, drawing] of Object.entries(drawings)) {
    const [left, top] = boxes[name];
    const onScreen = execFileSync('convert', [shotPath, '-crop', `${side}x${side}+${left * zoom}+${top * zoom}`,
      '+repage', '-depth', '8', 'rgba:-']);
    const expected = name === shown
      ? execFileSync('convert', [`${picturesDir}/${drawing}`, '-background', backdrop ?? background, '-flatten',
        '-scale', `${100 * zoom}%`, '-depth', '8', 'rgba:-'])
      : execFileSync('convert', ['-size', `${side}x${side}`, `xc:${background}`, '-depth', '8', 'rgba:-']);
    assert.equal(onScreen.length, expected.length, `picture ${name}: the screen's crop has another size`);
    let differing = 0;
    for (let i = 0; i < expected.length; i += 4) {
      if (expected.compare(onScreen, i, i + 3, i, i + 3) !== 0) differing += 1;
    }
    assert.equal(differing, 0, `picture ${name}: ${differing} pixels differ from what should be on show (${shown})`);
  }
}

// Among the longest sentences the core writes: each stays whole in the verdict box.
const longVerdicts = [
  { name: 'Bof, exponent', fields: ['0', '1', '2e300', '0', '1.23456789012345e300'] },
  { name: 'Bof, near the largest double', fields: ['0', '1', '1.7976931348623157e308', '0', '1.79769313486231e308'] },
  { name: 'Bof, fifteen digits', fields: ['0', '1', '1e13', '0', '1234567890124.45'] },
  { name: 'Bof, cents', fields: ['0', '1', '1000', '0', '124.45'] },
  { name: 'Good, exponent', fields: ['-1.7976931348623157e308', '1', '0', '0', '0'] },
  { name: 'Good, long fraction', fields: ['-0.0000123456789012345', '1', '0', '0', '0'] },
];
const fieldNames = ['Tamb', 'Pth', 'Rthjair', 'Rthjcase', 'Tmax'];

// Every character of the verdict inside the box's border, on two lines at most,
// in 7 points or more.
async function expectWholeVerdict(page) {
  const layout = await page.$eval('#Affich', (box) => {
    const style = getComputedStyle(box);
    const outer = box.getBoundingClientRect();
    const inside = {
      left: outer.left + parseFloat(style.borderLeftWidth),
      right: outer.right - parseFloat(style.borderRightWidth),
      top: outer.top + parseFloat(style.borderTopWidth),
      bottom: outer.bottom - parseFloat(style.borderBottomWidth),
    };
    const text = box.firstChild;
    const outside = [];
    const tops = new Set();
    const range = document.createRange();
    for (let i = 0; i < text.length; ++i) {
      range.setStart(text, i);
      range.setEnd(text, i + 1);
      for (const rect of range.getClientRects()) {
        tops.add(Math.round(rect.top));
        if (rect.width > 0 && (rect.left < inside.left - 0.01 || rect.right > inside.right + 0.01
            || rect.top < inside.top - 0.01 || rect.bottom > inside.bottom + 0.01)) {
          outside.push(`${i}:${text.data[i]}`);
        }
      }
    }
    return { sentence: text.data, outside, lines: tops.size, pixels: parseFloat(style.fontSize),
      size: [outer.width, outer.height] };
  });
  assert.deepEqual(layout.outside, [], `characters outside the box in "${layout.sentence}"`);
  assert.ok(layout.lines <= 2, `"${layout.sentence}" on ${layout.lines} lines`);
  assert.ok(layout.pixels >= (7 * 96) / 72 - 0.01, `"${layout.sentence}" in ${layout.pixels} pixels`);
  return layout;
}

describe(`velmora.html in ${browserName}, French`, () => {
  let browser;
  let page;
  let requests;
  before(async () => {
    browser = await launchBrowser(browserName, 'fr-FR');
    ({ page, requests } = await openPage(browser, pageUrl));
  });
  after(async () => browser?.close());

  test('defaults, focus at start and the Tab order', async () => {
    assert.equal(await focusedId(page), 'Tamb');
    assert.deepEqual(await fieldValues(page),
      { Tamb: '25', Pth: '', Rthjair: '', Rthjcase: '', Tmax: '200' });
    assert.equal(await verdictText(page), '');
    assert.deepEqual(await shownPictures(page), []);
    const order = [];
    for (let i = 0; i < 7; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focusedId(page));
    }
    assert.deepEqual(order, ['Pth', 'Rthjair', 'Rthjcase', 'Affich', 'Command1', 'Output', 'Tmax']);
    // A field entered with Tab has its text selected: typing replaces it.
    await page.keyboard.type('150');
    assert.equal((await fieldValues(page)).Tmax, '150');
    await replaceText(page, 'Tmax', '200');
  });

  // The name and version every program of Velmora shows, from the project's version.
  test('the page named as the window, with the project\'s version', async () => {
    const [major, minor] = process.env.VELMORA_VERSION.split('.');
    const name = `Velmora V${major}.${minor}`;
    assert.deepEqual(await page.evaluate(() => [document.title, document.querySelector('h1').textContent]),
      [name, name]);
  });

  test('each control at its place and size at 96 DPI', async () => {
    const placed = await page.evaluate((names) => {
      const origin = document.getElementById('Form1').getBoundingClientRect();
      return Object.fromEntries(names.map((name) => {
        const element = document.getElementById(name);
        const wasHidden = element.hidden;
        element.hidden = false;
        const rect = element.getBoundingClientRect();
        element.hidden = wasHidden;
        return [name, [rect.left - origin.left, rect.top - origin.top, rect.width, rect.height]];
      }));
    }, Object.keys(boxes));
    assert.deepEqual(placed, boxes);
    const size = await page.$eval('#Form1', (e) => [e.offsetWidth, e.offsetHeight]);
    assert.deepEqual(size, [windowSize.width, windowSize.height]);
  });

  // The window's layout holds the window's text size; elsewhere the text is the page's.
  test('the window\'s text in the window\'s size', async () => {
    assert.deepEqual(await windowTextSizes(page), ['11px']);
  });

  const verdicts = [
    { name: 'Good', fields: { Pth: '2', Rthjair: '62', Rthjcase: '5', Tmax: '200' },
      text: 'Montage sans dissipateur possible: Tj=149°C', picture: 'Good' },
    { name: 'Bof, with the French decimal comma', fields: { Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' },
      text: 'Radiateur avec pâte thermique et RTHrad-air <6,5°C/W', picture: 'Bof' },
    { name: 'Good, numbers typed with a period', fields: { Tamb: '24.5', Pth: '2', Rthjair: '62', Rthjcase: '5', Tmax: '200' },
      text: 'Montage sans dissipateur possible: Tj=148,5°C', picture: 'Good' },
    { name: 'Bad', fields: { Tamb: '25', Pth: '30', Rthjair: '62', Rthjcase: '5', Tmax: '150' },
      text: 'Changez de boitier ou de composant !!', picture: 'Bad' },
    { name: 'no verdict: Tj equal to Tjmax', fields: { Pth: '1', Rthjair: '175', Rthjcase: '5', Tmax: '200' },
      text: '', picture: 'none' },
  ];
  for (const verdict of verdicts) {
    test(`verdict ${verdict.name}: sentence and picture`, async () => {
      await calculate(page, verdict.fields);
      assert.equal(await verdictText(page), verdict.text);
      await expectPictures(page, verdict.picture);
    });
  }

  for (const verdict of longVerdicts) {
    test(`a long verdict whole in its box: ${verdict.name}`, async () => {
      await calculate(page, Object.fromEntries(fieldNames.map((name, i) => [name, verdict.fields[i]])));
      const layout = await expectWholeVerdict(page);
      assert.match(layout.sentence, /^(Radiateur avec pâte thermique et RTHrad-air <|Montage sans dissipateur possible: Tj=)[-0-9,E+]+°C/);
    });
  }

  // Sentences that one line of the box holds only just, below the window's size:
  // a quarter point larger, as the box shows it, they would wrap or overflow.
  test('a verdict on one line in the largest size its box holds it in', async () => {
    for (const tamb of ['0.000012345678901', '-11234567890123', '1123456789012345', '11234567890123456']) {
      await calculate(page, { Tamb: tamb, Pth: '1', Rthjair: '0', Rthjcase: '0', Tmax: '1e300' });
      const fit = await page.$eval('#Affich', (box) => {
        const lines = () => {
          const range = document.createRange();
          range.selectNodeContents(box);
          return new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
        };
        const shown = box.style.fontSize;
        const points = parseFloat(shown);
        const shownLines = lines();
        box.style.fontSize = `${points + 0.25}pt`;
        const largerFits = lines() === 1 && box.scrollHeight <= box.clientHeight;
        box.style.fontSize = shown;
        return { sentence: box.textContent, points, shownLines, largerFits };
      });
      assert.equal(fit.shownLines, 1, `"${fit.sentence}" in ${fit.points} pt`);
      assert.ok(fit.points < 8.25, `"${fit.sentence}" fits the window's size: it tests nothing here`);
      assert.equal(fit.largerFits, false, `"${fit.sentence}" in ${fit.points} pt fits ${fit.points + 0.25} pt too`);
    }
  });

  test('each field bound to its caption, named with its unit; the tooltips', async () => {
    // No verdict: the verdict box's name is the window's alone.
    await calculate(page, { Tamb: '25', Pth: '1', Rthjair: '175', Rthjcase: '5', Tmax: '200' });
    const fields = await page.evaluate(() => Object.fromEntries(
      ['Tamb', 'Pth', 'Rthjair', 'Rthjcase', 'Tmax', 'Affich'].map((id) => {
        const field = document.getElementById(id);
        return [id, [[...field.labels].map((label) => label.textContent).join('|'), field.getAttribute('aria-label')]];
      })));
    assert.deepEqual(fields, {
      Tamb: ['Tamb', 'Tamb (°C)'], Pth: ['Pth', 'Pth (W)'], Rthjair: ['Rthj-air', 'Rthj-air (°C/W)'],
      Rthjcase: ['Rthj-case', 'Rthj-case (°C/W)'], Tmax: ['Tjmax', 'Tjmax (°C)'],
      Affich: ['Décision de Velmora :', 'Décision de Velmora'],
    });
    const tooltips = await page.evaluate(() => ['Command1', 'Output', 'Lbl2'].map((id) => document.getElementById(id).title));
    assert.deepEqual(tooltips, ['Ca va chauffer!', 'Bye !', 'Autour du boitier']);
  });

  test('the verdict is a live region named as in the window', async () => {
    const region = await page.$eval('#Affich', (e) => [e.tagName, e.getAttribute('aria-live'), e.getAttribute('aria-label')]);
    assert.deepEqual(region, ['OUTPUT', 'polite', 'Décision de Velmora']);
  });

  // A screen reader reads a status box by its name: coming back to the box reads the verdict.
  test('the verdict box is named with the verdict it shows', async () => {
    await calculate(page, { Tamb: '25', Pth: '2', Rthjair: '62', Rthjcase: '5', Tmax: '200' });
    assert.equal(await page.$eval('#Affich', (e) => e.getAttribute('aria-label')),
      'Décision de Velmora : Montage sans dissipateur possible: Tj=149°C');
    await calculate(page, { Pth: '1', Rthjair: '175' });
    assert.equal(await page.$eval('#Affich', (e) => e.getAttribute('aria-label')), 'Décision de Velmora');
  });

  // A live region speaks a change: the same verdict again is said by a status of
  // its own, counted, since a screen reader leaves out a message it has just spoken.
  test('the same verdict again: a status says it, counted', async () => {
    const good = { Tamb: '25', Pth: '2', Rthjair: '62', Rthjcase: '5', Tmax: '200' };
    const sentence = 'Montage sans dissipateur possible: Tj=149°C';
    const again = () => page.$eval('#verdict-again', (e) => [e.getAttribute('role'), e.textContent]);
    await calculate(page, { ...good, Pth: '30' });
    await calculate(page, good);
    assert.deepEqual(await again(), ['status', '']);
    await calculate(page, {});
    assert.deepEqual(await again(), ['status', `Même décision, 2 calculs de suite : ${sentence}`]);
    await calculate(page, {});
    assert.deepEqual(await again(), ['status', `Même décision, 3 calculs de suite : ${sentence}`]);
    assert.equal(await verdictText(page), sentence);
    await calculate(page, { Pth: '30' });
    assert.deepEqual(await again(), ['status', '']);
  });

  test('a power of 0: the warning in a modal dialog, then the page goes on', async () => {
    await calculate(page, { Tamb: '25', Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
    await expectPictures(page, 'Bof');
    await calculate(page, { Pth: '0' });
    const dialog = await page.$eval('#warning', (e) => ({
      open: e.open,
      modal: e.matches(':modal'),
      title: document.getElementById(e.getAttribute('aria-labelledby')).textContent,
      text: e.querySelector('#warning-text').textContent,
    }));
    assert.deepEqual(dialog, { open: true, modal: true, title: 'Velmora V1.0', text: warnings.divisionByZero });
    // An alert dialog described by its text, with no form around its button to be announced.
    assert.deepEqual(await page.$eval('#warning', (e) => [e.getAttribute('role'),
      document.getElementById(e.getAttribute('aria-describedby')).textContent, e.querySelectorAll('form').length]),
    ['alertdialog', warnings.divisionByZero, 0]);
    assert.equal(await verdictText(page), '');
    assert.deepEqual(await shownPictures(page), []);
    // The dialog's OK button has the focus: Enter closes it, and the focus goes back.
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('warning').open);
    // The focus is given back once the dialog has closed, for a screen reader to tell it.
    await page.waitForFunction(() => document.activeElement.id === 'Command1', { timeout: 2000 });
    await expectPictures(page, 'none');
    assert.equal((await fieldValues(page)).Pth, '0');
    await calculate(page, { Pth: '10' });
    assert.equal(await verdictText(page), 'Radiateur avec pâte thermique et RTHrad-air <6,5°C/W');
    await expectPictures(page, 'Bof');
  });

  test('Enter in a field calculates nothing', async () => {
    await calculate(page, { Tamb: '25', Pth: '1', Rthjair: '175', Rthjcase: '5', Tmax: '200' });
    await replaceText(page, 'Pth', '2');
    await page.keyboard.press('Enter');
    assert.equal(await verdictText(page), '');
  });

  test('Quitter, where the browser keeps the page open, says how to close it', async () => {
    // A page with a history behind it is not the script's to close.
    await page.evaluate(() => history.pushState(null, '', '#calcul'));
    await page.click('#Output');
    await page.waitForFunction(() => document.getElementById('quit-status').textContent !== '');
    assert.equal(page.isClosed(), false);
    assert.match(await page.$eval('#quit-status', (e) => e.textContent), /fermez son onglet/);
  });

  test('Quitter closes a page that a script opened', async () => {
    const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
    await page.evaluate((url) => window.open(url, '_blank', 'popup'), pageUrl);
    const popup = await (await opened).page();
    await popup.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
    const closed = new Promise((resolve) => popup.once('close', resolve));
    // The page may close before the click's last input event is answered.
    await popup.click('#Output').catch((error) => {
      if (error.name !== 'TargetCloseError') throw error;
    });
    await closed;
    assert.equal(popup.isClosed(), true);
  });

  test('axe-core finds no violation, with a verdict and with the warning open', async () => {
    await page.addScriptTag({ content: axeSource });
    await calculate(page, { Tamb: '25', Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
    const withVerdict = await page.evaluate(async () => (await axe.run()).violations);
    assert.deepEqual(withVerdict.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`), []);
    await calculate(page, { Pth: '0' });
    const withWarning = await page.evaluate(async () => (await axe.run()).violations);
    await page.keyboard.press('Enter');
    assert.deepEqual(withWarning.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`), []);
  });

  test('no request beyond the page itself', () => {
    const outside = requests.filter((url) => !/^(file|data|blob):/.test(url));
    assert.deepEqual(outside, []);
  });
});

describe(`velmora.html in ${browserName}, American English`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser(browserName, 'en-US');
    ({ page } = await openPage(browser, pageUrl));
  });
  after(async () => browser?.close());

  test('the decimal period in a verdict', async () => {
    await calculate(page, { Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
    assert.equal(await verdictText(page), 'Radiateur avec pâte thermique et RTHrad-air <6.5°C/W');
    await expectPictures(page, 'Bof');
  });

  for (const verdict of longVerdicts) {
    test(`a long verdict whole in its box: ${verdict.name}`, async () => {
      await calculate(page, Object.fromEntries(fieldNames.map((name, i) => [name, verdict.fields[i]])));
      const layout = await expectWholeVerdict(page);
      assert.match(layout.sentence, /^(Radiateur avec pâte thermique et RTHrad-air <|Montage sans dissipateur possible: Tj=)[-0-9.E+]+°C/);
    });
  }
});

describe(`velmora.html in ${browserName}, narrow screens and zoom`, () => {
  let browser;
  before(async () => { browser = await launchBrowser(browserName, 'fr-FR'); });
  after(async () => browser?.close());

  for (const zoom of [2, 3]) {
    test(`at ${zoom * 100}% zoom the pictures stay sharp: each pixel of the drawing a square`, async () => {
      const { page } = await openPage(browser, pageUrl, { width: 640, height: 480, zoom });
      await calculate(page, { Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
      await expectPictures(page, 'Bof', zoom);
      await page.close();
    });
  }

  const screens = [
    { name: 'a phone, 360 pixels wide', width: 360, height: 640, zoom: 1 },
    { name: 'a phone at 200% zoom', width: 180, height: 320, zoom: 2 },
    { name: 'a 1280-pixel screen at 200% zoom', width: 640, height: 400, zoom: 2 },
    { name: '320 CSS pixels, the width of reflow', width: 320, height: 256, zoom: 1 },
    // Firefox's remote protocol does not make a page's pointer a finger.
    ...(browserName === 'chromium'
      ? [{ name: 'a touch phone, 412 pixels wide', width: 412, height: 915, zoom: 1, touch: true }] : []),
  ];
  for (const screen of screens) {
    test(`${screen.name}: no horizontal scrolling, every control within the width`, async () => {
      const { page } = await openPage(browser, pageUrl, screen);
      const layout = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        width: document.documentElement.clientWidth,
        outside: [...document.querySelectorAll('#Form1 .control, #parts *')]
          .filter((e) => !e.hidden && e.getClientRects().length > 0)
          .filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > document.documentElement.clientWidth + 0.5; })
          .map((e) => e.id || e.tagName),
      }));
      assert.ok(layout.scrollWidth <= layout.width, `scrolls: ${layout.scrollWidth} > ${layout.width}`);
      assert.deepEqual(layout.outside, []);
      await calculate(page, { Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
      assert.equal(await verdictText(page), 'Radiateur avec pâte thermique et RTHrad-air <6,5°C/W');
      // Where the window's layout does not fit, the text flows in the order Tab takes it, and in
      // the page's size.
      if (screen.width < windowSize.width + 16 || screen.touch) {
        await expectShownInTabOrder(page);
        for (const size of await windowTextSizes(page)) assert.ok(parseFloat(size) >= 16, `text in ${size}`);
      }
      await page.close();
    });
  }
});

// The fields and buttons, in the order Tab takes them, each below or beside the one before.
async function expectShownInTabOrder(page) {
  const order = ['Tamb', 'Pth', 'Rthjair', 'Rthjcase', 'Affich', 'Command1', 'Output', 'Tmax'];
  const places = await page.evaluate((ids) => ids.map((id) => {
    const rect = document.getElementById(id).getBoundingClientRect();
    return { id, top: rect.top, bottom: rect.bottom, left: rect.left };
  }), order);
  for (let i = 1; i < places.length; ++i) {
    const [before, after] = [places[i - 1], places[i]];
    const below = after.top >= before.bottom - 0.5;
    const beside = Math.abs(after.top - before.top) < 0.5 && after.left > before.left;
    assert.ok(below || beside, `${after.id} is shown before ${before.id}, which Tab reaches first`);
  }
}

// Each control's text inside its own box, and over no other control.
async function expectNoTextCutOrCovered(page) {
  assert.deepEqual(await page.evaluate(textCutOrCovered), []);
}

describe(`velmora.html in ${browserName}, text spacing (WCAG 1.4.12)`, () => {
  let browser;
  before(async () => { browser = await launchBrowser(browserName, 'fr-FR'); });
  after(async () => browser?.close());

  for (const screen of [{ width: 800, height: 600, zoom: 1 }, { width: 320, height: 256, zoom: 1 }]) {
    test(`${screen.width} pixels wide: no text cut or covered, shown in Tab order`, async () => {
      const { page } = await openPage(browser, pageUrl, screen);
      await page.addStyleTag({ content: textSpacing });
      await calculate(page, Object.fromEntries(fieldNames.map((name, i) => [name, longVerdicts[0].fields[i]])));
      await expectNoTextCutOrCovered(page);
      await expectShownInTabOrder(page);
      assert.match(await verdictText(page), /^Radiateur avec pâte thermique et RTHrad-air </);
      // The spacing taken away, the window is shown as designed again.
      await page.$$eval('style', (styles) => styles.at(-1).remove());
      await page.waitForFunction(() => !document.getElementById('Form1').classList.contains('flowing'));
      if (screen.width === 800) assert.deepEqual(await windowTextSizes(page), ['11px']);
      await page.close();
    });
  }
});

describe(`velmora.html in ${browserName}, a dark desktop`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser(browserName, 'fr-FR', null, { dark: true });
    ({ page } = await openPage(browser, pageUrl));
  });
  after(async () => browser?.close());

  test('the page and the window in dark colours, the picture on a light backdrop', async () => {
    await calculate(page, { Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
    const lightness = await page.evaluate(() => {
      const probe = document.createElement('canvas').getContext('2d');
      const light = (element, property) => {
        probe.fillStyle = getComputedStyle(element)[property];
        probe.fillRect(0, 0, 1, 1);
        const [r, g, b] = probe.getImageData(0, 0, 1, 1).data;
        return Math.round((r + g + b) / 3);
      };
      const form = document.getElementById('Form1');
      return { page: light(document.body, 'backgroundColor') < 128, window: light(form, 'backgroundColor') < 128,
        text: light(form, 'color') > 128, backdrop: light(document.getElementById('Bof'), 'backgroundColor') > 200 };
    });
    assert.deepEqual(lightness, { page: true, window: true, text: true, backdrop: true });
    await expectPictures(page, 'Bof', 1, '#f0f0f0');
  });

  test('axe-core finds no violation in dark colours', async () => {
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(async () => (await axe.run()).violations);
    assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`), []);
  });

  if (browserName === 'chromium') {
    test('forced colours: the picture keeps its drawing on a white backdrop', async () => {
      const session = await page.createCDPSession();
      await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
      assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
      await expectPictures(page, 'Bof', 1, '#ffffff');
      await session.send('Emulation.setEmulatedMedia', { features: [] });
    });
  }
});

describe(`velmora.html in ${browserName}, what the page needs`, () => {
  let browser;
  before(async () => { browser = await launchBrowser(browserName, 'fr-FR'); });
  after(async () => browser?.close());

  test('without WebAssembly the page says so, at start and at each calculation', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
    await page.goto(pageUrl, { waitUntil: 'load' });
    await page.waitForFunction(() => document.documentElement.dataset.engine === 'missing');
    const message = await page.$eval('#missing-webassembly', (e) => [e.hidden, e.getAttribute('role'), e.textContent]);
    assert.equal(message[0], false);
    assert.equal(message[1], 'alert');
    assert.match(message[2], /^WebAssembly est désactivé dans ce navigateur .*: Velmora en a besoin pour faire le calcul/);
    await page.click('#Command1');
    await page.waitForFunction(() => document.activeElement.id === 'missing-webassembly');
    const list = `${tmpdir()}/velmora-sans-wasm-${process.pid}.csv`;
    writeFileSync(list, 'Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\nU1;25;2;62;5;150\n');
    await (await page.$('#parts-file')).uploadFile(list);
    await page.waitForFunction(() => document.getElementById('parts-status').textContent !== '');
    assert.match(await page.$eval('#parts-status', (e) => e.textContent),
      /^WebAssembly est désactivé dans ce navigateur : Velmora ne peut pas vérifier « velmora-sans-wasm-/);
    await page.close();
  });

  // In a frame whose sandbox allows no script, the page is shown as a browser
  // without JavaScript shows it.
  test('without JavaScript the page says so', async () => {
    const page = await browser.newPage();
    const holder = `${tmpdir()}/velmora-sans-script-${process.pid}.html`;
    writeFileSync(holder, `<!DOCTYPE html><title>Sans script</title>
      <iframe sandbox="allow-same-origin" src="${pageUrl}" style="width:800px;height:600px"></iframe>`);
    await page.goto(pathToFileURL(holder).href, { waitUntil: 'load' });
    const frame = page.frames().find((f) => f.url() === pageUrl);
    const shown = await frame.evaluate(() => [...document.querySelectorAll('noscript p, .missing')]
      .filter((e) => e.getClientRects().length > 0).map((e) => e.textContent));
    assert.equal(shown.length, 1);
    assert.match(shown[0], /^JavaScript est désactivé dans ce navigateur : Velmora en a besoin pour faire le calcul/);
    await page.close();
  });

  // A system without locale gives the browser the language "C", which Intl refuses.
  test('a language tag Intl refuses: the verdict in the page\'s French', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, 'language', { get: () => 'C' });
      Object.defineProperty(Navigator.prototype, 'languages', { get: () => ['C'] });
    });
    await page.goto(pageUrl, { waitUntil: 'load' });
    await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
    assert.equal(await page.evaluate(() => navigator.language), 'C');
    await calculate(page, { Pth: '10', Rthjair: '62', Rthjcase: '5', Tmax: '150' });
    assert.equal(await verdictText(page), 'Radiateur avec pâte thermique et RTHrad-air <6,5°C/W');
    await page.close();
  });
});

// The pages of a PDF: its page objects, whether written plainly or, as Firefox
// writes them, inside compressed object streams.
function pdfPageCount(pdf) {
  const text = pdf.toString('latin1');
  const streams = [...text.matchAll(/stream\r?\n/g)].map((match) => {
    try {
      return inflateSync(pdf.subarray(match.index + match[0].length)).toString('latin1');
    } catch {
      return '';
    }
  });
  return [text, ...streams].join('\n').match(/\/Type\s*\/Page(?![a-zA-Z])/g)?.length ?? 0;
}

// The "Analyse" section under the window, as the page shows it once the script
// that follows each calculation has run, its engine compiled at the first.
async function analysis(page) {
  await page.waitForFunction(() => !('pending' in document.getElementById('analysis').dataset));
  return page.evaluate(() => {
    const texts = (id) => [...document.querySelectorAll(`#${id} li`)].map((item) => item.textContent);
    return {
      shown: !document.getElementById('analysis-result').hidden,
      placeholder: !document.getElementById('analysis-empty').hidden,
      readings: texts('analysis-readings'),
      marginProblem: document.getElementById('analysis-margin-problem').textContent,
      verdict: document.getElementById('analysis-verdict').textContent,
      limits: texts('analysis-limits'),
      figures: texts('analysis-chart-figures'),
      chartShown: !document.getElementById('analysis-figure').hidden,
      chartElements: document.getElementById('analysis-chart').childElementCount,
    };
  });
}

// The worked part: 125 / 50 = 2.5 W and 150 - 10 x 50 = -350 °C in free air,
// 125 / (4 + 1) = 25 W with a perfect heatsink; with a margin of 25 °C, 2 W,
// -375 °C and 20 W.
const workedPart = { Tamb: '25', Pth: '10', Rthjair: '50', Rthjcase: '4', Tmax: '150' };

describe(`velmora.html in ${browserName}, the analysis`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser(browserName, 'fr-FR');
    ({ page } = await openPage(browser, pageUrl));
  });
  after(async () => browser?.close());

  test('before any calculation: the margin at 0 and nothing analysed', async () => {
    assert.equal(await page.$eval('#analysis-margin', (field) => field.value), '0');
    assert.equal(await page.$eval('#analysis-margin', (field) => field.labels[0].textContent), 'Marge (°C)');
    const shown = await analysis(page);
    assert.equal(shown.shown, false);
    assert.equal(shown.placeholder, true);
  });

  test('the worked part: values read, verdict and limits with the French comma', async () => {
    await calculate(page, workedPart);
    const shown = await analysis(page);
    assert.equal(shown.placeholder, false);
    assert.deepEqual(shown.readings, ['Tamb (°C) : 25', 'Pth (W) : 10', 'Rthj-air (°C/W) : 50',
      'Rthj-case (°C/W) : 4', 'Tjmax (°C) : 150']);
    assert.equal(shown.verdict, 'Décision sans marge : Radiateur avec pâte thermique et RTHrad-air <7,5°C/W');
    assert.equal(await verdictText(page), 'Radiateur avec pâte thermique et RTHrad-air <7,5°C/W');
    assert.deepEqual(shown.limits, [
      'Puissance maximale sans dissipateur : 2,5 W',
      'Température ambiante maximale sans dissipateur : -350 °C',
      'Puissance maximale avec un dissipateur parfait : 25 W',
    ]);
    assert.equal(shown.chartShown, true);
  });

  test('a margin typed in: its verdict and its limits, the window unchanged', async () => {
    await calculate(page, workedPart);
    await replaceText(page, 'analysis-margin', '25');
    const shown = await analysis(page);
    assert.equal(shown.verdict, 'Décision avec une marge de 25 °C : Radiateur avec pâte thermique et RTHrad-air <5°C/W');
    assert.deepEqual(shown.limits, [
      'Puissance maximale sans dissipateur : 2 W',
      'Température ambiante maximale sans dissipateur : -375 °C',
      'Puissance maximale avec un dissipateur parfait : 20 W',
    ]);
    assert.ok(shown.figures.includes('Tjmax : 150 °C ; Tjmax moins la marge : 125 °C.'), shown.figures.join('\n'));
    assert.equal(await verdictText(page), 'Radiateur avec pâte thermique et RTHrad-air <7,5°C/W');
    // A comma or a period; a margin that asks for a change of part.
    await replaceText(page, 'analysis-margin', '12,5');
    assert.equal((await analysis(page)).limits[0], 'Puissance maximale sans dissipateur : 2,25 W');
    await replaceText(page, 'analysis-margin', '90');
    assert.equal((await analysis(page)).verdict, 'Décision avec une marge de 90 °C : Changez de boitier ou de composant !!');
    await replaceText(page, 'analysis-margin', '0');
  });

  // A browser gives the fields their texts again when the page is reloaded or
  // come back to, with no input event: the analysis's engine is then first
  // needed at the click.
  test('fields filled in by the browser, then one click: the analysis shown', async () => {
    const { page: restored } = await openPage(browser, pageUrl);
    try {
      await restored.evaluate((fields) => {
        for (const [id, text] of Object.entries(fields)) document.getElementById(id).value = text;
      }, workedPart);
      await restored.click('#Command1');
      const shown = await analysis(restored);
      assert.equal(shown.verdict, 'Décision sans marge : Radiateur avec pâte thermique et RTHrad-air <7,5°C/W');
      assert.equal(shown.limits.length, 3);
    } finally {
      await restored.close();
    }
  });

  const badMargins = [
    { text: '-5', problem: 'Marge : une marge ne peut pas être négative.' },
    { text: '5 °C', problem: 'Marge : « 5 °C » n\'est pas un nombre de degrés.' },
    { text: '', problem: 'Marge : saisissez un nombre de degrés, 0 pour aucune marge.' },
  ];
  for (const margin of badMargins) {
    test(`a margin that is none ("${margin.text}"): said, and no figure that needs it`, async () => {
      await calculate(page, workedPart);
      await replaceText(page, 'analysis-margin', margin.text);
      const shown = await analysis(page);
      assert.equal(shown.marginProblem, margin.problem);
      assert.equal(shown.verdict, '');
      assert.deepEqual(shown.limits, []);
      assert.deepEqual(shown.figures, []);
      assert.equal(shown.chartShown, false);
      assert.equal(shown.chartElements, 0);
      assert.equal(shown.readings.length, 5);
      await replaceText(page, 'analysis-margin', '0');
      assert.equal((await analysis(page)).marginProblem, '');
    });
  }

  test('a text that is not wholly a number, and an empty field, said in words', async () => {
    await calculate(page, { Tamb: '25', Pth: '2,9', Rthjair: '62 °C/W', Rthjcase: '', Tmax: '150' });
    const shown = await analysis(page);
    assert.deepEqual(shown.readings, [
      'Tamb (°C) : 25',
      'Pth (W) : 2 (« 2,9 » n\'est pas entièrement un nombre : Velmora a lu 2)',
      'Rthj-air (°C/W) : 62 (« 62 °C/W » n\'est pas entièrement un nombre : Velmora a lu 62)',
      'Rthj-case (°C/W) : 0 (champ vide, lu comme 0)',
      'Tjmax (°C) : 150',
    ]);
    assert.equal(await verdictText(page), 'Montage sans dissipateur possible: Tj=149°C');
  });

  // Above Tjmax already, with a negative power: every limit below 0, no power to draw up to.
  test('no chart where there is no power to draw: the limits alone', async () => {
    await calculate(page, { Tamb: '160', Pth: '-2', Rthjair: '10', Rthjcase: '5', Tmax: '150' });
    const shown = await analysis(page);
    assert.equal(await verdictText(page), 'Montage sans dissipateur possible: Tj=140°C');
    assert.equal(shown.limits[2], 'Puissance maximale avec un dissipateur parfait : -1,67 W');
    assert.equal(shown.chartShown, false);
    assert.equal(shown.chartElements, 0);
    assert.deepEqual(shown.figures, []);
  });

  test('a calculation that fails empties the analysis: no figure of the one before', async () => {
    await calculate(page, workedPart);
    assert.equal((await analysis(page)).shown, true);
    await calculate(page, { Pth: '0' });
    const shown = await analysis(page);
    assert.deepEqual(shown, { shown: false, placeholder: true, readings: [], marginProblem: '', verdict: '',
      limits: [], figures: [], chartShown: false, chartElements: 0 });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('warning').open);
    // A margin typed then does not bring the old figures back.
    await replaceText(page, 'analysis-margin', '10');
    assert.equal((await analysis(page)).shown, false);
    await replaceText(page, 'analysis-margin', '0');
    await calculate(page, { Pth: '10' });
    assert.equal((await analysis(page)).limits.length, 3);
  });

  test('the chart: named, its figures as text, zones told apart by pattern, the part\'s point', async () => {
    await calculate(page, workedPart);
    const shown = await analysis(page);
    assert.deepEqual(shown.figures, [
      'Puissance de 0 à 31,25 W ; Tj de -25 °C à 575 °C.',
      'Sans dissipateur, Tj va de 25 °C à 0 W à 1587,5 °C à 31,25 W.',
      'Sur un dissipateur de 7,5 °C/W, Tj va de 25 °C à 0 W à 415,625 °C à 31,25 W.',
      'Tjmax : 150 °C.',
      'Sans dissipateur jusqu\'à 2,5 W, dissipateur nécessaire jusqu\'à 25 W, composant à changer au-delà.',
      'Le composant : 10 W, Tj 525 °C sans dissipateur.',
    ]);
    const chart = await page.$eval('#analysis-chart', (svg) => {
      const name = svg.getAttribute('aria-labelledby').split(' ').map((id) => document.getElementById(id).textContent).join(' ');
      const box = svg.getBoundingClientRect();
      const point = svg.querySelector('.analysis-point').getBoundingClientRect();
      const zones = ['free', 'heatsink', 'change'].map((zone) => svg.querySelector(`.analysis-zone-${zone}`).getBoundingClientRect());
      return {
        role: svg.getAttribute('role'),
        name,
        described: document.getElementById(svg.getAttribute('aria-describedby')).childElementCount,
        patterns: [...svg.querySelectorAll('.analysis-pattern')].map((rect) => rect.getAttribute('fill')),
        legend: [...svg.querySelectorAll('text')].map((text) => text.textContent),
        // The zones' shares of the plot's width, and the point's place in it.
        zoneShares: zones.map((zone) => zone.width / (zones[2].right - zones[0].left)),
        pointShare: (point.left + point.width / 2 - zones[0].left) / (zones[2].right - zones[0].left),
        inside: point.left >= box.left && point.right <= box.right,
      };
    });
    assert.equal(chart.role, 'img');
    assert.equal(chart.name, 'Tj en fonction de la puissance');
    assert.equal(chart.described, 6);
    // Two of the three zones carry a pattern, each its own, the patterns shown in the legend too.
    assert.deepEqual(chart.patterns, ['url(#analysis-hatch)', 'url(#analysis-cross)', 'url(#analysis-hatch)', 'url(#analysis-cross)']);
    for (const word of ['Sans dissipateur', 'Dissipateur', 'Composant à changer', 'Tj sans dissipateur', 'Tjmax 150 °C', 'Puissance (W)']) {
      assert.ok(chart.legend.includes(word), `${word} missing from the chart: ${chart.legend.join(' | ')}`);
    }
    // 2.5, 22.5 and 6.25 W of 31.25; the part at 10 W.
    assert.deepEqual(chart.zoneShares.map((share) => Math.round(share * 1000) / 1000), [0.08, 0.72, 0.2]);
    assert.ok(Math.abs(chart.pointShare - 0.32) < 0.01, `the point at ${chart.pointShare}`);
    assert.equal(chart.inside, true);
  });

  test('axe-core finds no violation in the analysis, with a chart and with a margin problem', async () => {
    await page.addScriptTag({ content: axeSource });
    await calculate(page, workedPart);
    await analysis(page);
    const violations = async () => (await page.evaluate(async () => (await axe.run()).violations))
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
    assert.deepEqual(await violations(), []);
    await replaceText(page, 'analysis-margin', 'x');
    await analysis(page);
    assert.deepEqual(await violations(), []);
    await replaceText(page, 'analysis-margin', '0');
  });

  // Firefox's driver cannot switch the page to print media: both browsers get the
  // page's print rules as rules for the screen, then print for real.
  test('printed: the window with its verdict and the analysis, without buttons or file control', async () => {
    await calculate(page, workedPart);
    await analysis(page);
    const printed = await page.evaluate(() => {
      const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
        .filter((rule) => rule instanceof CSSMediaRule && rule.media.mediaText === 'print')
        .flatMap((rule) => [...rule.cssRules].map((inner) => inner.cssText));
      const style = document.createElement('style');
      style.textContent = rules.join('\n');
      document.head.append(style);
      const shown = (selector) => [...document.querySelectorAll(selector)].some((e) => e.getClientRects().length > 0);
      const result = {
        rules: rules.length > 0, buttons: shown('#Form1 button'), file: shown('#parts-file'), window: shown('#Affich'),
        analysis: shown('#analysis-chart'), verdict: document.getElementById('Affich').textContent,
      };
      style.remove();
      return result;
    });
    assert.deepEqual(printed, { rules: true, buttons: false, file: false, window: true, analysis: true,
      verdict: 'Radiateur avec pâte thermique et RTHrad-air <7,5°C/W' });
    const pdf = Buffer.from(await page.pdf({ format: 'A4', printBackground: true }));
    assert.equal(pdfPageCount(pdf), 1);
  });
});

describe(`velmora.html in ${browserName}, the analysis in American English`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser(browserName, 'en-US');
    ({ page } = await openPage(browser, pageUrl));
  });
  after(async () => browser?.close());

  test('limits and the margin with the decimal period', async () => {
    await calculate(page, workedPart);
    await replaceText(page, 'analysis-margin', '12.5');
    const shown = await analysis(page);
    assert.equal(shown.verdict, 'Décision avec une marge de 12.5 °C : Radiateur avec pâte thermique et RTHrad-air <6.25°C/W');
    assert.deepEqual(shown.limits, [
      'Puissance maximale sans dissipateur : 2.25 W',
      'Température ambiante maximale sans dissipateur : -362.5 °C',
      'Puissance maximale avec un dissipateur parfait : 22.5 W',
    ]);
    assert.equal(shown.figures[0], 'Puissance de 0 à 28.125 W ; Tj de -25 °C à 575 °C.');
  });
});

describe(`velmora.html in ${browserName}, the analysis on narrow screens and zoomed`, () => {
  let browser;
  before(async () => { browser = await launchBrowser(browserName, 'fr-FR'); });
  after(async () => browser?.close());

  const screens = [
    { name: 'a phone, 360 pixels wide', width: 360, height: 640, zoom: 1 },
    { name: 'a 1280-pixel screen at 200% zoom', width: 640, height: 400, zoom: 2 },
    { name: 'a phone at 200% zoom', width: 180, height: 320, zoom: 2 },
  ];
  for (const screen of screens) {
    test(`${screen.name}: the analysis and its chart whole within the width`, async () => {
      const { page } = await openPage(browser, pageUrl, screen);
      await calculate(page, workedPart);
      await analysis(page);
      const layout = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        width: document.documentElement.clientWidth,
        outside: [...document.querySelectorAll('#analysis, #analysis *')]
          .filter((e) => e.getClientRects().length > 0 && !e.closest('defs'))
          .filter((e) => { const r = e.getBoundingClientRect(); return r.left < -0.5 || r.right > document.documentElement.clientWidth + 0.5; })
          .map((e) => e.id || e.tagName),
        chart: document.getElementById('analysis-chart').getBoundingClientRect().width,
      }));
      assert.ok(layout.scrollWidth <= layout.width, `scrolls: ${layout.scrollWidth} > ${layout.width}`);
      assert.deepEqual(layout.outside, []);
      assert.ok(layout.chart > layout.width * 0.8, `the chart is ${layout.chart} of ${layout.width} pixels`);
      await page.close();
    });
  }
});
