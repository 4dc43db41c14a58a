// Checks run inside the page, shared by the tests that drive it through
// puppeteer and through WebDriver: each is a function of no argument that the
// browser runs as it is.

// What is wrong with the window's text: a visible character outside its
// control's box ("cut"), or over another control's box ("covered"). A space at
// the end of a line hangs past its box unseen.
export function textCutOrCovered() {
  const controls = [...document.querySelectorAll('#Form1 .control')]
    .filter((c) => !c.hidden && c.getClientRects().length > 0);
  const boxes = controls.map((c) => c.getBoundingClientRect());
  const found = [];
  const range = document.createRange();
  const overlaps = (a, b) => a.left < b.right - 0.5 && a.right > b.left + 0.5
    && a.top < b.bottom - 0.5 && a.bottom > b.top + 0.5;
  controls.forEach((control, i) => {
    if (control.tagName === 'INPUT') return;
    const texts = document.createTreeWalker(control, NodeFilter.SHOW_TEXT);
    for (let text = texts.nextNode(); text; text = texts.nextNode()) {
      for (let c = 0; c < text.length; ++c) {
        if (/\s/.test(text.data[c])) continue;
        range.setStart(text, c);
        range.setEnd(text, c + 1);
        const rect = range.getBoundingClientRect();
        const box = boxes[i];
        if (rect.left < box.left - 0.5 || rect.right > box.right + 0.5 || rect.top < box.top - 0.5
            || rect.bottom > box.bottom + 0.5) found.push(`${control.id}: text cut`);
        boxes.forEach((other, j) => {
          if (j !== i && overlaps(rect, other)) found.push(`${control.id}: text covered by or covering ${controls[j].id}`);
        });
      }
    }
  });
  return [...new Set(found)];
}

// WCAG 1.4.12's spacing, as a user's style sheet or a browser extension sets it.
export const textSpacing = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
  word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;
