// Parts lists in the page: the panel <section id="parts"> takes a CSV file,
// chosen or dropped anywhere on the page, has it checked by velmora-check's own check in a
// worker, and offers the checked list as a download. The file never leaves the
// machine: the worker reads it one slice at a time, and the result is a Blob in
// the page. A worker may not read a file the page hands it where the page's
// origin is opaque (a page opened from disk in WebKit, Safari's engine), while
// the page itself may: the page then reads the file and hands it over in slices.
//
// The page holds the worker's script gzipped, in base64, as the text of
// <script id="parts-worker" type="application/gzip">; it is started from a Blob
// URL, the one way a page opened from disk may start a worker. The panel's
// controls, and their style, are the page's markup (web/page_document.cpp):
// #parts-file, #parts-tamb, #parts-margin, #parts-separator, #parts-limits,
// #parts-progress, #parts-cancel, #parts-status, #parts-messages, #parts-download.
(() => {
  'use strict';

  // A check that lasts longer than this shows its progress.
  const progressDelayMs = 200;
  // The slices the page reads the list in: only one is in the page at a time.
  const sliceSize = 1 << 20;

  // velmora-check's own words for its exit statuses and a check that stopped,
  // from the analysis's engine (compiled at the first check that ends, if not
  // before), which the panel is not used without.
  const checkWords = () => globalThis.velmoraAnalysisEngine().then((engine) => ({
    statusMeaning: engine.cwrap('velmora_check_status_meaning', 'string', ['number', 'number', 'number']),
    stopped: engine.cwrap('velmora_check_stopped', 'string', ['string']),
  }));

  // "carte.csv" gives "carte-verdicts.csv"; a name with no extension gets ".csv".
  function checkedName(name) {
    const dot = name.lastIndexOf('.');
    return dot > 0
      ? `${name.slice(0, dot)}-verdicts${name.slice(dot)}`
      : `${name}-verdicts.csv`;
  }

  // The panel's controls, which the page's markup holds.
  function panelControls() {
    const byId = (id) => document.getElementById(`parts-${id}`);
    const names = ['file', 'tamb', 'margin', 'separator', 'limits', 'progress', 'cancel', 'status',
      'messages', 'download'];
    return Object.fromEntries(names.map((name) => [name, byId(name)]));
  }

  function startPanel(panel, workerScript) {
    const controls = panelControls();
    let workerUrlMade = null;
    let worker = null;
    // The check whose worker is being started, until it is.
    let starting = null;
    let progressTimer = 0;
    let downloadUrl = null;
    // A checked list offered and not yet saved: leaving the page asks first.
    let unsaved = false;

    // The worker's script, which the page holds gzipped in base64 (a third of its
    // size, less for the browser to read before the page shows), unpacked at
    // the first check into a Blob URL.
    function workerUrl() {
      workerUrlMade ??= globalThis.velmoraUnpacked(workerScript).then((unpacked) => unpacked.blob())
        .then((script) => URL.createObjectURL(new Blob([script], { type: 'text/javascript' })));
      return workerUrlMade;
    }

    function stopWorker() {
      if (worker) worker.terminate();
      worker = null;
      starting = null;
      clearTimeout(progressTimer);
      controls.progress.hidden = true;
      controls.cancel.hidden = true;
      panel.removeAttribute('aria-busy');
    }

    function clearResult() {
      stopWorker();
      unsaved = false;
      if (downloadUrl) URL.revokeObjectURL(downloadUrl);
      downloadUrl = null;
      controls.download.hidden = true;
      controls.download.removeAttribute('href');
      controls.messages.replaceChildren();
    }

    function showProgress(report) {
      if (report.phase === 'scan') {
        controls.progress.removeAttribute('value');
      } else {
        controls.progress.max = report.total;
        controls.progress.value = report.done;
      }
    }

    function showMessages(result) {
      const items = result.messages.map((message) => {
        const item = document.createElement('li');
        item.textContent = message;
        return item;
      });
      if (result.omitted > 0) {
        const item = document.createElement('li');
        item.textContent = `… et ${result.omitted} autre(s) message(s)`;
        items.splice(items.length - 1, 0, item);
      }
      controls.messages.replaceChildren(...items);
    }

    async function finish(file, result) {
      const cancelHadFocus = document.activeElement === controls.cancel;
      stopWorker();
      if (cancelHadFocus) controls.file.focus();
      const words = await checkWords();
      if (result.stopped) result.messages.push(words.stopped(file.name));
      controls.status.textContent = words.statusMeaning(result.status, result.rows, result.failed);
      controls.status.dataset.exitStatus = String(result.status);
      showMessages(result);
      if (result.output) {
        const name = checkedName(file.name);
        downloadUrl = URL.createObjectURL(result.output);
        controls.download.href = downloadUrl;
        controls.download.download = name;
        controls.download.textContent = `Enregistrer ${name}`;
        controls.download.hidden = false;
        unsaved = true;
      }
    }

    // Words of the panel's own, for a list that was not checked.
    function tell(text) {
      clearResult();
      delete controls.status.dataset.exitStatus;
      controls.status.textContent = text;
    }

    async function check(file, note = '') {
      if (typeof WebAssembly !== 'object') {
        tell('WebAssembly est désactivé dans ce navigateur : Velmora ne peut pas vérifier ' +
          `« ${file.name} ». Autorisez WebAssembly, ou ouvrez la page dans un autre navigateur.`);
        return;
      }
      clearResult();
      panel.setAttribute('aria-busy', 'true');
      delete controls.status.dataset.exitStatus;
      controls.status.textContent = `${note}Vérification de « ${file.name} »…`;
      progressTimer = setTimeout(() => {
        controls.progress.hidden = false;
        controls.cancel.hidden = false;
      }, progressDelayMs);
      const stoppedCheck = { status: 2, stopped: true, messages: [], omitted: 0, output: null };
      const started = {};
      starting = started;
      const url = await workerUrl().catch(() => null);
      // Stopped, or another list chosen, meanwhile.
      if (starting !== started) return;
      starting = null;
      if (!url) {
        finish(file, stoppedCheck);
        return;
      }
      worker = new Worker(url);
      const checking = worker;
      const nextSlice = handSlices(file, checking);
      worker.onmessage = (event) => {
        if (event.data.type === 'send-slices') nextSlice(true);
        else if (event.data.type === 'slice-taken') nextSlice(false);
        else if (event.data.type === 'progress') showProgress(event.data);
        else finish(file, event.data);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        finish(file, stoppedCheck);
      };
      worker.postMessage({
        type: 'start',
        file,
        tamb: controls.tamb.value,
        margin: controls.margin.value,
        separator: controls.separator.value,
        limits: controls.limits.checked,
      });
    }

    // Reads the file's next slice each time it is called, or its first one, and
    // hands it to the worker, which asks for the next once it has taken it, and
    // for the first again at each pass over the file; then says the file ended,
    // or that it could not be read further. Only one slice is in the page's
    // memory at a time.
    function handSlices(file, checking) {
      let offset = 0;
      return async (fromStart) => {
        if (fromStart) offset = 0;
        if (offset >= file.size) {
          checking.postMessage({ type: 'end', failed: false });
          return;
        }
        let bytes;
        try {
          bytes = await file.slice(offset, offset + sliceSize).arrayBuffer();
        } catch {
          checking.postMessage({ type: 'end', failed: true });
          return;
        }
        offset += bytes.byteLength;
        if (worker === checking) checking.postMessage({ type: 'slice', bytes }, [bytes]);
      };
    }

    controls.cancel.addEventListener('click', () => {
      const name = controls.status.textContent.match(/« (.*) »/)?.[1] ?? '';
      tell(`Vérification de « ${name} » arrêtée : rien n'est écrit.`);
      controls.file.focus();
    });

    // The field forgets the file once taken: the same file chosen again, after
    // it was edited, is checked again.
    controls.file.addEventListener('change', () => {
      const chosen = controls.file.files[0];
      controls.file.value = '';
      if (chosen) check(chosen);
    });

    // Files dropped anywhere on the page come to the panel: the browser would
    // otherwise open a file dropped beside it in place of the page.
    const carriesFiles = (event) => event.dataTransfer?.types.includes('Files');
    document.addEventListener('dragover', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      panel.classList.add('parts-dragging');
    });
    document.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) panel.classList.remove('parts-dragging');
    });
    document.addEventListener('drop', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      panel.classList.remove('parts-dragging');
      checkDropped(event.dataTransfer);
    });

    // The first thing dropped is checked; a folder cannot be.
    function checkDropped(transfer) {
      const entry = transfer.items?.[0]?.webkitGetAsEntry?.();
      const file = transfer.files[0];
      if (!file) return;
      if (entry?.isDirectory) {
        tell(`« ${file.name} » est un dossier : déposez une liste de composants, un fichier CSV.`);
        return;
      }
      const count = transfer.files.length;
      check(file, count > 1 ? `${count} fichiers déposés : seul le premier est vérifié. ` : '');
    }

    controls.download.addEventListener('click', () => { unsaved = false; });
    window.addEventListener('beforeunload', (event) => {
      if (!unsaved) return;
      event.preventDefault();
      event.returnValue = '';
    });
  }

  function start() {
    const panel = document.getElementById('parts');
    const source = document.getElementById('parts-worker');
    if (panel && source) startPanel(panel, source);
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
