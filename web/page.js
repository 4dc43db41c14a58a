// The window's behaviour in the page: a click on the calculate button shows what
// the core's one function answers, the verdict's sentence and its picture or
// the French warning in a modal dialog; the quit button closes the page where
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

  const engineReady = createVelmoraEngine().then((engine) => {
    document.documentElement.dataset.engine = 'ready';
    return {
      calculate: engine.cwrap('velmora_calculate', 'number',
        ['string', 'string', 'string', 'string', 'string', 'string']),
      verdictText: engine.cwrap('velmora_verdict_text', 'string', []),
      warning: engine.cwrap('velmora_warning', 'string', []),
    };
  });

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
    const picture = engine.calculate(...fields.map((field) => field.value), decimalSeparator());
    verdict.textContent = engine.verdictText();
    showPicture(picture);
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
