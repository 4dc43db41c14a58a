// Starts Debian's Chromium or Firefox ESR headless for the page's tests: an empty
// profile of its own, no background traffic, the language given, and every
// request the page makes recorded, so that a test can tell it reached nothing
// beyond the file itself. Given a folder, downloads are saved there without asking;
// `dark` gives it a desktop in dark colours; `watchNetwork` false leaves requests
// unrecorded, for a measure of speed (Chromium's DevTools otherwise keep a copy of
// what the page reads).
import puppeteer from 'puppeteer-core';

const chromiumArguments = [
  '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--no-first-run', '--disable-default-apps',
  '--disable-sync', '--hide-scrollbars', '--force-color-profile=srgb',
];

export async function launchBrowser(name, language, downloadFolder = null,
  { dark = false, watchNetwork = true } = {}) {
  if (name === 'chromium') {
    const browser = await puppeteer.launch({
      browser: 'chrome',
      executablePath: process.env.VELMORA_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      networkEnabled: watchNetwork,
      args: [...chromiumArguments, `--lang=${language}`, `--accept-lang=${language}`,
        ...(dark ? ['--force-dark-mode'] : [])],
      env: { ...process.env, LANGUAGE: language.replace('-', '_'), LANG: 'C.UTF-8' },
    });
    if (downloadFolder) {
      const session = await browser.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior',
        { behavior: 'allow', downloadPath: downloadFolder });
    }
    return browser;
  }
  if (name === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.VELMORA_FIREFOX || '/usr/bin/firefox-esr',
      protocol: 'webDriverBiDi',
      headless: true,
      extraPrefsFirefox: {
        'intl.accept_languages': language,
        'intl.locale.requested': language,
        'network.proxy.type': 0,
        'browser.shell.checkDefaultBrowser': false,
        ...(dark && { 'ui.systemUsesDarkTheme': 1, 'layout.css.prefers-color-scheme.content-override': 0 }),
        ...(downloadFolder && {
          'browser.download.folderList': 2,
          'browser.download.dir': downloadFolder,
          'browser.download.useDownloadDir': true,
          'browser.download.always_ask_before_handling_new_types': false,
        }),
      },
    });
  }
  throw new Error(`unknown browser ${name}: chromium or firefox`);
}

// A new tab on the page, with the size given in CSS pixels at the zoom given, as a
// phone's touch screen if asked;
// `requests` collects the address of every request it makes.
export async function openPage(browser, pageUrl, { width = 800, height = 600, zoom = 1, touch = false } = {}) {
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.setViewport({ width, height, deviceScaleFactor: zoom, hasTouch: touch, isMobile: touch });
  await page.goto(pageUrl, { waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
  return { page, requests };
}
