// A small W3C WebDriver client, for browsers that puppeteer does not drive:
// WebKitGTK through its WebKitWebDriver. Every command has a time limit, since a
// session whose browser cannot start is never answered.
const elementKey = 'element-6066-11e4-a52e-4f735466cecf';

export class WebDriverSession {
  static async start(address, capabilities, timeout = 60000) {
    const answer = await command(address, 'POST', '/session',
      { capabilities: { alwaysMatch: capabilities } }, timeout);
    return new WebDriverSession(address, answer.sessionId);
  }

  constructor(address, id) {
    this.address = address;
    this.id = id;
  }

  send(method, path, body) {
    return command(this.address, method, `/session/${this.id}${path}`, body);
  }

  goto(url) { return this.send('POST', '/url', { url }); }

  // Runs a function's body in the page with the arguments given.
  run(script, ...args) { return this.send('POST', '/execute/sync', { script, args }); }

  async waitFor(script, timeout = 30000, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await this.run(script, ...args);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waited ${timeout} ms for: ${script}`);
      await new Promise((resolve) => { setTimeout(resolve, 50); });
    }
  }

  async element(selector) {
    const found = await this.send('POST', '/element', { using: 'css selector', value: selector });
    return found[elementKey];
  }

  async click(selector) { return this.send('POST', `/element/${await this.element(selector)}/click`, {}); }

  // Types into the field, as a user does, after emptying it.
  async typeInto(selector, text) {
    const element = await this.element(selector);
    await this.send('POST', `/element/${element}/clear`, {});
    return this.send('POST', `/element/${element}/value`, { text });
  }

  // Keys pressed in the element that has the focus.
  keys(text) {
    return this.send('POST', '/actions', {
      actions: [{ type: 'key', id: 'keyboard', actions: [...text].flatMap((key) =>
        [{ type: 'keyDown', value: key }, { type: 'keyUp', value: key }]) }],
    });
  }

  end() { return this.send('DELETE', '', undefined); }
}

export const keys = { tab: '\uE004', enter: '\uE007' };

async function command(address, method, path, body, timeout = 60000) {
  const response = await fetch(address + path, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeout),
  });
  const { value } = await response.json();
  if (!response.ok) throw new Error(`${method} ${path}: ${value.error}: ${value.message}`);
  return value;
}
