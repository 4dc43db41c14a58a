// Writes a section of a Markdown document such as docs/performance.md: the
// section that starts with the same title is replaced, up to the next "## "
// title; a new one goes at the end. The rest of the document is left as it is.
import fs from 'node:fs';

export function writeSection(markdownPath, title, text) {
  let document = fs.existsSync(markdownPath) ? fs.readFileSync(markdownPath, 'utf8') : '';
  const start = document.indexOf(title);
  if (start >= 0) {
    const end = document.indexOf('\n## ', start + title.length);
    const rest = end >= 0 ? `\n${document.slice(end + 1)}` : '';
    document = document.slice(0, start) + text.replace(/\n+$/, '\n') + rest;
  } else {
    document = `${document.replace(/\n+$/, '')}\n\n${text}`;
  }
  fs.writeFileSync(markdownPath, document);
}
