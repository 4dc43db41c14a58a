// The "Analyse" section: after each calculation of the window, and at each change
// of the margin, what the engine says of that calculation (web/page_analysis.h),
// the chart drawn from its numbers. A calculation that fails empties the section.
'use strict';

(() => {
  const svgNamespace = 'http://www.w3.org/2000/svg';
  const window1 = document.getElementById('Form1');
  const marginField = document.getElementById('analysis-margin');
  const empty = document.getElementById('analysis-empty');
  const result = document.getElementById('analysis-result');
  const readings = document.getElementById('analysis-readings');
  const marginProblem = document.getElementById('analysis-margin-problem');
  const verdict = document.getElementById('analysis-verdict');
  const limits = document.getElementById('analysis-limits');
  const figure = document.getElementById('analysis-figure');
  const chart = document.getElementById('analysis-chart');
  const figures = document.getElementById('analysis-chart-figures');

  const section = document.getElementById('analysis');
  let analyse = null;
  function analyser() {
    analyse ??= globalThis.velmoraAnalysisEngine().then((engine) => engine.cwrap('velmora_analysis',
      'string', ['string', 'string', 'string', 'string', 'string', 'string', 'string']));
    return analyse;
  }

  // The texts and separator of the window's last calculation.
  let calculation = null;

  function listOf(list, sentences) {
    list.replaceChildren(...sentences.map((sentence) => {
      const item = document.createElement('li');
      item.textContent = sentence;
      return item;
    }));
  }

  function clear() {
    for (const list of [readings, limits, figures]) list.replaceChildren();
    for (const text of [marginProblem, verdict]) text.textContent = '';
    chart.replaceChildren();
    figure.hidden = true;
  }

  // How many analyses wait for the analysis's engine, which the first one has
  // unpacked and compiled: the section tells it in data-pending while any does.
  let pending = 0;
  async function show() {
    pending += 1;
    section.dataset.pending = String(pending);
    const analyseNow = await analyser().finally(() => {
      pending -= 1;
      if (pending === 0) delete section.dataset.pending;
      else section.dataset.pending = String(pending);
    });
    const analysis = JSON.parse(analyseNow(...calculation.texts, marginField.value,
      calculation.separator));
    clear();
    result.hidden = !analysis.calculated;
    empty.hidden = analysis.calculated;
    if (!analysis.calculated) return;
    listOf(readings, analysis.readings.map((r) => (r.note ? `${r.text} (${r.note})` : r.text)));
    marginProblem.textContent = analysis.marginProblem || '';
    verdict.textContent = analysis.verdict || '';
    listOf(limits, analysis.limits || []);
    if (analysis.chart) {
      draw(analysis.chart);
      listOf(figures, analysis.chart.figures);
      figure.hidden = false;
    }
  }

  function element(name, attributes, text) {
    const made = document.createElementNS(svgNamespace, name);
    for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // The plot's place in the drawing's 400 x 330 units, the legend under it.
  const plot = { left: 46, right: 380, top: 22, bottom: 212 };

  // Pattern fills, so that the zones differ by more than their colour.
  function patterns() {
    const defs = element('defs', {});
    const hatch = element('pattern', { id: 'analysis-hatch', width: 6, height: 6, patternUnits: 'userSpaceOnUse',
      patternTransform: 'rotate(45)' });
    hatch.append(element('line', { x1: 0, y1: 0, x2: 0, y2: 6, class: 'analysis-hatch-line' }));
    const cross = element('pattern', { id: 'analysis-cross', width: 6, height: 6, patternUnits: 'userSpaceOnUse' });
    cross.append(element('path', { d: 'M0,0L6,6M6,0L0,6', class: 'analysis-hatch-line' }));
    const clip = element('clipPath', { id: 'analysis-plot' });
    clip.append(element('rect', { x: plot.left, y: plot.top, width: plot.right - plot.left,
      height: plot.bottom - plot.top }));
    defs.append(hatch, cross, clip);
    return defs;
  }

  const zoneStyles = [
    { className: 'analysis-zone-free', name: 'Sans dissipateur' },
    { className: 'analysis-zone-heatsink', name: 'Dissipateur', pattern: 'url(#analysis-hatch)' },
    { className: 'analysis-zone-change', name: 'Composant à changer', pattern: 'url(#analysis-cross)' },
  ];

  // Tick values on an axis: multiples of 1, 2 or 5 times a power of ten, about
  // four steps from its start to its end.
  function ticks(start, end) {
    const rough = (end - start) / 4;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
    const values = [];
    // + 0 writes -0 as 0.
    for (let i = Math.ceil(start / step); i * step <= end; ++i) values.push(i * step + 0);
    return values;
  }

  function draw(numbers) {
    const x = (power) => plot.left + ((plot.right - plot.left) * power) / numbers.powerEnd;
    const y = (tj) => plot.bottom - ((plot.bottom - plot.top) * (tj - numbers.bottom)) / (numbers.top - numbers.bottom);
    const format = new Intl.NumberFormat(navigator.language, { maximumSignificantDigits: 3 });
    const drawing = [patterns()];
    const zoneEdges = [0, ...numbers.zoneEnds, numbers.powerEnd];
    zoneStyles.forEach((zone, i) => {
      const width = x(zoneEdges[i + 1]) - x(zoneEdges[i]);
      if (width <= 0) return;
      const attributes = { x: x(zoneEdges[i]), y: plot.top, width, height: plot.bottom - plot.top, class: zone.className };
      drawing.push(element('rect', attributes));
      if (zone.pattern) drawing.push(element('rect', { ...attributes, class: 'analysis-pattern', fill: zone.pattern }));
    });
    const lines = element('g', { 'clip-path': 'url(#analysis-plot)' });
    const horizontal = (tj, className) => element('line', { x1: plot.left, x2: plot.right, y1: y(tj), y2: y(tj), class: className });
    lines.append(horizontal(numbers.tjmax, 'analysis-tjmax'));
    if (numbers.junctionLimit !== numbers.tjmax) lines.append(horizontal(numbers.junctionLimit, 'analysis-limit'));
    lines.append(element('line', { x1: x(0), y1: y(numbers.freeAir[0]), x2: x(numbers.powerEnd), y2: y(numbers.freeAir[1]),
      class: 'analysis-free-air' }));
    if (numbers.onHeatsink) {
      lines.append(element('line', { x1: x(0), y1: y(numbers.onHeatsink[0]), x2: x(numbers.powerEnd),
        y2: y(numbers.onHeatsink[1]), class: 'analysis-on-heatsink' }));
    }
    lines.append(element('circle', { cx: x(numbers.point[0]), cy: y(numbers.point[1]), r: 4, class: 'analysis-point' }));
    drawing.push(lines);
    drawing.push(element('rect', { x: plot.left, y: plot.top, width: plot.right - plot.left, height: plot.bottom - plot.top,
      class: 'analysis-frame' }));
    for (const power of ticks(0, numbers.powerEnd)) {
      drawing.push(element('text', { x: x(power), y: plot.bottom + 13, 'text-anchor': 'middle' }, format.format(power)));
    }
    for (const tj of ticks(numbers.bottom, numbers.top)) {
      drawing.push(element('text', { x: plot.left - 4, y: y(tj) + 4, 'text-anchor': 'end' }, format.format(tj)));
    }
    drawing.push(element('text', { x: plot.right, y: plot.bottom + 27, 'text-anchor': 'end' }, 'Puissance (W)'));
    drawing.push(element('text', { x: 2, y: plot.top - 8, 'text-anchor': 'start' }, 'Tj (°C)'));
    drawing.push(...legend(numbers));
    chart.replaceChildren(...drawing);
  }

  // The zones and the lines named under the plot, each beside a sample of itself.
  function legend(numbers) {
    const items = [];
    let count = 0;
    const entry = (sample, text) => {
      const left = 6 + (count % 2) * 200;
      const top = 254 + Math.floor(count / 2) * 18;
      count += 1;
      items.push(sample(left, top), element('text', { x: left + 22, y: top + 4 }, text));
    };
    zoneStyles.forEach((zone) => entry((left, top) => {
      const box = element('g', {});
      const attributes = { x: left, y: top - 6, width: 16, height: 12 };
      box.append(element('rect', { ...attributes, class: zone.className }));
      if (zone.pattern) box.append(element('rect', { ...attributes, class: 'analysis-pattern', fill: zone.pattern }));
      box.append(element('rect', { ...attributes, class: 'analysis-frame' }));
      return box;
    }, zone.name));
    const lineSample = (className) => (left, top) => element('line', { x1: left, x2: left + 16, y1: top, y2: top, class: className });
    entry((left, top) => element('circle', { cx: left + 8, cy: top, r: 4, class: 'analysis-point' }), 'Le composant');
    entry(lineSample('analysis-free-air'), 'Tj sans dissipateur');
    if (numbers.onHeatsink) entry(lineSample('analysis-on-heatsink'), `Tj sur dissipateur de ${numbers.labels.onHeatsink}`);
    entry(lineSample('analysis-tjmax'), numbers.labels.tjmax);
    if (numbers.junctionLimit !== numbers.tjmax) entry(lineSample('analysis-limit'), numbers.labels.junctionLimit);
    return items;
  }

  window1.addEventListener('velmora-calculated', (event) => {
    calculation = event.detail;
    show();
  });
  marginField.addEventListener('input', () => {
    if (calculation) show();
  });
})();
