// Parts lists in the page: the panel <section id="parts"> takes a CSV file,
// chosen or dropped on it, has it checked by velmora-check's own check in a
// worker, and offers the checked list as a download. The file never leaves the
// machine: it is read by the worker and the result is a Blob in the page.
//
// The page holds the worker's script as the text of <script id="parts-worker"
// type="text/plain">; it is started from a Blob URL, the one way a page opened
// from disk may start a worker. The panel's controls are made here when the page
// has not written them: #parts-file, #parts-progress, #parts-status,
// #parts-messages, #parts-download.
(() => {
  'use strict';

  // A check that lasts longer than this shows its progress.
  const progressDelayMs = 200;

  // What each of velmora-check's exit statuses means, in words.
  const statusWords = {
    0: (counts) => `Toutes les lignes sont calculées (${counts.rows} ligne(s)).`,
    1: (counts) =>
      `${counts.failed} ligne(s) sur ${counts.rows} n'ont pas pu être calculées : ` +
      'le fichier vérifié dit pourquoi dans sa colonne Verdict.',
    2: () => "Ce fichier ne peut pas être utilisé : rien n'est écrit.",
  };

  // "carte.csv" gives "carte-verdicts.csv"; a name with no extension gets ".csv".
  function checkedName(name) {
    const dot = name.lastIndexOf('.');
    return dot > 0
      ? `${name.slice(0, dot)}-verdicts${name.slice(dot)}`
      : `${name}-verdicts.csv`;
  }

  function control(panel, id, make) {
    let element = document.getElementById(id);
    if (!element) {
      element = make();
      element.id = id;
      panel.append(element);
    }
    return element;
  }

  function panelControls(panel) {
    const file = control(panel, 'parts-file', () => {
      const label = document.createElement('label');
      label.textContent = 'Liste de composants (CSV) : ';
      const input = document.createElement('input');
      input.type = 'file';
      label.append(input);
      panel.append(label);
      input.id = 'parts-file';
      return input;
    });
    file.accept = file.accept || '.csv,.txt,.tsv,text/csv,text/plain';
    const progress = control(panel, 'parts-progress', () => {
      const bar = document.createElement('progress');
      bar.hidden = true;
      bar.setAttribute('aria-label', 'Vérification de la liste');
      return bar;
    });
    const status = control(panel, 'parts-status', () => {
      const paragraph = document.createElement('p');
      paragraph.setAttribute('role', 'status');
      return paragraph;
    });
    const messages = control(panel, 'parts-messages', () => document.createElement('ul'));
    const download = control(panel, 'parts-download', () => {
      const link = document.createElement('a');
      link.hidden = true;
      return link;
    });
    return { file, progress, status, messages, download };
  }

  // A list dragged over the panel shows where it may be dropped; the file field,
  // whose own width is some 250 pixels, and long file names fit a phone's width.
  function addPanelStyle() {
    const style = document.createElement('style');
    style.textContent =
      '#parts.parts-dragging { outline: 3px dashed currentColor; outline-offset: 4px; }\n' +
      '#parts input[type="file"], #parts progress { max-width: 100%; }\n' +
      '#parts { overflow-wrap: anywhere; }';
    document.head.append(style);
  }

  function startPanel(panel, workerSource) {
    addPanelStyle();
    const controls = panelControls(panel);
    const workerUrl = URL.createObjectURL(
      new Blob([workerSource], { type: 'text/javascript' }));
    let worker = null;
    let progressTimer = 0;
    let downloadUrl = null;

    function clearResult() {
      if (worker) worker.terminate();
      worker = null;
      clearTimeout(progressTimer);
      controls.progress.hidden = true;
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

    function finish(file, result) {
      worker.terminate();
      worker = null;
      clearTimeout(progressTimer);
      controls.progress.hidden = true;
      panel.removeAttribute('aria-busy');
      controls.status.dataset.exitStatus = String(result.status);
      controls.status.textContent = statusWords[result.status](result);
      showMessages(result);
      if (result.output) {
        const name = checkedName(file.name);
        downloadUrl = URL.createObjectURL(result.output);
        controls.download.href = downloadUrl;
        controls.download.download = name;
        controls.download.textContent = `Enregistrer ${name}`;
        controls.download.hidden = false;
      }
    }

    function check(file) {
      clearResult();
      panel.setAttribute('aria-busy', 'true');
      delete controls.status.dataset.exitStatus;
      controls.status.textContent = `Vérification de « ${file.name} »…`;
      progressTimer = setTimeout(() => { controls.progress.hidden = false; }, progressDelayMs);
      worker = new Worker(workerUrl);
      worker.onmessage = (event) => {
        if (event.data.type === 'progress') showProgress(event.data);
        else finish(file, event.data);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        finish(file, {
          status: 2,
          messages: [`« ${file.name} » : la vérification s'est arrêtée, rien n'est écrit`],
          omitted: 0,
          output: null,
        });
      };
      worker.postMessage({ file });
    }

    controls.file.addEventListener('change', () => {
      if (controls.file.files.length > 0) check(controls.file.files[0]);
    });
    panel.addEventListener('dragover', (event) => {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      panel.classList.add('parts-dragging');
    });
    panel.addEventListener('dragleave', () => panel.classList.remove('parts-dragging'));
    panel.addEventListener('drop', (event) => {
      event.preventDefault();
      panel.classList.remove('parts-dragging');
      if (event.dataTransfer.files.length > 0) check(event.dataTransfer.files[0]);
    });
  }

  function start() {
    const panel = document.getElementById('parts');
    const source = document.getElementById('parts-worker');
    if (panel && source) startPanel(panel, source.textContent);
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
