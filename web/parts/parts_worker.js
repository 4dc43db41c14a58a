// The parts-list worker's script, after the WebAssembly module's own: it takes a
// list from the page, slice by slice, lets the module check it (parts_worker.cpp)
// and posts back the checked list as a Blob, with velmora-check's messages and
// exit status.
//
// The page posts {type: 'start', file, tamb, margin, separator, limits}: the text
// of its ambient temperature and margin fields, the separator chosen ('' to find
// it) and whether its limits box is ticked. Where the worker may not read the file (a page of opaque
// origin in WebKit), it posts {type: 'send-slices'}; the page then posts
// {type: 'slice', bytes} for each slice of the list, each once the worker has
// posted {type: 'slice-taken'} for the one before, and last {type: 'end',
// failed}, failed when the list could not be read to its end. The worker posts
// {type: 'progress', phase, done, total} while it reads ('scan' while it finds
// the encoding, 'check' while it checks), then {type: 'done', status, stopped, rows,
// computed, failed, messages, omitted, output}; stopped when the check ended on a
// fault of its own.

// Messages beyond this many are counted, not kept: a list whose every row fails
// would otherwise fill the page; each failed row also says why in its Verdict cell.
const keptMessages = 100;

const partsSliceReader = new FileReaderSync();
let partsName = '';
let partsAmbient = '';
// The panel's margin field, its separator chosen and its limits box (0 or 1).
let partsMargin = '';
let partsSeparator = '';
let partsLimits = 0;
let partsFile = null;
// The slices the page handed over, where the worker may not read the file; all
// but the last one of the same size.
let heldSlices = null;
let partsSize = 0;
let partsReadFailed = false;
let readingPass = 0;
let checkedChunks = [];
let partsMessages = [];
let omittedMessages = 0;
let lastMessage = null;
let partsCounts = { rows: 0, computed: 0, failed: 0 };

// The list's bytes from offset to end, or the first of them; throws when the
// list cannot be read.
function bytesOfList(offset, end) {
  if (heldSlices === null) {
    return new Uint8Array(partsSliceReader.readAsArrayBuffer(partsFile.slice(offset, end)));
  }
  const sliceSize = heldSlices[0].length;
  const start = offset % sliceSize;
  const slice = heldSlices[Math.floor(offset / sliceSize)];
  return slice.subarray(start, Math.min(slice.length, start + end - offset));
}

function readPartsSlice(offset, buffer, size) {
  if (offset === 0) readingPass += 1;
  const end = Math.min(partsSize, offset + size);
  if (offset >= end) return partsReadFailed ? -1 : 0;
  let bytes;
  try {
    bytes = bytesOfList(offset, end);
  } catch (error) {
    return -1;
  }
  HEAPU8.set(bytes, buffer);
  postMessage({
    type: 'progress',
    phase: readingPass === 1 ? 'scan' : 'check',
    done: offset + bytes.length,
    total: partsSize,
  });
  return bytes.length;
}

// Each chunk becomes a Blob of its own at once, which the browser may keep out of
// the worker's memory (on disk, for a large one).
function writeCheckedChunk(bytes, size) {
  checkedChunks.push(new Blob([HEAPU8.slice(bytes, bytes + size)]));
}

function tellPartsMessage(message) {
  if (partsMessages.length < keptMessages) {
    partsMessages.push(message);
  } else {
    if (lastMessage !== null) omittedMessages += 1;
    lastMessage = message;
  }
}

function countedParts(rows, computed, failed) {
  partsCounts = { rows, computed, failed };
}

const partsRuntimeReady = new Promise((resolve) => {
  if (runtimeInitialized) resolve();
  else Module.onRuntimeInitialized = resolve;
});

// Whether the worker may read the file the page handed it.
function readable(file) {
  try {
    partsSliceReader.readAsArrayBuffer(file.slice(0, 1));
    return true;
  } catch (error) {
    return false;
  }
}

onmessage = async (event) => {
  const message = event.data;
  if (message.type === 'start') {
    partsFile = message.file;
    partsName = partsFile.name;
    partsAmbient = message.tamb ?? '';
    partsMargin = message.margin ?? '';
    partsSeparator = message.separator ?? '';
    partsLimits = message.limits ? 1 : 0;
    if (!readable(partsFile)) {
      heldSlices = [];
      postMessage({ type: 'send-slices' });
      return;
    }
    partsSize = partsFile.size;
  } else if (message.type === 'slice') {
    heldSlices.push(new Uint8Array(message.bytes));
    partsSize += message.bytes.byteLength;
    postMessage({ type: 'slice-taken' });
    return;
  } else {
    partsReadFailed = message.failed;
  }
  await partsRuntimeReady;
  let status;
  let stopped = false;
  try {
    status = ccall('velmora_check_parts_list', 'number',
      ['string', 'string', 'string', 'string', 'number'],
      [partsName, partsAmbient, partsMargin, partsSeparator, partsLimits]);
  } catch (error) {
    // Out of memory, or a fault of the module: the list is not half written,
    // and the page says that the check stopped.
    status = 2;
    stopped = true;
    checkedChunks = [];
  }
  if (lastMessage !== null) partsMessages.push(lastMessage);
  postMessage({
    type: 'done',
    status,
    stopped,
    rows: partsCounts.rows,
    computed: partsCounts.computed,
    failed: partsCounts.failed,
    messages: partsMessages,
    omitted: omittedMessages,
    output: status === 2 ? null : new Blob(checkedChunks, { type: 'text/csv' }),
  });
};
