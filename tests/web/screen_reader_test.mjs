// velmora.html heard through Orca: what the screen reader speaks at each step
// (the three verdicts, the same verdict again, the verdict read again from its
// box, the warning of a calculation that cannot be made), read from the file
// speech-dispatcher writes. Run by screen_reader.sh, which starts Orca.
//
// usage: node screen_reader_test.mjs chromium|firefox VELMORA_HTML SPOKEN_FILE
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [browserName, pagePath, spokenPath] = process.argv.slice(2);
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;

function launch() {
  if (browserName === 'chromium') {
    return puppeteer.launch({
      browser: 'chrome',
      executablePath: process.env.VELMORA_CHROMIUM || '/usr/bin/chromium',
      headless: false,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--force-renderer-accessibility',
        '--lang=fr', '--disable-background-networking', '--disable-component-update'],
    });
  }
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.VELMORA_FIREFOX || '/usr/bin/firefox-esr',
    protocol: 'webDriverBiDi',
    headless: false,
    extraPrefsFirefox: { 'accessibility.force_disabled': -1, 'intl.accept_languages': 'fr-FR',
      'intl.locale.requested': 'fr-FR' },
  });
}

// Once Orca has said nothing new for a second (at most ten): what it still had to
// say of the step before is not taken for the next one's, nor cut by it.
async function quiet() {
  let length = -1;
  for (let waited = 0; waited < 10000; waited += 1000) {
    const now = readFileSync(spokenPath, 'utf8').length;
    if (now === length) return;
    length = now;
    await new Promise((resolve) => { setTimeout(resolve, 1000); });
  }
}

// What Orca speaks from now on, until it has said what is awaited or the time is
// up (long enough for a machine under load).
async function spokenAfter(action, awaited, timeout = 20000) {
  await quiet();
  const start = readFileSync(spokenPath, 'utf8').length;
  await action();
  const end = Date.now() + timeout;
  let spoken = '';
  while (Date.now() < end) {
    spoken = readFileSync(spokenPath, 'utf8').slice(start);
    if (spoken.includes(awaited)) break;
    await new Promise((resolve) => { setTimeout(resolve, 100); });
  }
  return spoken;
}

describe(`velmora.html heard through Orca in ${browserName}`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launch();
    page = await browser.newPage();
    await page.goto(pageUrl, { waitUntil: 'load' });
    await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
    await page.bringToFront();
  });
  after(async () => browser?.close());

  // The fields are filled by the page's script: keys typed while Orca listens may
  // be taken as its own commands.
  async function calculate(fields) {
    await page.evaluate((values) => {
      for (const [id, value] of Object.entries(values)) document.getElementById(id).value = value;
    }, fields);
    await page.click('#Command1');
  }

  const verdicts = [
    { fields: { Tamb: '25', Pth: '2', Rthjair: '62', Rthjcase: '5', Tmax: '200' },
      heard: 'Montage sans dissipateur possible' },
    { fields: { Pth: '10', Tmax: '150' }, heard: 'Radiateur avec pâte thermique' },
    { fields: { Pth: '30' }, heard: 'Changez de boitier ou de composant' },
  ];
  for (const verdict of verdicts) {
    test(`the verdict is spoken: ${verdict.heard}`, async () => {
      const spoken = await spokenAfter(() => calculate(verdict.fields), verdict.heard);
      assert.ok(spoken.includes(verdict.heard), `heard: ${spoken}`);
    });
  }

  test('the same verdict again is spoken again, each time', async () => {
    for (const count of [2, 3]) {
      const heard = `Même décision, ${count} calculs de suite : Changez de boitier ou de composant`;
      const spoken = await spokenAfter(() => calculate({}), heard);
      assert.ok(spoken.includes(heard), `heard: ${spoken}`);
    }
  });

  test('the verdict box read again gives the verdict', async () => {
    const spoken = await spokenAfter(() => page.focus('#Affich'), 'Changez de boitier');
    assert.ok(spoken.includes('Changez de boitier'), `heard: ${spoken}`);
  });

  test('the warning of a power of 0 is spoken', async () => {
    const spoken = await spokenAfter(() => calculate({ Pth: '0' }), 'saisissez une puissance non nulle');
    assert.ok(spoken.includes('saisissez une puissance non nulle'), `heard: ${spoken}`);
    assert.doesNotMatch(spoken, /formulaire/);
  });

  test('the dialog closed, the focus back on the calculate button is spoken', async () => {
    const spoken = await spokenAfter(() => page.keyboard.press('Enter'), 'Faire le calcul');
    assert.ok(spoken.includes('Faire le calcul'), `heard: ${spoken}`);
  });

});
