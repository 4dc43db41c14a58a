// The window's behaviour in the page: a click on the calculate button shows what
// the window description's one function answers, the verdict's sentence and its
// picture or the French warning in a modal dialog; the quit button closes the page where
// the browser lets a page close itself.
'use strict';

(() => {
  const window1 = document.getElementById('Form1');
  const verdict = document.getElementById('Affich');
  const pictures = window1.querySelectorAll('[data-picture]');
  const warning = document.getElementById('warning');
  const calculateButton = window1.querySelector('[data-action="calculate"]');
  const quitButton = window1.querySelector('[data-action="quit"]');
  const fields = window1.dataset.calculationFields.split(' ').map((name) => document.getElementById(name));
  const verdictName = verdict.getAttribute('aria-label');
  const placedLayout = matchMedia(window1.dataset.windowLayout);
  let calculations = 0;
  // How many calculations in a row gave the verdict on show.
  let sameVerdicts = 0;

  // A hidden twin of the verdict box, in its font and wrapping, where the
  // sentence is laid out at each size the fitting rule tries.
  const probe = document.createElement('div');
  probe.className = 'verdict-probe';
  probe.setAttribute('aria-hidden', 'true');
  window1.append(probe);

  // The lines the sentence in the probe wraps to, and the whole pixels they take.
  function wrapVerdict(pointSize, width) {
    probe.style.fontSize = `${pointSize}pt`;
    probe.style.width = `${width}px`;
    return { lines: lineCount(probe), height: Math.ceil(probe.getBoundingClientRect().height) };
  }

  // The engine's WebAssembly module, which the page holds in base64: decoded by
  // the browser where it can, a tenth of the time of a loop over atob's text,
  // which browsers before 2025 need.
  function engineModule() {
    const text = document.getElementById('velmora-engine-wasm').textContent;
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The engine's module compiled and started at once, while the page's script
  // runs: the calculate button works before the rest of the page is read, which
  // a compilation handed to the browser's threads would wait for.
  function instantiateWasm(imports, receiveInstance) {
    const module = new WebAssembly.Module(engineModule());
    const instance = new WebAssembly.Instance(module, imports);
    receiveInstance(instance, module);
    return instance.exports;
  }

  // A browser, or a policy, may turn WebAssembly off: the page then says so
  // rather than leave the calculate button doing nothing.
  function tellWebAssemblyMissing() {
    const message = document.getElementById('missing-webassembly');
    message.hidden = false;
    document.documentElement.dataset.engine = 'missing';
    return null;
  }

  // The window's engine; none where WebAssembly is off.
  const withWebAssembly = typeof WebAssembly === 'object';
  const moduleReady = withWebAssembly
    ? createVelmoraEngine({ instantiateWasm, wrapVerdict }) : new Promise(() => {});

  // What the page holds gzipped in base64 as an element's text, unpacked.
  function unpacked(element) {
    return fetch(`data:application/gzip;base64,${element.textContent}`)
      .then((gzipped) => new Response(gzipped.body.pipeThrough(new DecompressionStream('gzip'))));
  }
  globalThis.velmoraUnpacked = unpacked;

  // The analysis under the window and the parts panel's words come from a module
  // of their own, which the page holds gzipped: it is unpacked and compiled the
  // first time either is needed, or as soon as the user types in the window, and
  // the window's start waits for none of it. Never where WebAssembly is off.
  let analysisModule = null;
  function analysisEngine() {
    if (!withWebAssembly) return new Promise(() => {});
    analysisModule ??= unpacked(document.getElementById('velmora-analysis-wasm'))
      .then((response) => response.arrayBuffer())
      .then((wasmBinary) => createVelmoraAnalysisEngine({ wasmBinary }));
    return analysisModule;
  }
  globalThis.velmoraAnalysisEngine = analysisEngine;
  window1.addEventListener('input', analysisEngine, { once: true });

  function engineFunctions(engine) {
    document.documentElement.dataset.engine = 'ready';
    performance.mark('velmora-ready');
    return {
      calculate: engine.cwrap('velmora_calculate', 'number',
        ['string', 'string', 'string', 'string', 'string', 'string']),
      verdictText: engine.cwrap('velmora_verdict_text', 'string', []),
      warning: engine.cwrap('velmora_warning', 'string', []),
      fit: engine.cwrap('velmora_fit_verdict', null, ['number', 'number']),
      fitPointSize: engine.cwrap('velmora_fit_point_size', 'number', []),
      fitMargin: engine.cwrap('velmora_fit_margin', 'number', []),
    };
  }

  const engineReady = withWebAssembly
    ? moduleReady.then(engineFunctions, tellWebAssemblyMissing)
    : Promise.resolve(tellWebAssemblyMissing());

  // Lines of text in an element: the distinct tops of its text's boxes.
  function lineCount(element) {
    const range = document.createRange();
    range.selectNodeContents(element);
    const tops = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
    return tops.size;
  }

  // The sentence in the largest size at which the box shows it whole, in the
  // window's layout; the flowing layout's box grows with its text instead. The
  // box's name holds the verdict: a screen reader coming back to it reads both.
  function showVerdict(engine, sentence) {
    verdict.style.fontSize = '';
    verdict.style.padding = '';
    // Text set again, even the same, would be news to a screen reader.
    if (verdict.textContent !== sentence) verdict.textContent = sentence;
    verdict.setAttribute('aria-label', sentence ? `${verdictName} : ${sentence}` : verdictName);
    if (!sentence || window1.classList.contains('flowing') || !placedLayout.matches) return;
    // The box's inside, within its border: the fitting rule takes its margin
    // off it, as the windows' boxes do, and the box then shows that margin as
    // its padding.
    probe.textContent = sentence;
    engine.fit(verdict.clientWidth, verdict.clientHeight);
    probe.textContent = '';
    verdict.style.fontSize = `${engine.fitPointSize()}pt`;
    verdict.style.padding = `${engine.fitMargin()}px`;
  }

  // The browser's first language that Intl knows; a tag it refuses, such as the
  // "C" of a system without locale, gives way to the page's own language.
  function numberFormat() {
    for (const language of [...(navigator.languages ?? []), navigator.language]) {
      try {
        return new Intl.NumberFormat(language);
      } catch {
        // the next language, then the page's
      }
    }
    return new Intl.NumberFormat(document.documentElement.lang);
  }

  // The numbers of a verdict are written as the browser's language writes them.
  function decimalSeparator() {
    const parts = numberFormat().formatToParts(1.5);
    const decimal = parts.find((part) => part.type === 'decimal');
    return decimal ? decimal.value : '.';
  }

  function showPicture(picture) {
    for (const element of pictures) element.hidden = Number(element.dataset.picture) !== picture;
  }

  // Whether every character of the window's text lies inside its own box in the
  // window's layout: larger letter, word or line spacing, or a larger font, may
  // push it out of its box and over its neighbours. A space at the end of a line
  // hangs past the box unseen.
  function textFitsBoxes() {
    const range = document.createRange();
    const inside = (rect, box) => rect.left >= box.left - 0.5 && rect.right <= box.right + 0.5 &&
      rect.top >= box.top - 0.5 && rect.bottom <= box.bottom + 0.5;
    for (const control of window1.querySelectorAll('.control')) {
      if (control.hidden || control.tagName === 'INPUT') continue;
      const box = control.getBoundingClientRect();
      const texts = document.createTreeWalker(control, NodeFilter.SHOW_TEXT);
      for (let text = texts.nextNode(); text; text = texts.nextNode()) {
        // A text whose every line lies inside holds no character outside: only
        // a line past the box, where a hanging space may be all that lies out,
        // is looked at character by character. This runs before the first paint.
        range.selectNodeContents(text);
        if ([...range.getClientRects()].every((rect) => inside(rect, box))) continue;
        for (let i = 0; i < text.length; ++i) {
          if (/\s/.test(text.data[i])) continue;
          range.setStart(text, i);
          range.setEnd(text, i + 1);
          if (!inside(range.getBoundingClientRect(), box)) return false;
        }
      }
    }
    return true;
  }

  // The window's layout where its text fits its boxes, the flowing one otherwise.
  function chooseLayout(engine) {
    window1.classList.remove('flowing');
    if (placedLayout.matches) showVerdict(engine, verdict.textContent);
    const flowing = placedLayout.matches && !textFitsBoxes();
    window1.classList.toggle('flowing', flowing);
    if (flowing) showVerdict(engine, verdict.textContent);
  }

  // The texts of the window in one hidden block, whose size changes whenever the
  // spacing or the font of the window's text does.
  function watchTextSize(engine) {
    const holder = document.createElement('div');
    holder.className = 'text-probe';
    holder.setAttribute('aria-hidden', 'true');
    const texts = document.createElement('span');
    texts.textContent = [...window1.querySelectorAll('.control')].map((c) => c.textContent).join('\n');
    holder.append(texts);
    window1.append(holder);
    new ResizeObserver(() => chooseLayout(engine)).observe(texts);
    placedLayout.addEventListener('change', () => chooseLayout(engine));
  }

  engineReady.then((engine) => { if (engine) watchTextSize(engine); });

  // The verdict box speaks a new verdict; the same one again changes nothing in
  // it, and a screen reader would say nothing. A status of its own then says it,
  // counted, since a screen reader also leaves out a message it has just spoken;
  // assertive, so that what the analysis under the window says does not drown it.
  function tellSameVerdict(sentence) {
    const again = document.getElementById('verdict-again');
    sameVerdicts = sentence && sentence === verdict.textContent ? sameVerdicts + 1 : 0;
    again.textContent = sameVerdicts > 0
      ? `Même décision, ${sameVerdicts + 1} calculs de suite : ${sentence}` : '';
  }

  async function calculate() {
    const engine = await engineReady;
    if (!engine) {
      document.getElementById('missing-webassembly').focus();
      return;
    }
    const texts = fields.map((field) => field.value);
    const separator = decimalSeparator();
    const picture = engine.calculate(...texts, separator);
    const sentence = engine.verdictText();
    tellSameVerdict(sentence);
    showVerdict(engine, sentence);
    chooseLayout(engine);
    showPicture(picture);
    calculations += 1;
    document.documentElement.dataset.calculations = String(calculations);
    // The texts the calculation read, for whatever follows each calculation.
    window1.dispatchEvent(new CustomEvent('velmora-calculated', { detail: { texts, separator } }));
    const text = engine.warning();
    if (text) {
      document.getElementById('warning-text').textContent = text;
      warning.showModal();
    }
  }

  calculateButton.addEventListener('click', calculate);
  // The browser gives the focus back to the button as the dialog closes, which
  // Chromium tells no screen reader: the focus is given again once the screen
  // reader has taken the dialog's closing.
  warning.addEventListener('close', () => {
    calculateButton.blur();
    setTimeout(() => {
      // Unless the user has moved on meanwhile.
      if (document.activeElement === document.body) calculateButton.focus();
    }, 250);
  });
  document.getElementById('warning-close').addEventListener('click', () => warning.close());

  quitButton.addEventListener('click', () => {
    window.close();
    // A page the user opened stays open: the browser ignores close() without a word.
    setTimeout(() => {
      if (!window.closed) {
        document.getElementById('quit-status').textContent =
          'Le navigateur ne laisse pas la page se fermer elle-même : fermez son onglet pour quitter Velmora.';
      }
    }, 100);
  });
})();
