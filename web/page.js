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

  // The engine's WebAssembly module, which the page holds in base64.
  function engineModule() {
    const text = atob(document.getElementById('velmora-engine-wasm').textContent);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // The engine's module, which the page's other scripts (the analysis) call too.
  const moduleReady = createVelmoraEngine({ wasmBinary: engineModule(), wrapVerdict });
  globalThis.velmoraEngineModule = moduleReady;
  const engineReady = moduleReady.then((engine) => {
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
  });

  // Lines of text in an element: the distinct tops of its text's boxes.
  function lineCount(element) {
    const range = document.createRange();
    range.selectNodeContents(element);
    const tops = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
    return tops.size;
  }

  // The sentence in the largest size at which the box shows it whole.
  function showVerdict(engine, sentence) {
    verdict.style.fontSize = '';
    verdict.style.padding = '';
    verdict.textContent = sentence;
    if (!sentence) return;
    // The box's inside, within its border: the fitting rule takes its margin
    // off it, as the windows' boxes do, and the box then shows that margin as
    // its padding.
    probe.textContent = sentence;
    engine.fit(verdict.clientWidth, verdict.clientHeight);
    probe.textContent = '';
    verdict.style.fontSize = `${engine.fitPointSize()}pt`;
    verdict.style.padding = `${engine.fitMargin()}px`;
  }

  // The numbers of a verdict are written as the browser's language writes them.
  function decimalSeparator() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find((part) => part.type === 'decimal');
    return decimal ? decimal.value : '.';
  }

  function showPicture(picture) {
    for (const element of pictures) element.hidden = Number(element.dataset.picture) !== picture;
  }

  async function calculate() {
    const engine = await engineReady;
    const texts = fields.map((field) => field.value);
    const separator = decimalSeparator();
    const picture = engine.calculate(...texts, separator);
    showVerdict(engine, engine.verdictText());
    showPicture(picture);
    // The texts the calculation read, for whatever follows each calculation.
    window1.dispatchEvent(new CustomEvent('velmora-calculated', { detail: { texts, separator } }));
    const text = engine.warning();
    if (text) {
      document.getElementById('warning-text').textContent = text;
      warning.showModal();
    }
  }

  calculateButton.addEventListener('click', calculate);
  warning.addEventListener('close', () => calculateButton.focus());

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
