// Writes a file gzipped, for the page to hold its parts worker's script in a
// third of the room: usage: node gzip_file.mjs INPUT OUTPUT. Node.js writes no
// time in the gzip header, so the same input gives the same bytes.
import fs from 'node:fs';
import zlib from 'node:zlib';

const [input, output] = process.argv.slice(2);
fs.writeFileSync(output, zlib.gzipSync(fs.readFileSync(input), { level: 9 }));
