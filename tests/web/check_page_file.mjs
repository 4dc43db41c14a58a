// velmora.html holds everything it needs and stays small enough to mail or put
// on any static host: at most 1 MiB. It is written in ASCII alone, its other
// characters escaped, which Chromium reads faster (docs/performance.md).
// usage: node check_page_file.mjs velmora.html
import fs from 'node:fs';

const [page] = process.argv.slice(2);
const bytes = fs.readFileSync(page);
const limit = 1024 * 1024;
if (bytes.length > limit) throw new Error(`${page} is ${bytes.length} bytes, more than ${limit}`);
const past = bytes.findIndex((byte) => byte > 0x7f);
if (past >= 0) {
  const around = bytes.subarray(Math.max(0, past - 40), past + 40).toString('utf8');
  throw new Error(`${page} holds a byte past ASCII at ${past}: ${JSON.stringify(around)}`);
}
console.log(`${page}: ${bytes.length} bytes, ASCII alone`);
