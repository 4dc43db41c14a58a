// Starts Debian's Chromium or Firefox ESR headless for the page's tests: an empty
// profile, no network, and downloads saved without asking into a given folder.
import puppeteer from 'puppeteer-core';

const executables = {
  chromium: '/usr/lib/chromium/chromium',
  firefox: '/usr/lib/firefox-esr/firefox-esr',
};

// Any address but the machine's own goes to a port where nothing listens.
const deadProxy = { host: '127.0.0.1', port: 9 };

export async function launchBrowser(name, downloadFolder) {
  if (name === 'chromium') {
    const browser = await puppeteer.launch({
      browser: 'chrome',
      executablePath: executables.chromium,
      headless: true,
      args: [
        '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--no-first-run',
        `--proxy-server=http://${deadProxy.host}:${deadProxy.port}`,
      ],
    });
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior',
      { behavior: 'allow', downloadPath: downloadFolder });
    return browser;
  }
  if (name === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: executables.firefox,
      headless: true,
      extraPrefsFirefox: {
        'browser.download.folderList': 2,
        'browser.download.dir': downloadFolder,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.helperApps.neverAsk.saveToDisk': 'text/csv',
        'network.proxy.type': 1,
        'network.proxy.http': deadProxy.host,
        'network.proxy.http_port': deadProxy.port,
        'network.proxy.ssl': deadProxy.host,
        'network.proxy.ssl_port': deadProxy.port,
        'network.proxy.share_proxy_settings': true,
      },
    });
  }
  throw new Error(`unknown browser ${name}`);
}
